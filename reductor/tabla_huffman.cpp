// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla_huffman.h"

#include <cstddef>

TablaHuffman tabla_optima(const CuentasHuffman& dadas)
{
    std::array<long, 257> cuentas{};
    for (size_t i = 0; i < 256; ++i)
        cuentas[i] = dadas[i];
    // Un símbolo de más, con cuenta 1, reserva el código de solo unos.
    cuentas[256] = 1;
    std::array<int, 257> largo{};
    std::array<int, 257> siguiente;
    siguiente.fill(-1);
    // Each pass merges the two smallest nonzero counts into c1 and stops once only one remains;
    // siguiente links every symbol of a subtree, so each merge adds one bit to all of them.
    for (;;) {
        // Los dos de menor cuenta; entre iguales, el último.
        int c1 = -1;
        int c2 = -1;
        for (int i = 0; i <= 256; ++i) {
            const long cuenta = cuentas[static_cast<size_t>(i)];
            if (cuenta == 0)
                continue;
            // Using <= makes the later index win ties: for counts A=1, B=1 and the reserved 1, c1
            // ends at 256 and c2 at B.
            if (c1 < 0 || cuenta <= cuentas[static_cast<size_t>(c1)]) {
                c2 = c1;
                c1 = i;
            } else if (c2 < 0 || cuenta <= cuentas[static_cast<size_t>(c2)]) {
                c2 = i;
            }
        }
        if (c2 < 0)
            break;
        cuentas[static_cast<size_t>(c1)] += cuentas[static_cast<size_t>(c2)];
        cuentas[static_cast<size_t>(c2)] = 0;
        ++largo[static_cast<size_t>(c1)];
        while (siguiente[static_cast<size_t>(c1)] >= 0) {
            c1 = siguiente[static_cast<size_t>(c1)];
            ++largo[static_cast<size_t>(c1)];
        }
        // c2's chain is appended after the end of c1's, and c2's count was zeroed above, so later
        // passes skip it.
        siguiente[static_cast<size_t>(c1)] = c2;
        ++largo[static_cast<size_t>(c2)];
        while (siguiente[static_cast<size_t>(c2)] >= 0) {
            c2 = siguiente[static_cast<size_t>(c2)];
            ++largo[static_cast<size_t>(c2)];
        }
    }
    std::array<int, 258> por_largo{};
    for (int i = 0; i <= 256; ++i)
        if (largo[static_cast<size_t>(i)] != 0)
            ++por_largo[static_cast<size_t>(largo[static_cast<size_t>(i)])];
    // Los de más de 16 bits se acortan: dos hojas bajan y una sube.
    for (int i = 257; i > 16; --i)
        while (por_largo[static_cast<size_t>(i)] > 0) {
            // j is the longest length below i-1 that still has codes; two codes at i are removed,
            // one appears at i-1, and one at j splits into two at j+1, so the total code space is
            // kept.
            int j = i - 2;
            while (por_largo[static_cast<size_t>(j)] == 0)
                --j;
            por_largo[static_cast<size_t>(i)] -= 2;
            ++por_largo[static_cast<size_t>(i - 1)];
            por_largo[static_cast<size_t>(j + 1)] += 2;
            --por_largo[static_cast<size_t>(j)];
        }
    int mayor = 16;
    while (por_largo[static_cast<size_t>(mayor)] == 0)
        --mayor;
    // Fuera el símbolo reservado: es uno de los de código más largo.
    --por_largo[static_cast<size_t>(mayor)];
    TablaHuffman tabla;
    for (size_t l = 1; l <= 16; ++l)
        tabla.por_largo[l] = static_cast<std::uint8_t>(por_largo[l]);
    // Symbols are listed by their untruncated length, then by number; s stops at 255, so the
    // reserved symbol never enters the table.
    for (int l = 1; l <= 256; ++l)
        for (int s = 0; s <= 255; ++s)
            if (largo[static_cast<size_t>(s)] == l)
                tabla.simbolos[static_cast<size_t>(tabla.cuantos++)] = static_cast<std::uint8_t>(s);
    return tabla;
}
