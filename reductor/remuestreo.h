// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "muestras.h"

#include <optional>

// Las mismas muestras a otro tamaño, con el filtro de Mitchell de stb_image_resize,
// sobre los valores tal cual (así /Decode sigue valiendo). Nada si falla.
std::optional<Muestras> remuestrear(const Muestras& origen, int ancho, int alto);
