#pragma once

#include "consola.h"

// Lo que un trabajo necesita de quien lo lanza: las dos operaciones de estado,
// la caja de error y las dos salidas de consola.
struct OperacionesTrabajo {
    LineaTexto establecer_estado_label;
    std::function<void(double)> establecer_estado_progressbar;
    LineaTexto mostrar_error;
    LineaTexto consola = escribir_salida_estandar;
    LineaTexto consola_error = escribir_error_estandar;
};
