// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// quelmar-reductor reempaquetar ORIGEN SALIDA: cada imagen JPEG de ORIGEN (lo que
// escribió Ghostscript) vuelve a escribirse de sus mismos coeficientes, con tablas de
// Huffman óptimas y, si sus JPEG no son la mayor parte del archivo y este es PDF 1.3 o
// posterior, también en progresivo; solo se cambia la que queda menor.
// Las mismas muestras, el mismo tamaño y lo demás byte a byte. Responde como el
// reductor (protocolo_reductor.h): reducido si escribió SALIDA, sin_imagenes si
// ninguna quedaba menor, ilegible si no pudo leerlo.
int ejecutar_reempaquetado(const std::string& origen, const std::string& salida);
