// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Un JPEG secuencial con Huffman (SOF0 o SOF1, 8 bits) cifrado otra vez con tablas de
// Huffman óptimas para sus propios símbolos: los mismos barridos, los mismos reinicios,
// los mismos bits de cada coeficiente y las demás marcas tal cual; solo cambian las
// tablas y los códigos. Se lee símbolo a símbolo, sin guardar ni un coeficiente: leer
// y escribir así cuesta una parte de lo que cuesta pasar por libjpeg. Nada si no es de
// esa clase o si algo en él no cuadra (un código que no está en su tabla, datos que se
// acaban, un reinicio fuera de sitio).
std::optional<std::string> recifrar_huffman(const std::string& jpeg);
