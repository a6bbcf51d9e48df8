// SPDX-License-Identifier: GPL-3.0-or-later
#include "traer_al_frente.h"

#include <QWidget>

void traer_al_frente(QWidget& ventana)
{
    // Clears only the minimized bit, so a maximized or full-screen state survives the restore.
    ventana.setWindowState(ventana.windowState() & ~Qt::WindowMinimized);
    ventana.show();
    ventana.raise();
    ventana.activateWindow();
}
