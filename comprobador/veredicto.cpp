// SPDX-License-Identifier: GPL-3.0-or-later
#include "veredicto.h"

#include <cmath>

namespace {
// Un punto de margen: el redondeo de Ghostscript al reescribir las cajas.
constexpr double margen_caja = 1.0;

const QString motivo_original_ilegible = QStringLiteral("no se pudo leer el original para comprobar el resultado");

bool contiene(const QStringList& todos, const QStringList& parte)
{
    for (const QString& elemento : parte) {
        if (todos.count(elemento) < parte.count(elemento))
            return false;
    }
    return true;
}

QString comparar_paginas(const QList<PaginaPdf>& origen, const QList<PaginaPdf>& resultado)
{
    for (qsizetype i = 0; i < origen.size(); ++i) {
        const PaginaPdf& antes = origen[i];
        const PaginaPdf& despues = resultado[i];
        const bool igual = std::abs(antes.ancho - despues.ancho) <= margen_caja
                           && std::abs(antes.alto - despues.alto) <= margen_caja;
        if (igual)
            continue;
        const bool girada = std::abs(antes.ancho - despues.alto) <= margen_caja
                            && std::abs(antes.alto - despues.ancho) <= margen_caja;
        return QStringLiteral("la página %1 cambiaba de %2").arg(i + 1).arg(girada ? "orientación" : "tamaño");
    }
    for (qsizetype i = 0; i < origen.size(); ++i) {
        if (origen[i].enlaces != resultado[i].enlaces)
            return QStringLiteral("el resultado perdía enlaces");
    }
    for (qsizetype i = 0; i < origen.size(); ++i) {
        if (!contiene(resultado[i].anotaciones, origen[i].anotaciones))
            return QStringLiteral("el resultado perdía anotaciones de la página %1").arg(i + 1);
    }
    return {};
}

// Lo que Ghostscript no conserva nunca (se midió así): se dice antes de gastar tiempo en él.
QString perdido_siempre(const HuellaPdf& origen)
{
    if (origen.etiquetas || origen.marcado)
        return QStringLiteral("Ghostscript no conserva las etiquetas de accesibilidad");
    if (!origen.pdfa.isEmpty())
        return QStringLiteral("Ghostscript no conserva la identificación PDF/A");
    if (!origen.pdfua.isEmpty())
        return QStringLiteral("Ghostscript no conserva la identificación PDF/UA");
    if (origen.capas)
        return QStringLiteral("Ghostscript no conserva las capas");
    return {};
}
}

Veredicto examinar_original(const HuellaPdf& origen)
{
    if (origen.protegido())
        return {Examen::protegido, {}};
    if (!origen.legible)
        return {Examen::conservar, motivo_original_ilegible};
    const QString perdido = perdido_siempre(origen);
    if (!perdido.isEmpty())
        return {Examen::conservar, perdido};
    return {Examen::apto, {}};
}

QString comparar_huellas(const HuellaPdf& origen, const HuellaPdf& resultado)
{
    if (!origen.legible)
        return motivo_original_ilegible;
    if (!resultado.legible || !resultado.entero)
        return QStringLiteral("el resultado estaba dañado");
    if (resultado.paginas.size() != origen.paginas.size())
        return QStringLiteral("el resultado no tenía las mismas páginas");
    const QString paginas = comparar_paginas(origen.paginas, resultado.paginas);
    if (!paginas.isEmpty())
        return paginas;
    if (resultado.marcadores != origen.marcadores)
        return QStringLiteral("el resultado perdía marcadores");
    if ((origen.etiquetas && !resultado.etiquetas) || (origen.marcado && !resultado.marcado))
        return QStringLiteral("el resultado perdía las etiquetas de accesibilidad");
    if (!origen.idioma.isEmpty() && resultado.idioma != origen.idioma)
        return QStringLiteral("el resultado perdía el idioma del documento");
    if (!origen.pdfa.isEmpty() && resultado.pdfa != origen.pdfa)
        return QStringLiteral("el resultado perdía la identificación PDF/A");
    if (!origen.pdfua.isEmpty() && resultado.pdfua != origen.pdfua)
        return QStringLiteral("el resultado perdía la identificación PDF/UA");
    if (origen.capas && !resultado.capas)
        return QStringLiteral("el resultado perdía capas");
    if (!contiene(resultado.adjuntos, origen.adjuntos))
        return QStringLiteral("el resultado perdía adjuntos");
    for (auto it = origen.datos.cbegin(); it != origen.datos.cend(); ++it) {
        if (resultado.datos.value(it.key()) != it.value())
            return QStringLiteral("el resultado perdía el título, el autor, el asunto o las palabras clave");
    }
    return {};
}
