// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <optional>
#include <set>
#include <string>

// Cada nombre (/Im1, con sus #xx ya deshechos, como los da libqpdf) que aparece en los
// bytes descomprimidos de un flujo, se lea como contenido o no: un contenido solo puede
// dibujar un XObject por un nombre que lleva. Lo que no es un nombre de verdad (dentro
// de una cadena, de una imagen en línea) también cuenta: sobra, nunca falta. nullopt si
// no se puede descomprimir o pasa de `maximo` bytes; en `leidos`, los que se leyeron.
std::optional<std::set<std::string>> nombres_de_flujo(QPDFObjectHandle flujo, std::size_t maximo, std::size_t& leidos);
