// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "criterio_imagen.h"
#include "usos_imagenes.h"

#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// Lo que pasó con una imagen.
struct ResultadoImagen {
    enum class Tipo {
        reducida,
        sin_exceso,  // en su mayor uso no pasa del umbral de resolución
        impedida,    // pasa, pero la deja lo que dice el impedimento
    };
    Tipo tipo = Tipo::impedida;
    Impedimento impedimento = Impedimento::ilegible;
};

// Verdadero si la imagen, en su mayor uso, se ve con más resolución que el umbral.
bool supera_umbral(QPDFObjectHandle imagen, const UsoImagen& uso);

// Si la imagen, en su mayor uso, pasa del umbral de resolución y es de las que se
// reducen, la deja a la resolución objetivo en JPEG, con su máscara suave al mismo
// tamaño y sin pérdida; solo si así ocupa menos. Lo demás de la imagen (espacio de
// color, /Decode, /Intent, /Interpolate...) queda igual. El JPEG puede ser
// progresivo si el PDF es de una versión que lo lee (1.3 o posterior).
ResultadoImagen reducir_imagen(QPDF& pdf, QPDFObjectHandle imagen, const UsoImagen& uso, bool progresivo_permitido);
