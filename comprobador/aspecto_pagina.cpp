// SPDX-License-Identifier: GPL-3.0-or-later
#include "aspecto_pagina.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// Un centímetro: una firma (4 × 1,5 cm) o un sello (3 × 2 cm) llenan zonas enteras,
// y una zona tiene bastantes letras para que sus bordes se compensen.
constexpr double lado_zona_cm = 1.0;
// Ghostscript deja la imagen reducida hasta un píxel suyo (a 150 ppp, menos de medio
// píxel aquí) de su sitio, y el borde de una letra puede caer entre dos píxeles: se
// prueban los desplazamientos de hasta un píxel en cada dirección, de medio en medio.
// Llegar a píxel y medio no baja lo que da un escaneo fiel y sí lo que da un texto
// estirado o con más espacio entre letras.
constexpr int medios_pixeles = 2;
// El blanco tras suavizar: 255 por los pesos del filtro, que suman 4 × 4.
constexpr int blanco = 255 * 16;

// Un dibujo suavizado, en enteros de 0 a blanco.
struct Plano {
    int ancho = 0;
    int alto = 0;
    std::vector<std::uint16_t> valores;

    const std::uint16_t* fila(int y) const
    {
        return valores.data() + static_cast<size_t>(std::clamp(y, 0, alto - 1)) * ancho;
    }
};

// El dibujo recortado a ancho × alto y suavizado con el filtro 1-2-1 a lo ancho y a lo
// alto; en el borde se repite el último píxel. Reparte cada borde en un píxel más: lo
// que cambia al remuestrear se compensa y lo que falta sigue ahí.
Plano suavizar(const DibujoGris& dibujo, int ancho, int alto)
{
    std::vector<std::uint16_t> horizontal(static_cast<size_t>(ancho) * alto);
    for (int y = 0; y < alto; ++y) {
        const unsigned char* p = dibujo.pixeles.data() + static_cast<size_t>(y) * dibujo.ancho;
        std::uint16_t* h = horizontal.data() + static_cast<size_t>(y) * ancho;
        h[0] = static_cast<std::uint16_t>(3 * p[0] + p[std::min(1, ancho - 1)]);
        for (int x = 1; x < ancho - 1; ++x)
            h[x] = static_cast<std::uint16_t>(p[x - 1] + 2 * p[x] + p[x + 1]);
        if (ancho > 1)
            h[ancho - 1] = static_cast<std::uint16_t>(p[ancho - 2] + 3 * p[ancho - 1]);
    }
    Plano suave{ancho, alto, std::vector<std::uint16_t>(static_cast<size_t>(ancho) * alto)};
    for (int y = 0; y < alto; ++y) {
        const std::uint16_t* arriba = horizontal.data() + static_cast<size_t>(std::max(0, y - 1)) * ancho;
        const std::uint16_t* centro = horizontal.data() + static_cast<size_t>(y) * ancho;
        const std::uint16_t* abajo = horizontal.data() + static_cast<size_t>(std::min(alto - 1, y + 1)) * ancho;
        std::uint16_t* s = suave.valores.data() + static_cast<size_t>(y) * ancho;
        for (int x = 0; x < ancho; ++x)
            s[x] = static_cast<std::uint16_t>(arriba[x] + 2 * centro[x] + abajo[x]);
    }
    return suave;
}

// Un desplazamiento del resultado en medios píxeles; el medio píxel se toma como la
// media de dos (o cuatro) vecinos.
struct Desplazamiento {
    int medio_x = 0;
    int medio_y = 0;
};

struct Rectangulo {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    double area() const
    {
        return static_cast<double>(x1 - x0) * (y1 - y0);
    }
};

// El paso entero que queda tras el medio píxel (hacia abajo, también si es negativo).
int paso_entero(int medios)
{
    return (medios - (medios & 1)) / 2;
}

// Suma de |original - resultado desplazado| en el rectángulo, de 0 a 1 por píxel;
// fuera del dibujo se repite el borde.
double suma_diferencias(const Plano& original, const Plano& resultado, const Desplazamiento& d, const Rectangulo& r)
{
    const int dx = paso_entero(d.medio_x);
    const int dy = paso_entero(d.medio_y);
    const int mx = d.medio_x & 1;
    const int my = d.medio_y & 1;
    const int ancho = resultado.ancho;
    const bool dentro = r.x0 + dx >= 0 && r.x1 + dx + mx <= ancho;
    std::int64_t suma = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        const std::uint16_t* a = original.fila(y);
        // Las dos filas del medio píxel (la misma dos veces si no lo hay): cada valor
        // desplazado es la suma de cuatro, y se compara con cuatro veces el original.
        const std::uint16_t* b = resultado.fila(y + dy);
        const std::uint16_t* c = resultado.fila(y + dy + my);
        // En 64 bits: 4 × blanco por píxel, y una página muy ancha tiene cientos de miles.
        std::int64_t fila = 0;
        if (dentro) {
            for (int x = r.x0; x < r.x1; ++x) {
                const int i = x + dx;
                fila += std::abs(4 * a[x] - (b[i] + b[i + mx] + c[i] + c[i + mx]));
            }
        } else {
            for (int x = r.x0; x < r.x1; ++x) {
                const int i = std::clamp(x + dx, 0, ancho - 1);
                const int j = std::clamp(x + dx + mx, 0, ancho - 1);
                fila += std::abs(4 * a[x] - (b[i] + b[j] + c[i] + c[j]));
            }
        }
        suma += fila;
    }
    return static_cast<double>(suma) / (4.0 * blanco);
}

// El desplazamiento que mejor casa toda la página, medido en una fila de cada ocho: el
// mejor de píxel entero y después el mejor a medio píxel de él.
Desplazamiento desplazamiento_comun(const Plano& original, const Plano& resultado)
{
    const auto en_la_pagina = [&](const Desplazamiento& d) {
        double suma = 0;
        for (int y = 0; y < original.alto; y += 8)
            suma += suma_diferencias(original, resultado, d, {0, y, original.ancho, y + 1});
        return suma;
    };
    const auto mejor_alrededor = [&](const Desplazamiento& centro, int paso) {
        Desplazamiento mejor = centro;
        double menor = en_la_pagina(centro);
        for (int y = -paso; y <= paso; y += paso)
            for (int x = -paso; x <= paso; x += paso) {
                const Desplazamiento d{centro.medio_x + x, centro.medio_y + y};
                if ((x == 0 && y == 0) || std::abs(d.medio_x) > medios_pixeles || std::abs(d.medio_y) > medios_pixeles)
                    continue;
                const double suma = en_la_pagina(d);
                if (suma < menor) {
                    menor = suma;
                    mejor = d;
                }
            }
        return mejor;
    };
    return mejor_alrededor(mejor_alrededor({0, 0}, 2), 1);
}

// Los desplazamientos de una zona sin el común, del más cercano a él al más lejano: el
// mejor de una zona suele estar cerca del de la página, y así se deja antes la que no
// puede pasar de la peor.
std::vector<Desplazamiento> alrededor_de(const Desplazamiento& comun)
{
    std::vector<Desplazamiento> otros;
    for (int medio_y = -medios_pixeles; medio_y <= medios_pixeles; ++medio_y)
        for (int medio_x = -medios_pixeles; medio_x <= medios_pixeles; ++medio_x)
            if (medio_x != comun.medio_x || medio_y != comun.medio_y)
                otros.push_back({medio_x, medio_y});
    const auto distancia = [&](const Desplazamiento& d) {
        return (d.medio_x - comun.medio_x) * (d.medio_x - comun.medio_x)
               + (d.medio_y - comun.medio_y) * (d.medio_y - comun.medio_y);
    };
    std::stable_sort(otros.begin(), otros.end(),
                     [&](const Desplazamiento& a, const Desplazamiento& b) { return distancia(a) < distancia(b); });
    return otros;
}

struct Zona {
    Rectangulo rectangulo;
    double con_el_comun = 0;  // diferencia media con el desplazamiento de toda la página
};

// Zonas de un lado, solapadas en medio lado: la página en celdas de medio lado (las
// del borde, más pequeñas si no cabe otra entera) y cada zona, dos por dos celdas. La
// diferencia de cada zona con el desplazamiento común sale de las sumas de sus celdas.
std::vector<Zona> zonas_con_el_comun(const Plano& original, const Plano& resultado, const Desplazamiento& comun, int lado)
{
    const int celda = std::max(1, lado / 2);
    const int columnas = (original.ancho + celda - 1) / celda;
    const int filas = (original.alto + celda - 1) / celda;
    std::vector<double> sumas(static_cast<size_t>(columnas) * filas);
    for (int fila = 0; fila < filas; ++fila)
        for (int columna = 0; columna < columnas; ++columna)
            sumas[static_cast<size_t>(fila) * columnas + columna] =
                suma_diferencias(original, resultado, comun,
                                 {columna * celda, fila * celda, std::min(original.ancho, (columna + 1) * celda),
                                  std::min(original.alto, (fila + 1) * celda)});
    std::vector<Zona> zonas;
    for (int fila = 0; fila < std::max(1, filas - 1); ++fila)
        for (int columna = 0; columna < std::max(1, columnas - 1); ++columna) {
            const int ultima_fila = std::min(filas - 1, fila + 1);
            const int ultima_columna = std::min(columnas - 1, columna + 1);
            const Rectangulo r{columna * celda, fila * celda, std::min(original.ancho, (ultima_columna + 1) * celda),
                               std::min(original.alto, (ultima_fila + 1) * celda)};
            double suma = 0;
            for (int f = fila; f <= ultima_fila; ++f)
                for (int c = columna; c <= ultima_columna; ++c)
                    suma += sumas[static_cast<size_t>(f) * columnas + c];
            zonas.push_back({r, suma / r.area()});
        }
    return zonas;
}
}

double diferencia_de_aspecto(const DibujoGris& antes, const DibujoGris& despues, double ppp)
{
    if (std::abs(antes.ancho - despues.ancho) > 1 || std::abs(antes.alto - despues.alto) > 1)
        return 1.0;
    // Lo más corriente en lo que no tiene imágenes: Ghostscript lo deja dibujado igual.
    if (antes.ancho == despues.ancho && antes.pixeles == despues.pixeles)
        return 0.0;
    const int ancho = std::min(antes.ancho, despues.ancho);
    const int alto = std::min(antes.alto, despues.alto);
    if (ancho <= 0 || alto <= 0)
        return 0.0;
    const Plano original = suavizar(antes, ancho, alto);
    const Plano resultado = suavizar(despues, ancho, alto);
    const int lado = std::max(2, static_cast<int>(std::lround(lado_zona_cm / 2.54 * ppp)));
    const Desplazamiento comun = desplazamiento_comun(original, resultado);
    std::vector<Zona> zonas = zonas_con_el_comun(original, resultado, comun, lado);
    const std::vector<Desplazamiento> otros = alrededor_de(comun);
    // La página vale lo que su peor zona, y cada zona lo que da en su mejor
    // desplazamiento, que no pasa de lo que da con el común: de la que más difiere a la
    // que menos, hasta que ninguna de las que quedan puede pasar de la peor.
    std::sort(zonas.begin(), zonas.end(), [](const Zona& a, const Zona& b) { return a.con_el_comun > b.con_el_comun; });
    double peor = 0;
    for (const Zona& zona : zonas) {
        if (zona.con_el_comun <= peor)
            break;
        double mejor = zona.con_el_comun;
        for (size_t i = 0; i < otros.size() && mejor > peor; ++i)
            mejor = std::min(mejor, suma_diferencias(original, resultado, otros[i], zona.rectangulo) / zona.rectangulo.area());
        peor = std::max(peor, mejor);
    }
    return peor;
}
