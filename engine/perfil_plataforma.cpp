#include "perfil_plataforma.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <sys/utsname.h>
#endif

std::optional<PerfilPlataforma> obtener_perfil_para_sistema(const QString& nombre_sistema)
{
    if (nombre_sistema == QLatin1String("Windows"))
        return PerfilPlataforma{QStringLiteral("\\"), QStringLiteral(".\\bin\\gswin\\gswin64c.exe")};
    if (nombre_sistema == QLatin1String("Linux"))
        return PerfilPlataforma{QStringLiteral("/"), QStringLiteral("gs")};
    return std::nullopt;
}

QString obtener_nombre_sistema()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Windows");
#else
    struct utsname datos {};
    if (uname(&datos) != 0)
        return QString();
    return QString::fromLocal8Bit(datos.sysname);
#endif
}

std::optional<PerfilPlataforma> obtener_separador_y_path_gs(const QString& nombre_sistema,
                                                            const LineaTexto& consola,
                                                            const LineaTexto& mostrar_error)
{
    consola(QStringLiteral("Sistema operativo detectado: ") + nombre_sistema + QLatin1Char('.'));
    auto perfil = obtener_perfil_para_sistema(nombre_sistema);
    if (!perfil)
        mostrar_error(QStringLiteral("Sistema operativo no soportado."));
    return perfil;
}
