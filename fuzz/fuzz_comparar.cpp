// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: la comparación de un resultado con su original; aquí los dos son la
// entrada, así que se lee entera como un resultado (qpdf --check) y, si vale, Poppler
// saca sus palabras y dibuja cada página.
#include "archivo_de_entrada.h"
#include "juicio.h"
#include "original_leido.h"

#include <poppler-global.h>

namespace {
void callar(const std::string&, void*) {}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    poppler::set_debug_error_function(callar, nullptr);
    const QString ruta = escribir_entrada(datos, tamano, "comparar");
    OriginalLeido original;
    juzgar_resultado(original, ruta, ruta, false, true);
    return 0;
}
