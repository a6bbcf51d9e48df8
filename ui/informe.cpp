// SPDX-License-Identifier: GPL-3.0-or-later
#include "informe.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {
// How many paths each section lists in the short notice; componer_detalle lists them all.
constexpr int rutas_por_apartado = 10;

// The titles end in ": " because componer_apartado appends the count straight after them.
const QString titulo_sin_reducir = QStringLiteral("Archivos que no se pudieron reducir (se copiaron sin cambios): ");
const QString titulo_protegidos =
    QStringLiteral("Archivos protegidos, firmados o con formulario (se copiaron sin cambios): ");
const QString titulo_sin_escribir = QStringLiteral("Archivos que no se pudieron escribir: ");

// Como las lee una persona: en español y con los números como números ("t2" antes que "t10").
QStringList ordenar_rutas(QStringList rutas)
{
    // Numeric mode compares runs of digits by value, so "t2" sorts before "t10"; a new collator is
    // built on each call.
    QCollator colador{QLocale(QLocale::Spanish)};
    colador.setNumericMode(true);
    std::sort(rutas.begin(), rutas.end(),
              [&colador](const QString& a, const QString& b) { return colador.compare(a, b) < 0; });
    return rutas;
}

// Desde el nombre de la carpeta elegida: el comienzo de la ruta, igual en todas, no
// dice nada y hace que cada una ocupe varias líneas. Una que no está dentro sale entera.
QString ruta_desde_carpeta(const QString& ruta, const CarpetaElegida& carpeta)
{
    const QString& elegida = carpeta.ruta;
    // With no chosen folder, or a path that doesn't start with it, the full path is kept.
    if (elegida.isEmpty() || !ruta.startsWith(elegida))
        return ruta;
    const QString resto = ruta.mid(elegida.size());
    // A matching prefix alone is not enough: with chosen "/a/doc", "/a/docs/x.pdf" leaves
    // "s/x.pdf", which has no leading separator, so it stays whole. A backslash counts only under
    // Windows rules.
    const bool dentro = resto.isEmpty() || resto.startsWith(QLatin1Char('/'))
                        || (carpeta.reglas_windows && resto.startsWith(QLatin1Char('\\')));
    if (!dentro)
        return ruta;
    // The prefix is replaced by the folder's last element: chosen "/home/u/Informes" and
    // "/home/u/Informes/2024/a.pdf" give "Informes/2024/a.pdf".
    const QString nombre = carpeta.reglas_windows ? obtener_ultimo_elemento_cualquier_barra(elegida)
                                                  : obtener_ultimo_elemento(elegida, QStringLiteral("/"));
    return nombre + resto;
}

// Cada ruta sin reducir o sin escribir lleva su motivo: quien lee sabe qué hacer con ella.
QStringList listar_rutas(const QList<ArchivoTratado>& archivos, const CarpetaElegida& carpeta, bool con_motivo)
{
    QStringList rutas;
    for (const ArchivoTratado& archivo : archivos) {
        QString ruta = ruta_desde_carpeta(archivo.ruta, carpeta);
        // The reason goes in parentheses after the path, as in "a.pdf (motivo)".
        if (con_motivo)
            ruta += QStringLiteral(" (") + archivo.motivo + QLatin1Char(')');
        rutas.append(ruta);
    }
    return rutas;
}

QList<QPair<QString, QStringList>> obtener_apartados(const ResultadoReduccion& resultado,
                                                     const CarpetaElegida& carpeta)
{
    // Protected files get no reason, since their title already says why they were copied
    // unchanged.
    const auto listar = [&](Desenlace desenlace, bool con_motivo) {
        return listar_rutas(resultado.con_desenlace(desenlace), carpeta, con_motivo);
    };
    // The sections always come in this order: not reduced, protected, not written.
    const QList<QPair<QString, QStringList>> todos{
        {titulo_sin_reducir, listar(Desenlace::sin_reducir, true)},
        {titulo_protegidos, listar(Desenlace::protegido, false)},
        {titulo_sin_escribir, listar(Desenlace::sin_escribir, true)},
    };
    QList<QPair<QString, QStringList>> apartados;
    for (const auto& [titulo, rutas] : todos) {
        // Empty sections are dropped, so with nothing to report the result is an empty list and
        // the texts built from it are empty.
        if (!rutas.isEmpty())
            apartados.append({titulo, ordenar_rutas(rutas)});
    }
    return apartados;
}

// El título con la cuenta y, debajo, hasta "limite" rutas; el resto se cuenta en "y N más.".
QString componer_apartado(const QString& titulo, const QStringList& rutas, qsizetype limite)
{
    // The count follows the title; e.g. 13 paths with limit 10 give the title with "13", ten path
    // lines and "y 3 más.".
    QString apartado = titulo + QString::number(rutas.size());
    // Each path goes through texto_visible before it is shown; mid stops at the list's end when
    // there are fewer than limite.
    for (const QString& ruta : rutas.mid(0, limite))
        apartado += QLatin1Char('\n') + texto_visible(ruta);
    if (rutas.size() > limite)
        apartado += QStringLiteral("\ny %1 más.").arg(rutas.size() - limite);
    return apartado;
}

// Sections are separated by a blank line.
QString componer_apartados(const ResultadoReduccion& resultado, const CarpetaElegida& carpeta, qsizetype limite)
{
    QStringList apartados;
    for (const auto& [titulo, rutas] : obtener_apartados(resultado, carpeta))
        apartados.append(componer_apartado(titulo, rutas, limite));
    return apartados.join(QStringLiteral("\n\n"));
}
}

QString componer_informe(const ResultadoReduccion& resultado, const CarpetaElegida& carpeta)
{
    return componer_apartados(resultado, carpeta, rutas_por_apartado);
}

QString componer_detalle(const ResultadoReduccion& resultado, const CarpetaElegida& carpeta)
{
    // With the largest possible limit, "y N más." never appears and every path is listed.
    const QString apartados = componer_apartados(resultado, carpeta, std::numeric_limits<qsizetype>::max());
    // With no sections the detail stays empty, so the folder heading never appears on its own.
    if (apartados.isEmpty())
        return apartados;
    return QStringLiteral("Carpeta elegida: ") + texto_visible(carpeta.ruta) + QStringLiteral("\n\n") + apartados;
}

bool hay_archivos_sin_escribir(const ResultadoReduccion& resultado)
{
    return resultado.hay(Desenlace::sin_escribir);
}

QString componer_tamano(qint64 bytes_leidos, qint64 bytes_escritos)
{
    // One decimal in traditional format, which counts in powers of 1024 with KB, MB and GB; in
    // Spanish 1536 bytes reads "1,5 KB".
    const QLocale espanol(QLocale::Spanish);
    return QStringLiteral("Tamaño: ")
           + espanol.formattedDataSize(bytes_leidos, 1, QLocale::DataSizeTraditionalFormat)
           + QStringLiteral(" → ")
           + espanol.formattedDataSize(bytes_escritos, 1, QLocale::DataSizeTraditionalFormat);
}

QString componer_copiados(const ResultadoReduccion& resultado)
{
    // Returns an empty string when zero, so the line can be left out.
    const qsizetype copiados = resultado.con_desenlace(Desenlace::copiado).size();
    if (copiados == 0)
        return QString();
    return QStringLiteral("Copiados sin cambios: %1.").arg(copiados);
}

QString componer_aviso_fin(const ResultadoReduccion& resultado)
{
    // The size line always comes first; each count is added only when it is above zero.
    QStringList lineas{componer_tamano(resultado.bytes_leidos, resultado.bytes_escritos)};
    const qsizetype sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir).size();
    const qsizetype sin_escribir = resultado.con_desenlace(Desenlace::sin_escribir).size();
    if (sin_reducir > 0)
        lineas.append(QStringLiteral("No se pudieron reducir: %1.").arg(sin_reducir));
    if (sin_escribir > 0)
        lineas.append(QStringLiteral("No se pudieron escribir: %1.").arg(sin_escribir));
    return lineas.join(QLatin1Char('\n'));
}
