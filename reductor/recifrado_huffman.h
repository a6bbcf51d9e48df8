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
// Si se pide, deja en ac cuántos de sus coeficientes AC son distintos de cero y cuántos
// de ellos están del sexto en adelante (en zigzag: tras la primera banda de un barrido
// progresivo).
struct CoeficientesAc {
    static constexpr int primero_alto = 6;
    long long distintos_de_cero = 0;
    long long altos = 0;
};
std::optional<std::string> recifrar_huffman(const std::string& jpeg, CoeficientesAc* ac = nullptr);
