// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Cancelacion;

// Lo que un trabajo necesita de quien lo lanza: las dos operaciones de estado,
// la caja de error, las dos salidas de consola y la petición de cancelar.
// Todo es obligatorio: a quien olvide una parte no le compila.
class OperacionesTrabajo {
public:
    virtual ~OperacionesTrabajo() = default;

    virtual void establecer_estado_label(const QString& texto) = 0;
    virtual void establecer_estado_progressbar(double porcentaje) = 0;
    virtual void mostrar_error(const QString& mensaje) = 0;
    virtual void escribir_consola(const QString& linea) = 0;
    virtual void escribir_consola_error(const QString& linea) = 0;
    virtual Cancelacion& cancelacion() = 0;
};
