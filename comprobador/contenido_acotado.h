// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <optional>
#include <string>

class QPDF;

// El contenido de una página o de un formulario: un flujo, o una lista de flujos que se
// leen uno tras otro separados por un salto de línea, como los une libqpdf; sin nada,
// vacío. nullopt si alguno no se puede descomprimir, si la lista tiene algo que no es
// un flujo o si todos juntos pasan de `maximo` bytes.
std::optional<std::string> leer_contenido_acotado(QPDFObjectHandle contenidos, std::size_t maximo);

// Analiza un contenido ya leído con el analizador de libqpdf, a través de un flujo del
// PDF que nada dibuja ni se escribe, y que se vacía al acabar.
void analizar_contenido(QPDF& pdf, std::string contenido, QPDFObjectHandle::ParserCallbacks& analizador);
