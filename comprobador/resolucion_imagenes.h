// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uso_imagen.h"

#include <vector>

// Si alguna imagen que dibuja una página del resultado queda con menos resolución de la
// que se promete: la del original, y como mucho la de «ebook». Se comparan las imágenes
// de la página en el orden en que se dibujan si cada una sigue en su sitio; si no, la
// menor del resultado con la menor del original.
bool baja_resolucion(const std::vector<UsoImagen>& antes, const std::vector<UsoImagen>& despues);
