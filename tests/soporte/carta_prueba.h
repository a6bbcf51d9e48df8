// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <vector>

// La carta de dos páginas de los escaneos de prueba: un ayuntamiento notifica una
// licencia. La segunda página lleva la firma (4,2 × 1,5 cm) y el sello (3 × 2 cm).

struct Caja {
    double x0, y0, x1, y1;  // en puntos, con y hacia arriba como en PDF
};
constexpr Caja caja_firma{100, 318, 219, 360.5};
constexpr Caja caja_sello{358, 311.5, 443, 368.5};

struct Linea {
    double x;
    double y;
    const char* fuente;  // la de PostScript, con las letras de Latin-1
    double cuerpo;
    QString texto;
};

std::vector<Linea> lineas_primera();
std::vector<Linea> lineas_segunda();

// Una cadena de PostScript o de PDF en Latin-1, con los tres signos que hay que escapar.
std::string cadena(const QString& texto);

// El programa PostScript de una página con esas líneas y, si se piden, la firma y el sello.
std::string pagina_postscript(const std::vector<Linea>& lineas, bool firma, bool sello);
