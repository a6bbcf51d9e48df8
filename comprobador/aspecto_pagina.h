// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// Una página dibujada en gris, fila tras fila, de 0 (negro) a 255 (blanco).
struct DibujoGris {
    int ancho = 0;
    int alto = 0;
    std::vector<unsigned char> pixeles;
};

// Cuánto cambia lo que se ve de una página entre dos dibujos a la misma resolución,
// de 0 a 1: la mayor diferencia media de una zona de un centímetro, con los dos
// dibujos suavizados y cada zona en su mejor desplazamiento de hasta un píxel, de medio
// en medio. Así no cuenta lo que cambia al remuestrear una imagen (dónde cae el borde
// de cada letra de un escaneo) y sí lo que falta en un solo sitio, como una firma.
// Dos dibujos de distinto tamaño (más de un píxel de redondeo) dan 1.
double diferencia_de_aspecto(const DibujoGris& antes, const DibujoGris& despues, double ppp);
