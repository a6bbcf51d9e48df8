// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aspecto_pagina.h"
#include "color_pagina.h"

#include <cstddef>
#include <optional>

namespace poppler {
class page;
}

// Una página dibujada una vez en color: su luminosidad para el aspecto y su color por
// celdas de un centímetro.
struct DibujoPagina {
    double ppp = 0;  // 0 si no se dibujó
    DibujoGris gris;
    ColorPorCeldas color;
};

// Lo más que se dibuja de una página: unos 12 millones de píxeles (un A0 a 60 ppp son
// 5,6). Así una página enorme no pide gigas a Poppler, que además, si se queda sin
// memoria, devuelve un dibujo ya liberado como si valiera.
constexpr double pixeles_maximos_pagina = 12e6;

// La resolución a la que se dibuja una página de ancho × alto puntos: ppp, o su mitad si
// a ppp pasa de pixeles_maximos_pagina; nada si ni así cabe. A la cuarta parte el
// aspecto ya no distingue un texto estirado de uno fiel (bench/aspecto).
std::optional<double> resolucion_de_dibujo(double ancho_pt, double alto_pt, double ppp);

// La página a ppp, con el suavizado de bordes de un lector de pantalla; sin dibujar (ppp
// 0) si Poppler falla o si a esa resolución pasaría de pixeles_maximos_pagina con algo de
// holgura (un resultado con una página mayor que la del original).
DibujoPagina dibujar_pagina(poppler::page& pagina, double ppp);

// El ancho y el alto de lo que dibuja Poppler de la página, en puntos (su CropBox).
struct TamanoPagina {
    double ancho = 0;
    double alto = 0;
};
TamanoPagina tamano_de_pagina(const poppler::page& pagina);

// Cuánta memoria pide dibujar a ppp una página que cabe (ver resolucion_de_dibujo):
// el mapa de Poppler (cuatro bytes por píxel), su copia en color (tres) y la
// luminosidad (uno).
std::size_t bytes_al_dibujar(const TamanoPagina& tamano, double ppp);
