// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "muestras.h"

#include <optional>
#include <string>

// JPEG con libjpeg-turbo, en memoria.

// Las muestras leídas de una imagen y, si era un JPEG, si traía la marca de Adobe
// (APP14), que algunos lectores miran para saber cómo leer un CMYK.
struct MuestrasLeidas {
    Muestras muestras;
    bool marca_adobe = false;
};

// Descomprime un JPEG de 1, 3 o 4 componentes a 1/denominador de su tamaño (1, 2, 4 u
// 8): libjpeg-turbo lo reduce al leerlo, sin pasar por el tamaño entero. Antes de
// reservar nada mira en su cabecera que es del ancho, el alto y los componentes
// esperados y que sus coeficientes caben; nada si no, o si libjpeg avisa de un solo
// dato dañado. Un CMYK sale tal cual está guardado, invertido o no: su /Decode sigue.
std::optional<MuestrasLeidas> descomprimir_jpeg(const unsigned char* datos, size_t tamano, int ancho, int alto,
                                           int componentes, int denominador);

// El denominador mayor de los que admite descomprimir_jpeg con el que la imagen
// descomprimida sigue teniendo al menos el ancho y el alto pedidos.
int denominador_jpeg(int ancho, int alto, int ancho_minimo, int alto_minimo);

struct OpcionesJpeg {
    int calidad = 75;
    bool marca_adobe = false;  // solo en CMYK: la lleva si la llevaba el original
    bool progresivo = false;   // se permite, y se usa si ocupa menos
};

// El JPEG de unas muestras de gris, color o CMYK, con tablas de Huffman óptimas;
// vacío si libjpeg falla.
std::string comprimir_jpeg(const Muestras& muestras, const OpcionesJpeg& opciones);
