// SPDX-License-Identifier: GPL-3.0-or-later
#include "color_pagina.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Un canal sRGB de 0 a 1, en luz lineal.
double lineal(double canal)
{
    return canal <= 0.04045 ? canal / 12.92 : std::pow((canal + 0.055) / 1.055, 2.4);
}

double f_lab(double t)
{
    constexpr double delta = 6.0 / 29;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
}

// a* y b* de un color sRGB medio (canales de 0 a 255), con el blanco D65 de sRGB.
std::array<double, 2> a_b(double r, double g, double b)
{
    const double rl = lineal(r / 255), gl = lineal(g / 255), bl = lineal(b / 255);
    // Divididos por el blanco de la misma matriz: un gris da a* = b* = 0 exactos.
    const double x = (0.4124 * rl + 0.3576 * gl + 0.1805 * bl) / (0.4124 + 0.3576 + 0.1805);
    const double y = 0.2126 * rl + 0.7152 * gl + 0.0722 * bl;
    const double z = (0.0193 * rl + 0.1192 * gl + 0.9505 * bl) / (0.0193 + 0.1192 + 0.9505);
    const double fy = f_lab(y);
    return {500 * (f_lab(x) - fy), 200 * (fy - f_lab(z))};
}

// El color medio de la zona de dos por dos celdas que empieza en (columna, fila).
std::array<double, 2> a_b_de_zona(const ColorPorCeldas& celdas, int columna, int fila)
{
    std::array<double, 3> suma{};
    double pixeles = 0;
    for (int f = fila; f < std::min(celdas.filas, fila + 2); ++f)
        for (int c = columna; c < std::min(celdas.columnas, columna + 2); ++c) {
            const size_t i = static_cast<size_t>(f) * celdas.columnas + c;
            for (int canal = 0; canal < 3; ++canal)
                suma[canal] += static_cast<double>(celdas.sumas[3 * i + canal]);
            pixeles += celdas.pixeles[i];
        }
    if (pixeles == 0)
        return {0, 0};
    return a_b(suma[0] / pixeles, suma[1] / pixeles, suma[2] / pixeles);
}
}

ColorPorCeldas celdas_de_color(int ancho, int alto, int lado)
{
    ColorPorCeldas celdas;
    celdas.lado = std::max(1, lado);
    celdas.columnas = std::max(0, (ancho + celdas.lado - 1) / celdas.lado);
    celdas.filas = std::max(0, (alto + celdas.lado - 1) / celdas.lado);
    const size_t n = static_cast<size_t>(celdas.columnas) * celdas.filas;
    celdas.sumas.assign(3 * n, 0);
    celdas.pixeles.assign(n, 0);
    return celdas;
}

void sumar_fila(ColorPorCeldas& celdas, int y, const unsigned char* rgb, int ancho)
{
    const size_t fila = static_cast<size_t>(y / celdas.lado) * celdas.columnas;
    for (int columna = 0; columna < celdas.columnas; ++columna) {
        const int x0 = columna * celdas.lado;
        const int x1 = std::min(ancho, x0 + celdas.lado);
        // Una fila de una celda cabe en 32 bits: 255 por canal y unos cientos de píxeles.
        std::uint32_t r = 0, g = 0, b = 0;
        for (int x = x0; x < x1; ++x) {
            r += rgb[3 * x];
            g += rgb[3 * x + 1];
            b += rgb[3 * x + 2];
        }
        const size_t i = fila + columna;
        celdas.sumas[3 * i] += r;
        celdas.sumas[3 * i + 1] += g;
        celdas.sumas[3 * i + 2] += b;
        celdas.pixeles[i] += static_cast<std::uint32_t>(std::max(0, x1 - x0));
    }
}

double diferencia_de_color(const ColorPorCeldas& antes, const ColorPorCeldas& despues)
{
    // Un píxel de redondeo en el tamaño puede dejar una celda de más en un lado: se
    // comparan las comunes.
    const int columnas = std::min(antes.columnas, despues.columnas);
    const int filas = std::min(antes.filas, despues.filas);
    double peor = 0;
    for (int fila = 0; fila < std::max(1, filas - 1); ++fila)
        for (int columna = 0; columna < std::max(1, columnas - 1); ++columna) {
            if (fila >= filas || columna >= columnas)
                continue;
            const auto a = a_b_de_zona(antes, columna, fila);
            const auto b = a_b_de_zona(despues, columna, fila);
            peor = std::max(peor, std::hypot(a[0] - b[0], a[1] - b[1]));
        }
    return peor;
}
