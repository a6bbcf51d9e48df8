// SPDX-License-Identifier: GPL-3.0-or-later
#include "tk.h"

#include <QCloseEvent>

void Tk::closeEvent(QCloseEvent* evento)
{
    // With no al_cerrar set the close goes ahead; a false answer ignores the event and the window
    // stays open.
    if (al_cerrar && !al_cerrar()) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}
