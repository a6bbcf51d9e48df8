// SPDX-License-Identifier: GPL-3.0-or-later
#include "resolucion_imagenes.h"

#include "../reductor/reglas_reduccion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// Lo que promete el programa: la resolución de «ebook» en Ghostscript, la misma del reductor.
constexpr double prometida = reglas_reduccion::resolucion_objetivo;
// Ghostscript redondea cada lado hacia abajo (37 píxeles a 250 ppp le dan 22, no 22,2;
// 4 en 0,6 pt, solo 1) y el reductor al más cercano: un píxel de holgura en cada lado,
// que en una imagen de pocos píxeles es mucho. Y Ghostscript divide por un número
// entero cuando le falta menos de una décima: de 285 ppp (1,9 veces 150) deja 142,5.
constexpr double pixeles_de_holgura = 1;
constexpr double margen = 0.05;
// El sitio de cada imagen: Ghostscript reescribe las matrices con menos decimales.
constexpr double margen_sitio = 1.0;
constexpr double margen_sitio_relativo = 0.01;

// Píxeles por pulgada del lado que menos tiene, con unos píxeles de más en cada lado.
double resolucion(const UsoImagen& uso, double pixeles_de_mas)
{
    return std::min((uso.ancho_pixeles + pixeles_de_mas) * 72 / uso.lado_ancho,
                    (uso.alto_pixeles + pixeles_de_mas) * 72 / uso.lado_alto);
}

// Lo que debe tener como poco, en el resultado, una imagen dibujada así en el original.
double exigida(const UsoImagen& original)
{
    return std::min(resolucion(original, 0), prometida) * (1 - margen);
}

bool basta(const UsoImagen& despues, double exigida)
{
    return !(resolucion(despues, pixeles_de_holgura) < exigida);
}

bool en_su_sitio(const UsoImagen& antes, const UsoImagen& despues)
{
    const double holgura = margen_sitio + margen_sitio_relativo * std::max(antes.x1 - antes.x0, antes.y1 - antes.y0);
    return std::abs(antes.x0 - despues.x0) <= holgura && std::abs(antes.y0 - despues.y0) <= holgura
           && std::abs(antes.x1 - despues.x1) <= holgura && std::abs(antes.y1 - despues.y1) <= holgura;
}

bool emparejables(const std::vector<UsoImagen>& antes, const std::vector<UsoImagen>& despues)
{
    return antes.size() == despues.size() && std::equal(antes.begin(), antes.end(), despues.begin(), en_su_sitio);
}
}

bool baja_resolucion(const std::vector<UsoImagen>& antes, const std::vector<UsoImagen>& despues)
{
    if (antes.empty() || despues.empty())
        return false;
    if (emparejables(antes, despues)) {
        for (std::size_t i = 0; i < antes.size(); ++i) {
            if (!basta(despues[i], exigida(antes[i])))
                return true;
        }
        return false;
    }
    double menor_exigida = exigida(antes.front());
    for (const UsoImagen& uso : antes)
        menor_exigida = std::min(menor_exigida, exigida(uso));
    return !std::all_of(despues.begin(), despues.end(), [&](const UsoImagen& uso) { return basta(uso, menor_exigida); });
}
