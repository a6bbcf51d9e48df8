// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// La hoja de estilos de la ventana entera, una regla por nombre de objeto:
// colores, bordes y esquinas de cada marco, caja, botón, entrada y barra.
QString componer_hoja_estilos();
