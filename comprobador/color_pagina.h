// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// El color de una página dibujada, por celdas cuadradas de un centímetro: la suma de
// cada canal (rojo, verde, azul, de 0 a 255) y cuántos píxeles tiene cada una. Las del
// borde derecho y de abajo pueden ser menores.
struct ColorPorCeldas {
    int lado = 0;      // en píxeles
    int columnas = 0;
    int filas = 0;
    std::vector<std::uint64_t> sumas;   // tres por celda, fila tras fila
    std::vector<std::uint32_t> pixeles; // uno por celda
};

// Celdas vacías para un dibujo de ancho × alto píxeles con celdas de lado píxeles.
ColorPorCeldas celdas_de_color(int ancho, int alto, int lado);

// Suma a las celdas la fila y de un dibujo en color (tres bytes por píxel).
void sumar_fila(ColorPorCeldas& celdas, int y, const unsigned char* rgb, int ancho);

// Cuánto cambia el color entre dos dibujos de la misma página: la mayor distancia, en
// el plano a*, b* de CIELAB (la luminosidad ya la mide el aspecto), entre el color medio
// de una zona de dos por dos celdas del original y el de la misma zona del resultado;
// las zonas se solapan en una celda. A ese grano no cuentan ni lo que el JPEG pierde de
// color ni un píxel de desplazamiento, y sí un sello de otro color o una foto sin él.
double diferencia_de_color(const ColorPorCeldas& antes, const ColorPorCeldas& despues);
