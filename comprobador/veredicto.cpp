// SPDX-License-Identifier: GPL-3.0-or-later
#include "veredicto.h"

#include "resolucion_imagenes.h"

#include <cmath>

namespace {
// Un punto de margen: el redondeo de Ghostscript al reescribir las cajas.
constexpr double margen_caja = 1.0;

using Clave = Motivo::Clave;
using protocolo_comprobador::Palabra;

bool contiene(const QStringList& todos, const QStringList& parte)
{
    for (const QString& elemento : parte) {
        if (todos.count(elemento) < parte.count(elemento))
            return false;
    }
    return true;
}

// Indexes resultado with origen's indices, so it needs at least as many result pages;
// comparar_huellas checks the counts are equal first. There are three full passes in a fixed
// order, so a size change on page 5 is reported before a lost link on page 1.
std::optional<Motivo> comparar_paginas(const QList<PaginaPdf>& origen, const QList<PaginaPdf>& resultado)
{
    for (qsizetype i = 0; i < origen.size(); ++i) {
        const PaginaPdf& antes = origen[i];
        const PaginaPdf& despues = resultado[i];
        // Each side may differ by up to margen_caja. For example, 595.3×841.9 against 595×842
        // counts as the same box.
        const bool igual = std::abs(antes.ancho - despues.ancho) <= margen_caja
                           && std::abs(antes.alto - despues.alto) <= margen_caja;
        if (igual)
            continue;
        // The sides are swapped within the same margin. For example, 595×842 becoming 842×595
        // gives cambia_orientacion, while any other change gives cambia_tamano. Page numbers in
        // the reason are 1-based.
        const bool girada = std::abs(antes.ancho - despues.alto) <= margen_caja
                            && std::abs(antes.alto - despues.ancho) <= margen_caja;
        return Motivo{girada ? Clave::cambia_orientacion : Clave::cambia_tamano, i + 1};
    }
    for (qsizetype i = 0; i < origen.size(); ++i) {
        // Exact comparison, so a link added in the result also fails. The reason carries no page
        // number.
        if (origen[i].enlaces != resultado[i].enlaces)
            return Motivo{Clave::pierde_enlaces};
    }
    for (qsizetype i = 0; i < origen.size(); ++i) {
        // The result may gain annotations, but each original one must survive, counted with
        // repeats.
        if (!contiene(resultado[i].anotaciones, origen[i].anotaciones))
            return Motivo{Clave::pierde_anotaciones, i + 1};
    }
    return {};
}

// Lo que Ghostscript no conserva nunca (se midió así): se dice antes de gastar tiempo en él.
std::optional<Motivo> perdido_siempre(const HuellaPdf& origen)
{
    // Checks run in order, so when several apply, only the first is reported.
    if (!origen.cifrado_abierto.isEmpty())
        return Motivo{Clave::gs_pierde_cifrado};
    if (origen.etiquetas || origen.marcado)
        return Motivo{Clave::gs_pierde_etiquetas};
    if (!origen.pdfa.isEmpty())
        return Motivo{Clave::gs_pierde_pdfa};
    if (!origen.pdfua.isEmpty())
        return Motivo{Clave::gs_pierde_pdfua};
    if (origen.capas)
        return Motivo{Clave::gs_pierde_capas};
    return {};
}
}

// A protected original is reported before legibility is even looked at.
protocolo_comprobador::Respuesta examinar_original(const HuellaPdf& origen)
{
    if (origen.protegido())
        return {Palabra::protegido, {}};
    // Lo que no se pudo leer no se podría comparar con su resultado: ningún camino lo prueba.
    if (!origen.legible)
        return {Palabra::ilegible, Motivo{Clave::original_ilegible}};
    if (const auto perdido = perdido_siempre(origen))
        return {Palabra::conservar, perdido};
    return {Palabra::apto, {}};
}

// The first check that fails decides the reason. Legibility and page count come before
// comparar_paginas, which relies on both page lists having the same length.
std::optional<Motivo> comparar_huellas(const HuellaPdf& origen, const HuellaPdf& resultado)
{
    if (!origen.legible)
        return Motivo{Clave::original_ilegible};
    if (!resultado.legible || !resultado.entero)
        return Motivo{Clave::resultado_danado};
    if (resultado.paginas.size() != origen.paginas.size())
        return Motivo{Clave::otras_paginas};
    if (const auto paginas = comparar_paginas(origen.paginas, resultado.paginas))
        return paginas;
    if (resultado.marcadores != origen.marcadores)
        return Motivo{Clave::pierde_marcadores};
    // Only a loss counts: a result that gains tags or marking passes.
    if ((origen.etiquetas && !resultado.etiquetas) || (origen.marcado && !resultado.marcado))
        return Motivo{Clave::pierde_etiquetas};
    if (!origen.idioma.isEmpty() && resultado.idioma != origen.idioma)
        return Motivo{Clave::pierde_idioma};
    if (!origen.pdfa.isEmpty() && resultado.pdfa != origen.pdfa)
        return Motivo{Clave::pierde_pdfa};
    if (!origen.pdfua.isEmpty() && resultado.pdfua != origen.pdfua)
        return Motivo{Clave::pierde_pdfua};
    if (origen.capas && !resultado.capas)
        return Motivo{Clave::pierde_capas};
    // Unlike the checks above, this must match both ways: a result that gains or drops encryption
    // fails.
    if (resultado.cifrado_abierto != origen.cifrado_abierto)
        return Motivo{Clave::pierde_cifrado};
    if (!contiene(resultado.adjuntos, origen.adjuntos))
        return Motivo{Clave::pierde_adjuntos};
    // Each key of the original must carry the same value in the result. Keys found only in the
    // result are ignored.
    for (auto it = origen.datos.cbegin(); it != origen.datos.cend(); ++it) {
        if (resultado.datos.value(it.key()) != it.value())
            return Motivo{Clave::pierde_datos};
    }
    return {};
}

// Reads resultado.paginas with origen's indices, so both sides must have the same number of pages.
std::optional<Motivo> comparar_imagenes(const HuellaPdf& origen, const HuellaPdf& resultado)
{
    // Nadie sabe cómo debería verse la copia de una imagen que no se puede leer.
    if (origen.imagen_danada)
        return Motivo{Clave::imagen_original_danada};
    // Si el recorrido de un lado no acabó (presupuesto, matriz no finita), no se sabe qué
    // imágenes dibuja: queda solo la comparación de lo que se ve.
    constexpr double area_minima = 0.9;
    if (!origen.imagenes_medidas || !resultado.imagenes_medidas)
        return {};
    for (qsizetype i = 0; i < origen.paginas.size(); ++i) {
        const PaginaPdf& antes = origen.paginas[i];
        const PaginaPdf& despues = resultado.paginas[i];
        // Fewer images always fails, even if they cover more. Otherwise, coverage must reach 90%.
        // For example, an original area of 100 against a result area of 89 is below 90 and gives
        // pierde_imagen.
        if (despues.imagenes < antes.imagenes || despues.area_imagenes < area_minima * antes.area_imagenes)
            return Motivo{Clave::pierde_imagen, i + 1};
    }
    // Resolution is compared only after every page passed count and area, and only when both sides
    // recorded their usages.
    if (!origen.resoluciones_medidas || !resultado.resoluciones_medidas)
        return {};
    for (qsizetype i = 0; i < origen.paginas.size(); ++i) {
        if (baja_resolucion(origen.paginas[i].usos_imagenes, resultado.paginas[i].usos_imagenes))
            return Motivo{Clave::baja_resolucion, i + 1};
    }
    return {};
}
