// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Si libjpeg lee un JPEG entero sin un error, como el descodificador de libqpdf: este
// deja pasar los avisos de datos dañados, salvo que se acaben antes de tiempo. Se lee a
// un octavo de lado: los errores salen de la cabecera y de cada coeficiente, que se leen
// igual a cualquier tamaño, y así no se rehace cada píxel de un escaneo.
bool jpeg_se_lee_entero(const unsigned char* datos, std::size_t bytes);
