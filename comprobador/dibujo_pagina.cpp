// SPDX-License-Identifier: GPL-3.0-or-later
#include "dibujo_pagina.h"

#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>

namespace {
// Cuántos píxeles da la página a ppp, contando el redondeo de cada lado.
double pixeles(const TamanoPagina& tamano, double ppp)
{
    return (std::abs(tamano.ancho) * ppp / 72 + 1) * (std::abs(tamano.alto) * ppp / 72 + 1);
}

// Un resultado cuya página es un punto mayor que la del original se dibuja igual.
constexpr double holgura_resultado = 1.1;

// La luminosidad como la da Poppler al dibujar en gris (0,3 R + 0,59 G + 0,11 B), para
// que la medida del aspecto no cambie al dibujar en color.
unsigned char gris(const unsigned char* rgb)
{
    return static_cast<unsigned char>((77 * rgb[0] + 151 * rgb[1] + 28 * rgb[2] + 128) >> 8);
}
}

TamanoPagina tamano_de_pagina(const poppler::page& pagina)
{
    const poppler::rectf caja = pagina.page_rect(poppler::crop_box);
    return {caja.width(), caja.height()};
}

std::size_t bytes_al_dibujar(const TamanoPagina& tamano, double ppp)
{
    constexpr double bytes_por_pixel = 4 + 3 + 1;
    // Lo que no es un número no se dibuja: no ocupa nada.
    const double bytes = pixeles(tamano, ppp) * bytes_por_pixel;
    return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

std::optional<double> resolucion_de_dibujo(double ancho_pt, double alto_pt, double ppp)
{
    for (const double division : {1.0, 2.0}) {
        // Un tamaño que no es un número no cabe nunca.
        if (pixeles({ancho_pt, alto_pt}, ppp / division) <= pixeles_maximos_pagina)
            return ppp / division;
    }
    return std::nullopt;
}

DibujoPagina dibujar_pagina(poppler::page& pagina, double ppp)
{
    if (!(pixeles(tamano_de_pagina(pagina), ppp) <= pixeles_maximos_pagina * holgura_resultado))
        return {};
    poppler::page_renderer dibujante;
    dibujante.set_image_format(poppler::image::format_rgb24);
    dibujante.set_render_hint(poppler::page_renderer::antialiasing);
    dibujante.set_render_hint(poppler::page_renderer::text_antialiasing);
    const poppler::image imagen = dibujante.render_page(&pagina, ppp, ppp);
    if (!imagen.is_valid() || imagen.width() <= 0 || imagen.height() <= 0)
        return {};
    // El ancho, el alto y los datos, leídos una vez: cada llamada a poppler::image es una
    // función de otra biblioteca, y dentro del bucle de cada píxel costaba más que él.
    const int ancho = imagen.width();
    const int alto = imagen.height();
    const auto* datos = reinterpret_cast<const unsigned char*>(imagen.const_data());
    const size_t bytes_por_fila = static_cast<size_t>(imagen.bytes_per_row());
    DibujoPagina dibujo;
    dibujo.ppp = ppp;
    dibujo.gris = {ancho, alto, {}};
    dibujo.gris.pixeles.resize(static_cast<size_t>(ancho) * alto);
    dibujo.color = celdas_de_color(ancho, alto, static_cast<int>(std::lround(ppp / 2.54)));
    for (int y = 0; y < alto; ++y) {
        const unsigned char* rgb = datos + static_cast<size_t>(y) * bytes_por_fila;
        unsigned char* fila = dibujo.gris.pixeles.data() + static_cast<size_t>(y) * ancho;
        for (int x = 0; x < ancho; ++x)
            fila[x] = gris(rgb + 3 * x);
        sumar_fila(dibujo.color, y, rgb, ancho);
    }
    return dibujo;
}
