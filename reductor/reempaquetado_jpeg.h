// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Un JPEG vuelto a escribir de sus mismos coeficientes, sin pérdida: las mismas
// muestras al leerlo, con tablas de Huffman hechas para él; progresivo si se pide y,
// si no, secuencial (de uno que ya era secuencial con Huffman: si no, vacío).
// Conserva sus marcas (JFIF, Adobe, perfiles, comentarios). Vacío si no se pudo, si
// libjpeg avisa de un dato dañado o si sus coeficientes no caben.
std::string recodificar_jpeg(const std::string& jpeg, bool progresivo);

// El secuencial óptimo si ocupa menos que el dado; nada si no. En progresivo ganaría
// algo más, pero escribirlo cuesta tres veces más que leerlo y escribirlo así.
std::optional<std::string> reempaquetar_jpeg(const std::string& jpeg);
