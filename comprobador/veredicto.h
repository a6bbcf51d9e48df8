// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"
#include "motivo.h"

#include <optional>

// Qué decir de un original antes de reducirlo.
enum class Examen { apto, protegido, conservar };

struct Veredicto {
    Examen examen = Examen::apto;
    std::optional<Motivo> motivo;  // con conservar
};

// Protegido, o con algo que Ghostscript pierde siempre: entonces no vale la pena darlo a
// Ghostscript, y solo se pueden reducir sus imágenes.
Veredicto examinar_original(const HuellaPdf& origen);

// El motivo por el que el resultado no puede sustituir al original, o nada si puede.
std::optional<Motivo> comparar_huellas(const HuellaPdf& origen, const HuellaPdf& resultado);

// Una imagen del original que no se descodifica, o una página del resultado que dibuja
// menos imágenes o cubre con ellas visiblemente menos: lo que no se nota al mirarla
// (una imagen que ningún lector dibuja, una blanca sobre blanco); después, una imagen
// que baja de la resolución que se promete.
std::optional<Motivo> comparar_imagenes(const HuellaPdf& origen, const HuellaPdf& resultado);
