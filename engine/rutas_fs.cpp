#include "rutas_fs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::filesystem::path a_ruta_nativa(const QString& ruta)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(ruta.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(ruta).toStdString());
#endif
}

QString desde_nombre_nativo(const std::filesystem::path& nombre)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(nombre.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(nombre.native()));
#endif
}

bool crear_carpeta(const QString& ruta)
{
    return QDir().mkpath(ruta) && QFileInfo(ruta).isDir();
}
