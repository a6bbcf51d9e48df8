// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operaciones.h"

// Un trabajo sin ventana: cada cosa que comunica, una línea en la salida estándar
// ("estado: ", "progreso: ", "error: " y las líneas de consola tal cual).
class OperacionesConsola : public OperacionesConConsolaEstandar {
public:
    void establecer_estado_label(const QString& texto) override;
    void establecer_estado_progressbar(double porcentaje) override;
    void mostrar_error(const QString& mensaje) override;
};
