// SPDX-License-Identifier: GPL-3.0-or-later
#include "posicion_ventana.h"

QPoint calcular_posicion_ventana(int pantalla_ancho, int pantalla_alto, int app_ancho, int app_alto,
                                 double window_scaling)
{
    // E.g. screen 1920 wide, app 800, factor 1.0: 960 − 400 = 560; factor 1.5 gives 840.
    const double coordenada_ancho = (pantalla_ancho / 2.0 - app_ancho / 2.0) * window_scaling;
    const double coordenada_alto = (pantalla_alto / 2.0 - app_alto / 2.0) * window_scaling;
    // static_cast truncates toward zero: 560.7 becomes 560.
    return {static_cast<int>(coordenada_ancho), static_cast<int>(coordenada_alto)};
}
