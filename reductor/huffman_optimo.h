// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

#include <jpeglib.h>

// Pone en destino (ya con los parámetros de origen copiados) las tablas de Huffman
// óptimas para los coeficientes leídos de origen, escritos como los escribe
// jpeg_write_coefficients: un solo barrido secuencial, sin reinicios. Las mismas que
// hallaría libjpeg con optimize_coding, sin su pasada de recuento, que cuesta más que
// escribirlo. Falso si algún coeficiente no cabe en un JPEG de 8 bits: entonces no
// se toca nada.
bool poner_tablas_optimas(jpeg_decompress_struct& origen, jvirt_barray_ptr* coeficientes,
                          jpeg_compress_struct& destino);
