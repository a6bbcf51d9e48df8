// SPDX-License-Identifier: GPL-3.0-or-later
#include "cancelacion.h"

void Cancelacion::solicitar()
{
    // Repeated requests emit the signal only once.
    if (solicitada_)
        return;
    solicitada_ = true;
    emit solicitada();
}
