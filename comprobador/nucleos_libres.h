// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Cuántos hilos dibujan a la vez al comparar: todos los núcleos que puede usar el
// proceso menos uno, que es del hijo que escribe (Ghostscript o el reductor); al menos
// uno. Y no más de los que caben en su límite de espacio de direcciones, si lo tiene
// (el que le pone el motor).
int contar_hilos_de_comparacion();

// Queda un núcleo para leer un original de antemano, aparte del hijo que escribe y de
// la comparación del anterior. Con menos, leerlo antes quita el núcleo a los dos, y casi
// siempre en balde: un resultado de Ghostscript que pierde texto no se dibuja.
bool hay_nucleo_para_anticipar();
