// SPDX-License-Identifier: GPL-3.0-or-later
#include "paginas_iguales.h"

std::vector<PaginaIgual> paginas_iguales(const std::optional<std::vector<HuellaPagina>>& original,
                                         const std::optional<std::vector<HuellaPagina>>& resultado)
{
    std::vector<PaginaIgual> iguales;
    // When either side is missing or the page counts differ, the result is empty rather than one
    // entry per page.
    if (!original || !resultado || original->size() != resultado->size())
        return iguales;
    iguales.reserve(original->size());
    for (size_t i = 0; i < original->size(); ++i) {
        const HuellaPagina& antes = (*original)[i];
        const HuellaPagina& despues = (*resultado)[i];
        PaginaIgual igual;
        igual.mismas_palabras = antes.dibujo == despues.dibujo;
        // Images are compared as whole vectors, so their count, order and every byte must match.
        igual.mismo_dibujo = igual.mismas_palabras && antes.imagenes == despues.imagenes;
        iguales.push_back(igual);
    }
    return iguales;
}
