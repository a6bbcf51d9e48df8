// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

// Cómo guarda sus muestras una imagen que se puede reducir.
struct FormaImagen {
    int ancho = 0;
    int alto = 0;
    int componentes = 0;  // 1 (gris) o 3 (color)
    bool jpeg = false;    // sus datos son un JPEG y nada más
};

// La forma de una imagen XObject si es de las que se reducen: 8 bits por muestra en
// DeviceGray, DeviceRGB o ICCBased de 1 o 3 componentes, con filtros que libqpdf o
// libjpeg saben deshacer, sin máscara de color por claves y sin pasar del límite de
// muestras. Nada si no: 1 bit, JPX, JBIG2, CCITT, CMYK, indexada, Lab, separaciones...
std::optional<FormaImagen> forma_reducible(QPDFObjectHandle imagen);

// Lo mismo para la máscara suave de una imagen: gris de 8 bits y sin /Matte (sus
// colores están premultiplicados por ella y no se pueden remuestrear por separado).
std::optional<FormaImagen> forma_mascara_reducible(QPDFObjectHandle mascara);
