// SPDX-License-Identifier: GPL-3.0-or-later
#include "huffman_optimo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
using Cuentas = std::array<long, 257>;

// El orden en zigzag de los coeficientes de un bloque (libjpeg no lo publica en su API).
constexpr std::array<int, DCTSIZE2> zigzag{
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

struct Recuento {
    std::array<Cuentas, NUM_HUFF_TBLS> dc{};
    std::array<Cuentas, NUM_HUFF_TBLS> ac{};
    bool cabe = true;
};

// Los bits de la magnitud: la categoría con que se cifra cada valor.
int bits_de(int valor)
{
    return std::bit_width(static_cast<unsigned int>(std::abs(valor)));
}

// Un bit por coeficiente distinto de cero, en el orden en que están guardados.
std::uint64_t distintos_de_cero(const JCOEF* bloque)
{
#ifdef __SSE2__
    static_assert(sizeof(JCOEF) == 2);
    const __m128i cero = _mm_setzero_si128();
    std::uint64_t mascara = 0;
    for (int n = 0; n < 4; ++n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bloque + 16 * n));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bloque + 16 * n + 8));
        const __m128i iguales = _mm_packs_epi16(_mm_cmpeq_epi16(a, cero), _mm_cmpeq_epi16(b, cero));
        mascara |= static_cast<std::uint64_t>(~_mm_movemask_epi8(iguales) & 0xFFFF) << (16 * n);
    }
    return mascara;
#else
    std::uint64_t mascara = 0;
    for (int k = 0; k < DCTSIZE2; ++k)
        mascara |= static_cast<std::uint64_t>(bloque[k] != 0) << k;
    return mascara;
#endif
}

// Para cada byte de la máscara en orden guardado, sus bits ya en orden de zigzag.
constexpr std::array<std::array<std::uint64_t, 256>, 8> tablas_zigzag()
{
    std::array<int, DCTSIZE2> posicion{};
    for (int k = 0; k < DCTSIZE2; ++k)
        posicion[static_cast<size_t>(zigzag[static_cast<size_t>(k)])] = k;
    std::array<std::array<std::uint64_t, 256>, 8> tablas{};
    for (size_t byte = 0; byte < 8; ++byte)
        for (size_t valor = 0; valor < 256; ++valor)
            for (size_t bit = 0; bit < 8; ++bit)
                if ((valor >> bit) & 1)
                    tablas[byte][valor] |= std::uint64_t{1} << posicion[byte * 8 + bit];
    return tablas;
}

constexpr auto por_byte = tablas_zigzag();

std::uint64_t en_zigzag(std::uint64_t mascara)
{
    std::uint64_t resultado = 0;
    for (size_t byte = 0; byte < 8; ++byte)
        resultado |= por_byte[byte][(mascara >> (8 * byte)) & 0xFF];
    return resultado;
}

// Un bloque, como lo cifra el barrido secuencial: la diferencia del DC con el anterior
// de su componente y los AC en zigzag, en rachas de ceros.
void contar_bloque(const JCOEF* bloque, int& dc_anterior, Cuentas& dc, Cuentas& ac, Recuento& recuento)
{
    const int diferencia = bloque[0] - dc_anterior;
    dc_anterior = bloque[0];
    const int bits_dc = bits_de(diferencia);
    // Con 8 bits por muestra: hasta 11 bits el DC y 10 los AC.
    if (bits_dc > 11)
        recuento.cabe = false;
    ++dc[static_cast<size_t>(bits_dc)];
    // Los AC distintos de cero, un bit cada uno en orden de zigzag: sin recorrer los ceros.
    std::uint64_t distintos = en_zigzag(distintos_de_cero(bloque)) & ~std::uint64_t{1};
    int anterior = 0;
    while (distintos != 0) {
        const int k = std::countr_zero(distintos);
        distintos &= distintos - 1;
        int ceros = k - anterior - 1;
        anterior = k;
        for (; ceros > 15; ceros -= 16)
            ++ac[0xF0];
        const int bits = bits_de(bloque[zigzag[static_cast<size_t>(k)]]);
        if (bits > 10)
            recuento.cabe = false;
        ++ac[static_cast<size_t>((ceros << 4) + bits)];
    }
    if (anterior < DCTSIZE2 - 1)
        ++ac[0];
}

// Los bloques de relleno que jpeg_write_coefficients añade en los bordes: sin AC y con
// el DC del bloque anterior, es decir, diferencia cero y fin de bloque.
void contar_relleno(int bloques, Cuentas& dc, Cuentas& ac)
{
    dc[0] += bloques;
    ac[0] += bloques;
}

// Un solo componente: un barrido no entrelazado, bloque a bloque en orden de filas.
void contar_no_entrelazado(jpeg_decompress_struct& origen, jvirt_barray_ptr coeficientes,
                           const jpeg_component_info& componente, int tabla_dc, int tabla_ac, Recuento& recuento)
{
    int dc_anterior = 0;
    for (JDIMENSION fila = 0; fila < componente.height_in_blocks; ++fila) {
        JBLOCKARRAY bloques = (*origen.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&origen), coeficientes,
                                                                fila, 1, FALSE);
        for (JDIMENSION columna = 0; columna < componente.width_in_blocks; ++columna)
            contar_bloque(bloques[0][columna], dc_anterior, recuento.dc[tabla_dc], recuento.ac[tabla_ac], recuento);
    }
}

// Varios: entrelazados, cada MCU con sus bloques de cada componente, fila a fila.
void contar_entrelazado(jpeg_decompress_struct& origen, jvirt_barray_ptr* coeficientes, jpeg_compress_struct& destino,
                        Recuento& recuento)
{
    int h_maximo = 1;
    int v_maximo = 1;
    for (int c = 0; c < origen.num_components; ++c) {
        h_maximo = std::max(h_maximo, origen.comp_info[c].h_samp_factor);
        v_maximo = std::max(v_maximo, origen.comp_info[c].v_samp_factor);
    }
    const JDIMENSION mcu_por_fila = (origen.image_width + h_maximo * DCTSIZE - 1) / (h_maximo * DCTSIZE);
    const JDIMENSION filas_mcu = (origen.image_height + v_maximo * DCTSIZE - 1) / (v_maximo * DCTSIZE);
    std::array<int, MAX_COMPONENTS> dc_anterior{};
    std::array<JBLOCKARRAY, MAX_COMPONENTS> bloques{};
    for (JDIMENSION fila_mcu = 0; fila_mcu < filas_mcu; ++fila_mcu) {
        for (int c = 0; c < origen.num_components; ++c) {
            const int v = origen.comp_info[c].v_samp_factor;
            bloques[static_cast<size_t>(c)] = (*origen.mem->access_virt_barray)(
                reinterpret_cast<j_common_ptr>(&origen), coeficientes[c], fila_mcu * static_cast<JDIMENSION>(v),
                static_cast<JDIMENSION>(v), FALSE);
        }
        for (JDIMENSION mcu = 0; mcu < mcu_por_fila; ++mcu)
            for (int c = 0; c < origen.num_components; ++c) {
                const jpeg_component_info& componente = origen.comp_info[c];
                Cuentas& dc = recuento.dc[static_cast<size_t>(destino.comp_info[c].dc_tbl_no)];
                Cuentas& ac = recuento.ac[static_cast<size_t>(destino.comp_info[c].ac_tbl_no)];
                const int h = componente.h_samp_factor;
                const int v = componente.v_samp_factor;
                for (int y = 0; y < v; ++y) {
                    const JDIMENSION fila = fila_mcu * static_cast<JDIMENSION>(v) + static_cast<JDIMENSION>(y);
                    int reales = 0;
                    if (fila < componente.height_in_blocks)
                        for (int x = 0; x < h; ++x) {
                            const JDIMENSION columna = mcu * static_cast<JDIMENSION>(h) + static_cast<JDIMENSION>(x);
                            if (columna >= componente.width_in_blocks)
                                break;
                            contar_bloque(bloques[static_cast<size_t>(c)][y][columna], dc_anterior[static_cast<size_t>(c)],
                                          dc, ac, recuento);
                            ++reales;
                        }
                    contar_relleno(h - reales, dc, ac);
                }
            }
    }
}

// La tabla óptima de unas cuentas, con códigos de 16 bits como mucho y sin el código
// de solo unos, como en el anexo K.2 de la norma (y como libjpeg, desempates incluidos).
void hacer_tabla(Cuentas cuentas, JHUFF_TBL& tabla)
{
    std::array<int, 257> largo{};
    std::array<int, 257> siguiente;
    siguiente.fill(-1);
    // Un símbolo de más, con cuenta 1, reserva el código de solo unos.
    cuentas[256] = 1;
    for (;;) {
        int c1 = -1;
        long menor = 1000000000L;
        for (int i = 0; i <= 256; ++i)
            if (cuentas[static_cast<size_t>(i)] != 0 && cuentas[static_cast<size_t>(i)] <= menor) {
                menor = cuentas[static_cast<size_t>(i)];
                c1 = i;
            }
        int c2 = -1;
        menor = 1000000000L;
        for (int i = 0; i <= 256; ++i)
            if (cuentas[static_cast<size_t>(i)] != 0 && cuentas[static_cast<size_t>(i)] <= menor && i != c1) {
                menor = cuentas[static_cast<size_t>(i)];
                c2 = i;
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
        siguiente[static_cast<size_t>(c1)] = c2;
        ++largo[static_cast<size_t>(c2)];
        while (siguiente[static_cast<size_t>(c2)] >= 0) {
            c2 = siguiente[static_cast<size_t>(c2)];
            ++largo[static_cast<size_t>(c2)];
        }
    }
    // Con 257 símbolos ningún código pasa de 256 bits... ni de 32 con estas cuentas.
    std::array<int, 258> por_largo{};
    for (int i = 0; i <= 256; ++i)
        if (largo[static_cast<size_t>(i)] != 0)
            ++por_largo[static_cast<size_t>(largo[static_cast<size_t>(i)])];
    for (int i = 257; i > 16; --i)
        while (por_largo[static_cast<size_t>(i)] > 0) {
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
    // Fuera el símbolo reservado: es el de código más largo.
    --por_largo[static_cast<size_t>(mayor)];
    std::memset(tabla.bits, 0, sizeof(tabla.bits));
    for (int i = 1; i <= 16; ++i)
        tabla.bits[i] = static_cast<UINT8>(por_largo[static_cast<size_t>(i)]);
    int p = 0;
    for (int l = 1; l <= 256; ++l)
        for (int s = 0; s <= 255; ++s)
            if (largo[static_cast<size_t>(s)] == l)
                tabla.huffval[p++] = static_cast<UINT8>(s);
    tabla.sent_table = FALSE;
}

JHUFF_TBL* tabla_nueva(jpeg_compress_struct& destino, const Cuentas& cuentas)
{
    JHUFF_TBL* tabla = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(&destino));
    hacer_tabla(cuentas, *tabla);
    return tabla;
}
}

bool poner_tablas_optimas(jpeg_decompress_struct& origen, jvirt_barray_ptr* coeficientes, jpeg_compress_struct& destino)
{
    Recuento recuento;
    if (origen.num_components == 1)
        contar_no_entrelazado(origen, coeficientes[0], origen.comp_info[0], destino.comp_info[0].dc_tbl_no,
                              destino.comp_info[0].ac_tbl_no, recuento);
    else
        contar_entrelazado(origen, coeficientes, destino, recuento);
    if (!recuento.cabe)
        return false;
    std::array<bool, NUM_HUFF_TBLS> dc_usada{};
    std::array<bool, NUM_HUFF_TBLS> ac_usada{};
    for (int c = 0; c < destino.num_components; ++c) {
        dc_usada[static_cast<size_t>(destino.comp_info[c].dc_tbl_no)] = true;
        ac_usada[static_cast<size_t>(destino.comp_info[c].ac_tbl_no)] = true;
    }
    for (size_t n = 0; n < NUM_HUFF_TBLS; ++n) {
        if (dc_usada[n])
            destino.dc_huff_tbl_ptrs[n] = tabla_nueva(destino, recuento.dc[n]);
        if (ac_usada[n])
            destino.ac_huff_tbl_ptrs[n] = tabla_nueva(destino, recuento.ac[n]);
    }
    destino.optimize_coding = FALSE;
    return true;
}
