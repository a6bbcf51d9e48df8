// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Un JPEG vuelto a escribir en progresivo de sus mismos coeficientes, sin pérdida: las
// mismas muestras al leerlo, con tablas de Huffman hechas para él. Conserva sus marcas
// (JFIF, Adobe, perfiles, comentarios). Vacío si no se pudo, si libjpeg avisa de un
// dato dañado o si sus coeficientes no caben.
std::string recodificar_en_progresivo(const std::string& jpeg);

// El mismo JPEG con tablas de Huffman óptimas (recifrado_huffman.h) si ocupa menos que
// el dado; nada si no. En progresivo ganaría algo más, pero escribirlo así cuesta
// varias veces más que todo lo demás del paso.
std::optional<std::string> reempaquetar_jpeg(const std::string& jpeg);
