// SPDX-License-Identifier: GPL-3.0-or-later
#include "remuestreo.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

std::optional<Muestras> remuestrear(const Muestras& origen, int ancho, int alto)
{
    // When the size is unchanged, the input is returned as it is, without calling stb.
    if (ancho == origen.ancho && alto == origen.alto)
        return origen;
    Muestras destino;
    destino.ancho = ancho;
    destino.alto = alto;
    destino.componentes = origen.componentes;
    // The destination buffer holds ancho × alto samples with as many components as the source, and
    // its row stride goes to stb as destino.bytes_por_fila().
    destino.datos = std::make_shared<Buffer>(destino.tamano());
    // stb returns 0 on failure. With no alpha channel, clamped edges and a linear color space,
    // sample values are filtered as given, with no gamma conversion.
    const int bien = stbir_resize_uint8_generic(
        origen.datos->getBuffer(), origen.ancho, origen.alto, static_cast<int>(origen.bytes_por_fila()),
        destino.datos->getBuffer(), ancho, alto, static_cast<int>(destino.bytes_por_fila()), origen.componentes,
        STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL, STBIR_COLORSPACE_LINEAR, nullptr);
    if (!bien)
        return std::nullopt;
    return destino;
}
