// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "usos_imagenes.h"

#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// Si la imagen, en su mayor uso, pasa del umbral de resolución y es de las que se
// reducen, la deja a la resolución objetivo en JPEG, con su máscara suave al mismo
// tamaño y sin pérdida; solo si así ocupa menos. Verdadero si la cambió. Lo demás
// de la imagen (espacio de color, /Decode, /Intent, /Interpolate...) queda igual.
bool reducir_imagen(QPDF& pdf, QPDFObjectHandle imagen, const UsoImagen& uso);
