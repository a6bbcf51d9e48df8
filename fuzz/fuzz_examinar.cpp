// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: el examen de un original, como lo pide el motor antes de reducirlo.
#include "archivo_de_entrada.h"
#include "juicio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    const QString ruta = escribir_entrada(datos, tamano, "examinar");
    examinar_huella(leer_huella_pdf(ruta, LecturaPdf::original));
    return 0;
}
