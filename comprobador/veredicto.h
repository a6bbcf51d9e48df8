// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"

#include <QString>

// Qué decir de un original antes de darlo a Ghostscript.
enum class Examen { apto, protegido, conservar };

struct Veredicto {
    Examen examen = Examen::apto;
    QString motivo;  // con conservar, o con un resultado infiel; vacío si vale
};

// Protegido, o con algo que Ghostscript pierde siempre: entonces no vale la pena reducirlo.
Veredicto examinar_original(const HuellaPdf& origen);

// El motivo por el que el resultado no puede sustituir al original, o vacío si puede.
QString comparar_huellas(const HuellaPdf& origen, const HuellaPdf& resultado);
