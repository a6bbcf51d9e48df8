// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desenlace.h"

#include <QList>
#include <QStringList>

// Lo que pasó en una reducción: una sola lista con cada archivo tratado, en el
// orden en que se trató. La ventana, el bench y las pruebas la filtran.
struct ResultadoReduccion {
    QList<ArchivoTratado> archivos;
    bool cancelado = false;
    bool sin_espacio = false;  // se paró porque el disco del destino se llenó
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;

    QList<ArchivoTratado> con_desenlace(Desenlace desenlace) const;
    QStringList rutas(Desenlace desenlace) const;
    bool hay(Desenlace desenlace) const;
};
