// SPDX-License-Identifier: GPL-3.0-or-later
#include "compresion_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {
// libjpeg sale del programa ante un error: aquí vuelve con longjmp al punto de
// partida. Solo hay objetos sin destructor entre ese punto y libjpeg.
struct ErrorJpeg {
    jpeg_error_mgr gestor;
    std::jmp_buf vuelta;
    int avisos = 0;
};

[[noreturn]] void saltar(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJpeg*>(info->err)->vuelta, 1);
}

// Nivel -1 es un aviso de datos dañados: la imagen leída ya no es la original.
void contar_aviso(j_common_ptr info, int nivel)
{
    if (nivel < 0)
        ++reinterpret_cast<ErrorJpeg*>(info->err)->avisos;
}

void preparar(ErrorJpeg& error)
{
    jpeg_std_error(&error.gestor);
    error.gestor.error_exit = saltar;
    error.gestor.emit_message = contar_aviso;
}

// Lee en destino (reservado por quien llama al saber el tamaño) las filas del JPEG.
// Verdadero si todo fue bien.
bool leer(const unsigned char* datos, size_t tamano, int componentes, int denominador, Muestras& salida)
{
    jpeg_decompress_struct info;
    ErrorJpeg error;
    preparar(error);
    info.err = &error.gestor;
    if (setjmp(error.vuelta)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, datos, static_cast<unsigned long>(tamano));
    jpeg_read_header(&info, TRUE);
    if (info.num_components != componentes) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = componentes == 1 ? JCS_GRAYSCALE : JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(denominador);
    jpeg_start_decompress(&info);
    salida.ancho = static_cast<int>(info.output_width);
    salida.alto = static_cast<int>(info.output_height);
    salida.componentes = componentes;
    salida.datos = std::make_shared<Buffer>(salida.tamano());
    unsigned char* fila = salida.datos->getBuffer();
    while (info.output_scanline < info.output_height) {
        JSAMPROW filas[1] = {fila + info.output_scanline * salida.bytes_por_fila()};
        jpeg_read_scanlines(&info, filas, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return error.avisos == 0;
}

bool escribir(const Muestras& muestras, int calidad, unsigned char*& memoria, unsigned long& tamano)
{
    jpeg_compress_struct info;
    ErrorJpeg error;
    preparar(error);
    info.err = &error.gestor;
    if (setjmp(error.vuelta)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &memoria, &tamano);
    info.image_width = static_cast<JDIMENSION>(muestras.ancho);
    info.image_height = static_cast<JDIMENSION>(muestras.alto);
    info.input_components = muestras.componentes;
    info.in_color_space = muestras.componentes == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, calidad, TRUE);
    // Un PDF no lee la cabecera JFIF: su resolución y su versión sobran.
    info.write_JFIF_header = FALSE;
    jpeg_start_compress(&info, TRUE);
    const unsigned char* datos = muestras.datos->getBuffer();
    while (info.next_scanline < info.image_height) {
        JSAMPROW filas[1] = {const_cast<unsigned char*>(datos + info.next_scanline * muestras.bytes_por_fila())};
        jpeg_write_scanlines(&info, filas, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
}

std::optional<Muestras> descomprimir_jpeg(const unsigned char* datos, size_t tamano, int componentes, int denominador)
{
    Muestras salida;
    if (!leer(datos, tamano, componentes, denominador, salida))
        return std::nullopt;
    return salida;
}

int denominador_jpeg(int ancho, int alto, int ancho_minimo, int alto_minimo)
{
    for (int denominador : {8, 4, 2})
        if ((ancho + denominador - 1) / denominador >= ancho_minimo && (alto + denominador - 1) / denominador >= alto_minimo)
            return denominador;
    return 1;
}

std::string comprimir_jpeg(const Muestras& muestras, int calidad)
{
    unsigned char* memoria = nullptr;
    unsigned long tamano = 0;
    const bool bien = escribir(muestras, calidad, memoria, tamano);
    std::string jpeg;
    if (bien)
        jpeg.assign(reinterpret_cast<const char*>(memoria), tamano);
    // libjpeg reserva la memoria con malloc: se libera con free.
    std::free(memoria);
    return jpeg;
}
