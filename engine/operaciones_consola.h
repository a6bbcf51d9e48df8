// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cancelacion.h"
#include "operaciones.h"

// Un trabajo sin ventana: cada cosa que comunica, una línea en la salida estándar
// ("estado: ", "progreso: ", "error: " y las líneas de consola tal cual).
class OperacionesConsola : public OperacionesTrabajo {
public:
    void establecer_estado_label(const QString& texto) override;
    void establecer_estado_progressbar(double porcentaje) override;
    void mostrar_error(const QString& mensaje) override;
    void escribir_consola(const QString& linea) override;
    void escribir_consola_error(const QString& linea) override;
    Cancelacion& cancelacion() override { return cancelacion_; }

private:
    Cancelacion cancelacion_;
};
