// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QPDF;

// Las imágenes XObject del archivo, dibujadas o no. Sin ninguna, el reductor de
// imágenes no tiene nada que reducir; si son casi todo el archivo, es él quien más lo
// reduce. El comprobador lo dice ya al examinar el original, y el motor decide con eso
// qué camino prueba y en qué orden.
struct ImagenesXObject {
    bool alguna = false;
    std::int64_t bytes = 0;  // lo que ocupan sus flujos según su /Length
};

ImagenesXObject medir_imagenes_xobject(QPDF& pdf);
