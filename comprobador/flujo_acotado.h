// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <qpdf/QPDFObjectHandle.hh>
#include <cstddef>
#include <optional>
#include <string>

// Un flujo descomprimido entero, sin pasar nunca de `maximo` bytes: una bomba de
// compresión deja de leerse al llegar al tope. nullopt si no se puede decodificar o si
// pasa del tope.
std::optional<std::string> leer_flujo_acotado(QPDFObjectHandle flujo, std::size_t maximo);
