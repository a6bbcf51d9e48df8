// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// Cuántas veces sale cada símbolo (0-255) en lo cifrado con una tabla.
using CuentasHuffman = std::array<long, 256>;

// Una tabla de Huffman como la guarda un JPEG: cuántos códigos hay de cada largo
// (1-16) y los símbolos en ese orden.
struct TablaHuffman {
    std::array<std::uint8_t, 17> por_largo{};  // el 0 no se usa
    std::array<std::uint8_t, 256> simbolos{};
    int cuantos = 0;
};

// La tabla óptima para esas cuentas, con códigos de 16 bits como mucho y sin el código
// de solo unos, como en el anexo K.2 de la norma (y como libjpeg, desempates incluidos).
TablaHuffman tabla_optima(const CuentasHuffman& cuentas);
