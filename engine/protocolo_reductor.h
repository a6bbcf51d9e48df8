// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lo que dice el reductor de imágenes con su código de salida. Cualquier otro
// código, o una caída, es un fallo.
namespace protocolo_reductor {
constexpr int reducido = 0;      // escribió la salida
constexpr int sin_imagenes = 3;  // no tiene imágenes que reducir: no escribió nada
constexpr int ilegible = 4;      // no se pudo leer el original: no escribió nada
}
