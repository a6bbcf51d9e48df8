// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puertas_escritorio.h"

class QWidget;

// Las puertas que cada escritorio abre a su modo: el avance y la notificación del
// final. CMake compila uno de los dos: avisos_sistema_dbus.cpp (Linux, por el bus de
// sesión) o avisos_sistema_windows.cpp (la barra de tareas y el área de notificación).
// Lo que crea vive con la ventana.
void poner_avisos_del_sistema(PuertasEscritorio& puertas, QWidget& ventana);
