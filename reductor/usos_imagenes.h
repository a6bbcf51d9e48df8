// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFObjGen.hh>

#include <map>
#include <set>

class QPDF;

// El mayor tamaño al que se dibuja una imagen, en puntos, por cada uno de sus dos
// lados: el lado de su anchura y el de su altura, medidos aparte.
struct UsoImagen {
    double ancho = 0;
    double alto = 0;
};

// Lo que el contenido de las páginas hace con cada imagen XObject.
struct UsosImagenes {
    // Las que dibujan las páginas, también a través de formularios, con su mayor uso.
    std::map<QPDFObjGen, UsoImagen> dibujadas;
    // Las que no se tocan aunque una página también las dibuje: las que dibujan un
    // patrón, un glifo Type 3, una apariencia de anotación o una máscara de
    // transparencia, y las que son máscara de otra imagen.
    std::set<QPDFObjGen> intocables;
    // Falso si el recorrido pasó de su límite (profundidad, visitas, bytes u operadores
    // analizados), si un contenido no se pudo leer o pasaba de su tope, o si una matriz
    // no era finita: entonces no se sabe el mayor uso de ninguna imagen.
    bool completo = true;
};

// Recorre el contenido de todas las páginas con su matriz (q, Q, cm, Do), bajando por
// los formularios, en trabajo acotado: cada formulario se recorre una sola vez por
// cada escala a la que se dibuja.
UsosImagenes recorrer_usos_imagenes(QPDF& pdf);
