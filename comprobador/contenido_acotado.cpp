// SPDX-License-Identifier: GPL-3.0-or-later
#include "contenido_acotado.h"

#include "flujo_acotado.h"

#include <qpdf/QPDF.hh>

// Reads page content under a byte limit and passes it, joined, to libqpdf's parser.
// leer_contenido_acotado produces the text that analizar_contenido takes by value, so a caller can
// move it in and have it freed before parsing.
std::optional<std::string> leer_contenido_acotado(QPDFObjectHandle contenidos, std::size_t maximo)
{
    if (contenidos.isNull())
        return std::string();
    if (contenidos.isStream())
        return leer_flujo_acotado(contenidos, maximo);
    if (!contenidos.isArray())
        return std::nullopt;
    std::string junto;
    for (QPDFObjectHandle& flujo : contenidos.aitems()) {
        const auto parte = leer_flujo_acotado(flujo, maximo - junto.size());
        // Each stream may use only what is left of the limit. Reaching the limit exactly also
        // fails, so there is still room for the newline and the total never goes over maximo.
        if (!parte || parte->size() >= maximo - junto.size())
            return std::nullopt;
        junto += *parte;
        junto += '\n';
    }
    return junto;
}

void analizar_contenido(QPDF& pdf, std::string contenido, QPDFObjectHandle::ParserCallbacks& analizador)
{
    QPDFObjectHandle temporal = QPDFObjectHandle::newStream(&pdf, contenido);
    // El flujo temporal ya tiene su copia: esta no tiene por qué seguir en memoria.
    std::string().swap(contenido);
    // The destructor empties the temporary stream even if parsing throws, so the document does not
    // keep its copy of the content.
    struct Vaciar {
        QPDFObjectHandle& flujo;
        ~Vaciar() { flujo.replaceStreamData(std::string(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull()); }
    } vaciar{temporal};
    temporal.parseAsContents(&analizador);
}
