// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "muestras.h"

#include <optional>
#include <string>

// JPEG con libjpeg-turbo, en memoria.

// Descomprime un JPEG de 1 o 3 componentes a 1/denominador de su tamaño (1, 2, 4 u 8):
// libjpeg-turbo lo reduce al leerlo, sin pasar por el tamaño entero. Nada si no es de
// esos componentes o si libjpeg avisa de un solo dato dañado.
std::optional<Muestras> descomprimir_jpeg(const unsigned char* datos, size_t tamano, int componentes, int denominador);

// El denominador mayor de los que admite descomprimir_jpeg con el que la imagen
// descomprimida sigue teniendo al menos el ancho y el alto pedidos.
int denominador_jpeg(int ancho, int alto, int ancho_minimo, int alto_minimo);

// El JPEG de unas muestras de gris o de color; vacío si libjpeg falla.
std::string comprimir_jpeg(const Muestras& muestras, int calidad);
