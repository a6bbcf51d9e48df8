// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uso_imagen.h"

#include <vector>

class QPDF;

// Las imágenes que dibuja el contenido de una página (XObject e imágenes en línea,
// también dentro de formularios): cuántas veces se dibuja una y cuánto cubren todas
// juntas, en puntos cuadrados de la página, y cada vez que se dibuja, en su orden.
struct ImagenesPagina {
    int cuantas = 0;
    double area = 0;
    std::vector<UsoImagen> usos;
};

struct ImagenesDibujadas {
    std::vector<ImagenesPagina> paginas;
    // Falso si el recorrido pasó de su presupuesto, si un contenido no se pudo leer o
    // si una matriz no era finita: entonces no se sabe qué imágenes se dibujan.
    bool completo = false;
    // Falso si las veces que se dibujan imágenes pasaron de su tope: entonces las
    // páginas no traen sus usos, solo cuántas son y lo que cubren.
    bool usos_completos = false;
    // Alguna imagen XObject dibujada no se puede descodificar (solo si se pidió).
    bool danada = false;
};

// Recorre el contenido de cada página (q, Q, cm, Do, BI/ID/EI), bajando por los
// formularios con su /Matrix, con un solo presupuesto de bytes y operadores para todo el
// archivo. Con descodificar, descodifica además cada imagen dibujada a ninguna parte.
ImagenesDibujadas recorrer_imagenes_dibujadas(QPDF& pdf, bool descodificar);
