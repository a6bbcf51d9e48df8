// SPDX-License-Identifier: GPL-3.0-or-later
#include "informe.h"

#include "rutas_fs.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {
constexpr int rutas_por_apartado = 10;

const QString titulo_sin_reducir = QStringLiteral("Archivos que no se pudieron reducir (se copiaron sin cambios): ");
const QString titulo_protegidos =
    QStringLiteral("Archivos protegidos, firmados o con formulario (se copiaron sin cambios): ");
const QString titulo_sin_escribir = QStringLiteral("Archivos que no se pudieron escribir: ");

// Como las lee una persona: en español y con los números como números ("t2" antes que "t10").
QStringList ordenar_rutas(QStringList rutas)
{
    QCollator colador{QLocale(QLocale::Spanish)};
    colador.setNumericMode(true);
    std::sort(rutas.begin(), rutas.end(),
              [&colador](const QString& a, const QString& b) { return colador.compare(a, b) < 0; });
    return rutas;
}

// Cada ruta sin reducir o sin escribir lleva su motivo: quien lee sabe qué hacer con ella.
QStringList rutas_con_motivo(const QList<ArchivoTratado>& archivos)
{
    QStringList rutas;
    for (const ArchivoTratado& archivo : archivos)
        rutas.append(archivo.ruta + QStringLiteral(" (") + archivo.motivo + QLatin1Char(')'));
    return rutas;
}

QList<QPair<QString, QStringList>> obtener_apartados(const ResultadoReduccion& resultado)
{
    const QList<QPair<QString, QStringList>> todos{
        {titulo_sin_reducir, rutas_con_motivo(resultado.con_desenlace(Desenlace::sin_reducir))},
        {titulo_protegidos, resultado.rutas(Desenlace::protegido)},
        {titulo_sin_escribir, rutas_con_motivo(resultado.con_desenlace(Desenlace::sin_escribir))},
    };
    QList<QPair<QString, QStringList>> apartados;
    for (const auto& [titulo, rutas] : todos) {
        if (!rutas.isEmpty())
            apartados.append({titulo, ordenar_rutas(rutas)});
    }
    return apartados;
}

// El título con la cuenta y, debajo, hasta "limite" rutas; el resto se cuenta en "y N más.".
QString componer_apartado(const QString& titulo, const QStringList& rutas, qsizetype limite)
{
    QString apartado = titulo + QString::number(rutas.size());
    for (const QString& ruta : rutas.mid(0, limite))
        apartado += QLatin1Char('\n') + texto_visible(ruta);
    if (rutas.size() > limite)
        apartado += QStringLiteral("\ny %1 más.").arg(rutas.size() - limite);
    return apartado;
}

QString componer_apartados(const ResultadoReduccion& resultado, qsizetype limite)
{
    QStringList apartados;
    for (const auto& [titulo, rutas] : obtener_apartados(resultado))
        apartados.append(componer_apartado(titulo, rutas, limite));
    return apartados.join(QStringLiteral("\n\n"));
}
}

QString componer_informe(const ResultadoReduccion& resultado)
{
    return componer_apartados(resultado, rutas_por_apartado);
}

QString componer_detalle(const ResultadoReduccion& resultado)
{
    return componer_apartados(resultado, std::numeric_limits<qsizetype>::max());
}

bool hay_archivos_sin_escribir(const ResultadoReduccion& resultado)
{
    return resultado.hay(Desenlace::sin_escribir);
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
    const qsizetype copiados = resultado.con_desenlace(Desenlace::copiado).size();
    if (copiados == 0)
        return QString();
    return QStringLiteral("Copiados sin cambios: %1.").arg(copiados);
}
