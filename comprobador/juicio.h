// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"
#include "lectura_visible.h"
#include "protocolo_comprobador.h"

#include <QString>

// Lo que el comprobador responde, leído el original una vez: el examen antes de
// reducirlo y cada comparación con un resultado.
protocolo_comprobador::Respuesta examinar_huella(const HuellaPdf& original);

// Los originales ya leídos, que se guardan entre peticiones (original_leido.h).
class OriginalLeido;

struct Juicio {
    protocolo_comprobador::Respuesta respuesta;
    DiferenciaLectura medida;  // lo que se midió (con medir, todo)
};

// Con solo_imagenes, ni una palabra de ninguna página puede cambiar.
Juicio juzgar_resultado(OriginalLeido& original, const QString& ruta_original, const QString& ruta_resultado,
                        bool solo_imagenes, bool medir);
