// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Una vez que el contenido de una página dibuja una imagen: sus píxeles, lo que miden
// en la página sus dos lados (el de su anchura y el de su altura, en puntos) y la caja
// que cubre, en puntos de la página.
struct UsoImagen {
    int ancho_pixeles = 0;  // 0 si su /Width no es un número entero positivo
    int alto_pixeles = 0;
    double lado_ancho = 0;
    double lado_alto = 0;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};
