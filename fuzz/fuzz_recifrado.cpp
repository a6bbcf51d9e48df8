// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: el recifrado de Huffman frente a libjpeg. Lo que el recifrado devuelve de
// un JPEG que libjpeg lee sin error ni aviso tiene que dar, leído por libjpeg, los
// mismos coeficientes, las mismas tablas de cuantización y el mismo tamaño.
#include "libjpeg_comun.h"
#include "recifrado_huffman.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Coeficientes {
    int ancho = 0, alto = 0, componentes = 0;
    std::vector<std::vector<JCOEF>> por_componente;
    std::vector<std::vector<UINT16>> cuantizacion;
};

// Falso si libjpeg no lo lee entero, sin error y sin aviso.
bool leer_coeficientes(const std::string& jpeg, Coeficientes& leido)
{
    jpeg_decompress_struct info;
    ErrorJpeg error;
    preparar_error_jpeg(error);
    info.err = &error.gestor;
    jpeg_create_decompress(&info);
    limitar_memoria_jpeg(reinterpret_cast<j_common_ptr>(&info));
    if (setjmp(error.vuelta)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jvirt_barray_ptr* bloques = jpeg_read_coefficients(&info);
    leido.ancho = static_cast<int>(info.image_width);
    leido.alto = static_cast<int>(info.image_height);
    leido.componentes = info.num_components;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& componente = info.comp_info[c];
        std::vector<JCOEF> valores;
        for (JDIMENSION fila = 0; fila < componente.height_in_blocks; ++fila) {
            JBLOCKARRAY linea = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), bloques[c], fila,
                                                             1, FALSE);
            for (JDIMENSION columna = 0; columna < componente.width_in_blocks; ++columna)
                valores.insert(valores.end(), linea[0][columna], linea[0][columna] + DCTSIZE2);
        }
        leido.por_componente.push_back(std::move(valores));
        const JQUANT_TBL* tabla = componente.quant_table;
        leido.cuantizacion.emplace_back(tabla->quantval, tabla->quantval + DCTSIZE2);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return error.avisos == 0;
}

bool iguales(const Coeficientes& a, const Coeficientes& b)
{
    return a.ancho == b.ancho && a.alto == b.alto && a.componentes == b.componentes
           && a.por_componente == b.por_componente && a.cuantizacion == b.cuantizacion;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    const std::string jpeg(reinterpret_cast<const char*>(datos), tamano);
    const auto recifrado = recifrar_huffman(jpeg);
    if (!recifrado)
        return 0;
    Coeficientes original, nuevo;
    if (!leer_coeficientes(jpeg, original))
        return 0;
    if (!leer_coeficientes(*recifrado, nuevo) || !iguales(original, nuevo))
        std::abort();
    return 0;
}
