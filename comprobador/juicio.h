// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"
#include "lectura_visible.h"
#include "protocolo_comprobador.h"

#include <QString>

// Lo que el comprobador responde, leído el original una vez: el examen antes de
// reducirlo y cada comparación con un resultado.
protocolo_comprobador::Respuesta examinar_huella(const HuellaPdf& original);

struct Juicio {
    protocolo_comprobador::Respuesta respuesta;
    DiferenciaLectura medida;  // lo que se midió (con medir, todo)
};

// Con solo_imagenes, ni una palabra de ninguna página puede cambiar.
Juicio juzgar_resultado(const QString& ruta_original, const HuellaPdf& original, const QString& ruta_resultado,
                        bool solo_imagenes, bool medir);

// El original ya leído se guarda para la siguiente petición sobre el mismo archivo:
// el examen y las comparaciones de un archivo lo leen una sola vez.
class OriginalLeido {
public:
    const HuellaPdf& obtener(const QString& ruta);

private:
    QString ruta_;
    QString sello_;  // tamaño y fecha: si el archivo cambia, se vuelve a leer
    HuellaPdf huella_;
};
