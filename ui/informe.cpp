#include "informe.h"

#include "rutas_fs.h"

#include <QLocale>

namespace {
constexpr int rutas_por_apartado = 10;

QString componer_apartado(const QString& titulo, const QStringList& rutas)
{
    QString apartado = titulo + QString::number(rutas.size());
    for (const QString& ruta : rutas.mid(0, rutas_por_apartado))
        apartado += QLatin1Char('\n') + texto_visible(ruta);
    if (rutas.size() > rutas_por_apartado)
        apartado += QStringLiteral("\ny %1 más.").arg(rutas.size() - rutas_por_apartado);
    return apartado;
}
}

QString componer_informe(const ResultadoReduccion& resultado)
{
    QStringList apartados;
    if (!resultado.sin_reducir.isEmpty())
        apartados.append(componer_apartado(
            QStringLiteral("Archivos que no se pudieron reducir (se copiaron sin cambios): "), resultado.sin_reducir));
    if (!resultado.protegidos.isEmpty())
        apartados.append(componer_apartado(
            QStringLiteral("Archivos protegidos, firmados o con formulario (se copiaron sin cambios): "),
            resultado.protegidos));
    if (hay_archivos_sin_escribir(resultado)) {
        // Cada ruta lleva su motivo: quien lee sabe qué hacer con ella.
        QStringList rutas;
        for (const ArchivoNoEscrito& archivo : resultado.sin_escribir)
            rutas.append(archivo.ruta + QStringLiteral(" (") + archivo.motivo + QLatin1Char(')'));
        apartados.append(componer_apartado(QStringLiteral("Archivos que no se pudieron escribir: "), rutas));
    }
    return apartados.join(QStringLiteral("\n\n"));
}

bool hay_archivos_sin_escribir(const ResultadoReduccion& resultado)
{
    return !resultado.sin_escribir.isEmpty();
}

QString componer_tamano(qint64 bytes_leidos, qint64 bytes_escritos)
{
    const QLocale espanol(QLocale::Spanish);
    return QStringLiteral("Tamaño: ")
           + espanol.formattedDataSize(bytes_leidos, 1, QLocale::DataSizeTraditionalFormat)
           + QStringLiteral(" → ")
           + espanol.formattedDataSize(bytes_escritos, 1, QLocale::DataSizeTraditionalFormat);
}

QString componer_copiados(const ResultadoReduccion& resultado)
{
    if (resultado.copiados.isEmpty())
        return QString();
    return QStringLiteral("Copiados sin cambios: %1.").arg(resultado.copiados.size());
}
