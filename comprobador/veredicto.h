// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"
#include "motivo.h"
#include "protocolo_comprobador.h"

#include <optional>

// Qué decir de un original antes de reducirlo, sin lo que se sabe de sus imágenes:
// protegido; ilegible, y entonces se deja como está; o con algo que Ghostscript pierde
// siempre, y entonces no vale la pena dárselo y solo se pueden reducir sus imágenes.
protocolo_comprobador::Respuesta examinar_original(const HuellaPdf& origen);

// El motivo por el que el resultado no puede sustituir al original, o nada si puede.
std::optional<Motivo> comparar_huellas(const HuellaPdf& origen, const HuellaPdf& resultado);

// Una imagen del original que no se descodifica, o una página del resultado que dibuja
// menos imágenes o cubre con ellas visiblemente menos: lo que no se nota al mirarla
// (una imagen que ningún lector dibuja, una blanca sobre blanco); después, una imagen
// que baja de la resolución que se promete.
std::optional<Motivo> comparar_imagenes(const HuellaPdf& origen, const HuellaPdf& resultado);
