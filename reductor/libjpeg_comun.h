// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>

// libjpeg sale del programa ante un error: aquí vuelve con longjmp al punto de
// partida. Solo puede haber objetos sin destructor entre ese punto y libjpeg.
struct ErrorJpeg {
    jpeg_error_mgr gestor;
    std::jmp_buf vuelta;
    int avisos = 0;  // datos dañados: lo leído ya no es el original
};

// Deja el gestor listo para darlo a una estructura de libjpeg.
void preparar_error_jpeg(ErrorJpeg& error);

// Lo que libjpeg reserva para guardar todos los coeficientes de un JPEG, ya leída su
// cabecera: lo que gasta al leer uno progresivo o al reempaquetar cualquiera.
size_t bytes_coeficientes(const jpeg_decompress_struct& info);

// Para leer y para reempaquetar, el mismo tope: libjpeg falla en lugar de reservar más.
void limitar_memoria_jpeg(j_common_ptr info);

// Lo que escribió jpeg_mem_dest, como texto, si se escribió bien; la memoria se suelta.
std::string tomar_memoria_jpeg(unsigned char* memoria, unsigned long tamano, bool bien);
