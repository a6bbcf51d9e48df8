// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagina.h"

#include <QtGlobal>

QString obtener_nombre_pagina(Pagina pagina)
{
    switch (pagina) {
    case Pagina::tab_1:
        return QStringLiteral("Tab 1");
    case Pagina::tab_2:
        return QStringLiteral("Tab 2");
    case Pagina::tab_3:
        return QStringLiteral("Tab 3");
    }
    // Every enumerator returns above; any other value stored in a Pagina aborts here.
    qFatal("Página desconocida");
}
