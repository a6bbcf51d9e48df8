// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Vuelve a mostrar la ventana (también si estaba minimizada), delante de las demás y activa.
void traer_al_frente(QWidget& ventana);
