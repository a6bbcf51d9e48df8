// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QPDF;

// Escribe en la salida estándar la línea de la respuesta y devuelve su código.
int responder(int codigo, const std::string& linea);

// Escribe el PDF con lo que no se tocó tal cual: los flujos sin descomprimir ni
// recomprimir (también el XMP, byte a byte), los flujos de objetos como estaban, sin
// linealizar y con la versión del original. Lo que se escribe a medias se borra.
bool escribir_pdf(QPDF& pdf, const std::string& salida);

// Un lector de PDF 1.3 o posterior dibuja un JPEG progresivo.
bool admite_progresivo(QPDF& pdf);
