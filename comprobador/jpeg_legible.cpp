// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_legible.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {
// libjpeg sale del programa ante un error: aquí vuelve con longjmp a quien lee.
struct ErrorLectura {
    jpeg_error_mgr gestor;
    std::jmp_buf vuelta;
};

[[noreturn]] void saltar(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorLectura*>(info->err)->vuelta, 1);
}

// Un aviso de datos dañados (nivel -1) no para a libqpdf, y tampoco aquí, sin escribirlo;
// que se acaben los datos antes de la marca del final, sí.
void parar_si_se_acaba(j_common_ptr info, int nivel)
{
    if (nivel < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        saltar(info);
}
}

bool jpeg_se_lee_entero(const unsigned char* datos, std::size_t bytes)
{
    // Sin datos, el descodificador de libqpdf no tiene nada que rechazar.
    if (bytes == 0)
        return true;
    jpeg_decompress_struct info{};
    ErrorLectura error;
    info.err = jpeg_std_error(&error.gestor);
    error.gestor.error_exit = saltar;
    error.gestor.emit_message = parar_si_se_acaba;
    // Entre setjmp y libjpeg no hay objetos con destructor: la fila la reserva libjpeg.
    if (setjmp(error.vuelta)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, datos, static_cast<unsigned long>(bytes));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.do_fancy_upsampling = FALSE;
    info.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&info);
    JSAMPARRAY fila = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, fila, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
