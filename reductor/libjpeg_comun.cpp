// SPDX-License-Identifier: GPL-3.0-or-later
#include "libjpeg_comun.h"

#include "reglas_reduccion.h"

#include <cstdlib>

namespace {
// Called as libjpeg's error_exit. The cast back to ErrorJpeg works because info->err points at
// gestor, which is the first member of ErrorJpeg.
[[noreturn]] void saltar(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJpeg*>(info->err)->vuelta, 1);
}

// Nivel -1 es un aviso de datos dañados.
void contar_aviso(j_common_ptr info, int nivel)
{
    // Non-negative levels are trace messages: they are neither counted nor printed.
    if (nivel < 0)
        ++reinterpret_cast<ErrorJpeg*>(info->err)->avisos;
}

// Rounds up to a whole multiple: 11 blocks with factor 2 gives 12, and 10 stays 10. A zero
// multiple leaves the value unchanged.
size_t redondear(size_t valor, size_t multiplo)
{
    return multiplo == 0 ? valor : (valor + multiplo - 1) / multiplo * multiplo;
}
}

void preparar_error_jpeg(ErrorJpeg& error)
{
    // jpeg_std_error fills in every default, so the two overrides must come after it.
    jpeg_std_error(&error.gestor);
    error.gestor.error_exit = saltar;
    error.gestor.emit_message = contar_aviso;
}

size_t bytes_coeficientes(const jpeg_decompress_struct& info)
{
    size_t total = 0;
    for (int n = 0; n < info.num_components; ++n) {
        const jpeg_component_info& componente = info.comp_info[n];
        // libjpeg los guarda en MCU enteras.
        total += redondear(componente.width_in_blocks, static_cast<size_t>(componente.h_samp_factor))
                 * redondear(componente.height_in_blocks, static_cast<size_t>(componente.v_samp_factor))
                 * sizeof(JBLOCK);
    }
    return total;
}

void limitar_memoria_jpeg(j_common_ptr info)
{
    // info->mem exists only after jpeg_create_compress or jpeg_create_decompress.
    info->mem->max_memory_to_use = static_cast<long>(reglas_reduccion::memoria_jpeg_maxima);
}

std::string tomar_memoria_jpeg(unsigned char* memoria, unsigned long tamano, bool bien)
{
    std::string jpeg;
    // On failure the text stays empty, but the memory is freed anyway; free on null does nothing.
    if (bien && memoria != nullptr)
        jpeg.assign(reinterpret_cast<const char*>(memoria), tamano);
    // libjpeg reserva la memoria con malloc: se libera con free.
    std::free(memoria);
    return jpeg;
}
