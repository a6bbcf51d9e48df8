// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Un JPEG vuelto a escribir de sus mismos coeficientes, sin pérdida: las mismas
// muestras al leerlo, con tablas de Huffman hechas para él y, si se pide, progresivo.
// Conserva sus marcas (JFIF, Adobe, perfiles, comentarios). Vacío si no se pudo, si
// libjpeg avisa de un dato dañado o si sus coeficientes no caben.
std::string recodificar_jpeg(const std::string& jpeg, bool progresivo);

// El menor de los dos (óptimo y, si se permite, progresivo) si ocupa menos que el
// dado; nada si no.
std::optional<std::string> reempaquetar_jpeg(const std::string& jpeg, bool progresivo_permitido);
