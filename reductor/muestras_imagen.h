// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "criterio_imagen.h"
#include "muestras.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

// Las muestras de una imagen de forma reducible, de al menos el ancho y el alto
// pedidos: un JPEG se lee ya reducido si se puede; lo demás, entero. Nada si sus
// datos no se pueden deshacer o no llegan a ancho × alto muestras.
std::optional<Muestras> leer_muestras(QPDFObjectHandle imagen, const FormaImagen& forma, int ancho_minimo,
                                      int alto_minimo);
