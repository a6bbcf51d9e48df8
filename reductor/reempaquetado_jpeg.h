// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Un JPEG vuelto a escribir en progresivo de sus mismos coeficientes, sin pérdida: las
// mismas muestras al leerlo, con tablas de Huffman hechas para él. Conserva sus marcas
// (JFIF, Adobe, perfiles, comentarios). Vacío si no se pudo, si libjpeg avisa de un
// dato dañado o si sus coeficientes no caben.
std::string recodificar_en_progresivo(const std::string& jpeg);

// El mismo JPEG en menos bytes, de sus mismos coeficientes: con tablas de Huffman
// óptimas (recifrado_huffman.h) y, si se permite y sus coeficientes dicen que ganaría,
// también en progresivo (cuesta unas cinco veces más: libjpeg guarda cada coeficiente
// y pasa dos veces por cada barrido). El menor de los que ocupan menos que el dado;
// nada si ninguno. Uno que recifrar_huffman no lee (ya progresivo, aritmético) se deja.
std::optional<std::string> reempaquetar_jpeg(const std::string& jpeg, bool progresivo_permitido);
