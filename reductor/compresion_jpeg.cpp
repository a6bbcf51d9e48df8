// SPDX-License-Identifier: GPL-3.0-or-later
#include "compresion_jpeg.h"

#include "libjpeg_comun.h"
#include "reempaquetado_jpeg.h"
#include "reglas_reduccion.h"


namespace {
J_COLOR_SPACE espacio_de(int componentes)
{
    // Any count other than 1 or 3 maps to CMYK.
    return componentes == 1 ? JCS_GRAYSCALE : componentes == 3 ? JCS_RGB : JCS_CMYK;
}

// Lo que la cabecera dice que costará leerlo, antes de reservar nada: otro tamaño que
// el del diccionario no se lee, y de uno progresivo libjpeg guarda cada coeficiente.
bool cabecera_aceptable(jpeg_decompress_struct& info, int ancho, int alto, int componentes)
{
    // Width, height and component count must match the dictionary exactly; a JPEG of another size
    // is refused, never scaled to fit.
    if (info.num_components != componentes || info.image_width != static_cast<JDIMENSION>(ancho)
        || info.image_height != static_cast<JDIMENSION>(alto))
        return false;
    // Single-scan JPEGs pass. A progressive one passes only if bytes_coeficientes stays within
    // coeficientes_maximos.
    return !jpeg_has_multiple_scans(&info)
           || bytes_coeficientes(info) <= static_cast<size_t>(reglas_reduccion::coeficientes_maximos);
}

// Lee en salida (reservada aquí, al saber el tamaño) las filas del JPEG. Verdadero si
// todo fue bien.
bool leer(const unsigned char* datos, size_t tamano, int ancho, int alto, int componentes, int denominador,
          MuestrasLeidas& salida)
{
    jpeg_decompress_struct info;
    ErrorJpeg error;
    preparar_error_jpeg(error);
    info.err = &error.gestor;
    // Once setjmp is armed, an error from any later libjpeg call jumps back here, destroys the
    // struct and makes leer return false.
    if (setjmp(error.vuelta)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    limitar_memoria_jpeg(reinterpret_cast<j_common_ptr>(&info));
    jpeg_mem_src(&info, datos, static_cast<unsigned long>(tamano));
    jpeg_read_header(&info, TRUE);
    if (!cabecera_aceptable(info, ancho, alto, componentes)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Kept so that a CMYK result can carry the marker again when it is written.
    salida.marca_adobe = info.saw_Adobe_marker;
    info.out_color_space = espacio_de(componentes);
    info.scale_num = 1;
    // A denominator of 2, 4 or 8 makes libjpeg decode straight to that fraction. output_width and
    // output_height are only set by jpeg_start_decompress, rounded up, so the buffer is sized
    // after it. Example: 1000x750 at 8 gives 125x94.
    info.scale_denom = static_cast<unsigned int>(denominador);
    jpeg_start_decompress(&info);
    Muestras& muestras = salida.muestras;
    muestras.ancho = static_cast<int>(info.output_width);
    muestras.alto = static_cast<int>(info.output_height);
    muestras.componentes = componentes;
    muestras.datos = std::make_shared<Buffer>(muestras.tamano());
    unsigned char* fila = muestras.datos->getBuffer();
    while (info.output_scanline < info.output_height) {
        // Each scanline goes to its own row offset, one row per call, top to bottom.
        JSAMPROW filas[1] = {fila + info.output_scanline * muestras.bytes_por_fila()};
        jpeg_read_scanlines(&info, filas, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // A warning fails the read even though every row was filled.
    return error.avisos == 0;
}

bool escribir(const Muestras& muestras, const OpcionesJpeg& opciones, unsigned char*& memoria, unsigned long& tamano)
{
    jpeg_compress_struct info;
    ErrorJpeg error;
    preparar_error_jpeg(error);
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
    info.in_color_space = espacio_de(muestras.componentes);
    jpeg_set_defaults(&info);
    // TRUE keeps every quantisation value within the 8-bit baseline range.
    jpeg_set_quality(&info, opciones.calidad, TRUE);
    // Las mismas muestras en menos bytes: tablas de Huffman hechas para esta imagen.
    info.optimize_coding = TRUE;
    // Un PDF no lee la cabecera JFIF: su resolución y su versión sobran.
    info.write_JFIF_header = FALSE;
    // Only CMYK output decides the Adobe marker here; for gray and RGB the defaults from
    // jpeg_set_defaults stand.
    if (muestras.componentes == 4)
        info.write_Adobe_marker = opciones.marca_adobe ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    const unsigned char* datos = muestras.datos->getBuffer();
    while (info.next_scanline < info.image_height) {
        JSAMPROW filas[1] = {const_cast<unsigned char*>(datos + info.next_scanline * muestras.bytes_por_fila())};
        jpeg_write_scanlines(&info, filas, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Warnings do not fail a write: only a jump through setjmp returns false.
    return true;
}
}

std::optional<MuestrasLeidas> descomprimir_jpeg(const unsigned char* datos, size_t tamano, int ancho, int alto,
                                           int componentes, int denominador)
{
    MuestrasLeidas salida;
    // All the checks and the reading happen in leer, and any refusal there gives an empty result.
    if (!leer(datos, tamano, ancho, alto, componentes, denominador, salida))
        return std::nullopt;
    return salida;
}

int denominador_jpeg(int ancho, int alto, int ancho_minimo, int alto_minimo)
{
    // Tries the largest reduction first; the decoded side is the side divided by d, rounded up.
    // Example: 1000x800 with a minimum of 300x300 gives 125 at 8 and 250 at 4, so 2 is chosen
    // (500x400). If even 2 falls short, 1 keeps the full size.
    for (int denominador : {8, 4, 2})
        if ((ancho + denominador - 1) / denominador >= ancho_minimo && (alto + denominador - 1) / denominador >= alto_minimo)
            return denominador;
    return 1;
}

std::string comprimir_jpeg(const Muestras& muestras, const OpcionesJpeg& opciones)
{
    unsigned char* memoria = nullptr;
    unsigned long tamano = 0;
    const bool bien = escribir(muestras, opciones, memoria, tamano);
    // The libjpeg buffer and the success flag go to tomar_memoria_jpeg together; an empty string
    // means the write failed, and it is returned as is.
    const std::string jpeg = tomar_memoria_jpeg(memoria, tamano, bien);
    if (jpeg.empty() || !opciones.progresivo)
        return jpeg;
    // Los mismos coeficientes en progresivo suelen ocupar menos; si no, se queda el otro.
    const std::string progresivo = recodificar_en_progresivo(jpeg);
    // The progressive version wins only if it is non-empty and strictly smaller. On a tie or a
    // failed recoding, the single-scan JPEG is kept.
    return !progresivo.empty() && progresivo.size() < jpeg.size() ? progresivo : jpeg;
}
