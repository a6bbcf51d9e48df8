// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compresion_jpeg.h"
#include "criterio_imagen.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

// Las muestras de una imagen de forma reducible, en 8 bits y de al menos el ancho y
// el alto pedidos: un JPEG se lee ya reducido si se puede; lo demás, entero. Nada si
// sus datos no se pueden deshacer o no llegan a ancho × alto muestras.
std::optional<MuestrasLeidas> leer_muestras(QPDFObjectHandle imagen, const FormaImagen& forma, int ancho_minimo,
                                       int alto_minimo);
