// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Las tres páginas que muestran a la vez las dos pilas.
enum class Pagina { tab_1, tab_2, tab_3 };

// El nombre de cada página: "Tab 1", "Tab 2" y "Tab 3".
QString obtener_nombre_pagina(Pagina pagina);
