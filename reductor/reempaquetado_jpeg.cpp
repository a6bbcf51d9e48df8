// SPDX-License-Identifier: GPL-3.0-or-later
#include "reempaquetado_jpeg.h"

#include "libjpeg_comun.h"
#include "recifrado_huffman.h"
#include "reglas_reduccion.h"

#include <cstring>
#include <utility>

namespace {
// En progresivo se gana en las frecuencias altas: con sus barridos por bandas, los
// bloques seguidos sin nada en ellas se dicen con una sola cuenta. Una foto lisa, con
// casi todo en las primeras, pierde: del 1 al 3 % más que el secuencial óptimo con un
// 10-23 % de sus coeficientes del sexto en adelante; los escaneos y las fotos con
// grano, con un 51-78 %, ganan un 4-8 %. Probarlo cuesta cinco veces lo que recifrarlo.
bool ganaria_en_progresivo(const CoeficientesAc& ac)
{
    return ac.distintos_de_cero > 0 && 10 * ac.altos >= 4 * ac.distintos_de_cero;
}

bool empieza_por(const jpeg_saved_marker_ptr marca, const char* firma, size_t largo)
{
    return marca->data_length >= largo && std::memcmp(marca->data, firma, largo) == 0;
}

// Las marcas de la cabecera se copian tal cual, salvo las que libjpeg escribe ya por
// su cuenta con los mismos datos (JFIF y Adobe): dos serían otro archivo.
void copiar_marcas(jpeg_decompress_struct& origen, jpeg_compress_struct& destino)
{
    for (jpeg_saved_marker_ptr marca = origen.marker_list; marca != nullptr; marca = marca->next) {
        if (destino.write_JFIF_header && marca->marker == JPEG_APP0 && empieza_por(marca, "JFIF", 5))
            continue;
        if (destino.write_Adobe_marker && marca->marker == JPEG_APP0 + 14 && empieza_por(marca, "Adobe", 5))
            continue;
        jpeg_write_marker(&destino, marca->marker, marca->data, marca->data_length);
    }
}

bool transcodificar(const std::string& jpeg, unsigned char*& memoria, unsigned long& tamano)
{
    jpeg_decompress_struct origen;
    jpeg_compress_struct destino;
    ErrorJpeg error;
    preparar_error_jpeg(error);
    origen.err = &error.gestor;
    destino.err = &error.gestor;
    volatile bool con_destino = false;
    if (setjmp(error.vuelta)) {
        if (con_destino)
            jpeg_destroy_compress(&destino);
        jpeg_destroy_decompress(&origen);
        return false;
    }
    jpeg_create_decompress(&origen);
    limitar_memoria_jpeg(reinterpret_cast<j_common_ptr>(&origen));
    jpeg_mem_src(&origen, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&origen, JPEG_COM, 0xFFFF);
    for (int n = 0; n < 16; ++n)
        jpeg_save_markers(&origen, JPEG_APP0 + n, 0xFFFF);
    jpeg_read_header(&origen, TRUE);
    // Se guardan todos sus coeficientes: antes de reservarlos, lo que ocuparán.
    if (bytes_coeficientes(origen) > static_cast<size_t>(reglas_reduccion::coeficientes_maximos)) {
        jpeg_destroy_decompress(&origen);
        return false;
    }
    jvirt_barray_ptr* coeficientes = jpeg_read_coefficients(&origen);
    jpeg_create_compress(&destino);
    con_destino = true;
    jpeg_copy_critical_parameters(&origen, &destino);
    // Las mismas marcas que decían cómo leer sus colores, ni una más.
    destino.write_JFIF_header = origen.saw_JFIF_marker;
    destino.write_Adobe_marker = origen.saw_Adobe_marker;
    destino.optimize_coding = TRUE;
    jpeg_simple_progression(&destino);
    jpeg_mem_dest(&destino, &memoria, &tamano);
    jpeg_write_coefficients(&destino, coeficientes);
    copiar_marcas(origen, destino);
    jpeg_finish_compress(&destino);
    jpeg_destroy_compress(&destino);
    jpeg_finish_decompress(&origen);
    jpeg_destroy_decompress(&origen);
    return error.avisos == 0;
}
}

std::string recodificar_en_progresivo(const std::string& jpeg)
{
    unsigned char* memoria = nullptr;
    unsigned long tamano = 0;
    const bool bien = transcodificar(jpeg, memoria, tamano);
    return tomar_memoria_jpeg(memoria, tamano, bien);
}

std::optional<std::string> reempaquetar_jpeg(const std::string& jpeg, bool progresivo_permitido)
{
    CoeficientesAc ac;
    std::optional<std::string> menor = recifrar_huffman(jpeg, &ac);
    if (menor && menor->size() >= jpeg.size())
        menor.reset();
    if (progresivo_permitido && ganaria_en_progresivo(ac)) {
        std::string progresivo = recodificar_en_progresivo(jpeg);
        if (!progresivo.empty() && progresivo.size() < (menor ? menor->size() : jpeg.size()))
            menor = std::move(progresivo);
    }
    return menor;
}
