// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

// Esquina de la ventana centrada en la pantalla, escalada por el factor y truncada hacia cero.
QPoint calcular_posicion_ventana(int pantalla_ancho, int pantalla_alto, int app_ancho, int app_alto,
                                 double window_scaling);
