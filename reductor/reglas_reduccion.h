// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Las cifras que deciden qué imagen se reduce y cómo, todas en un sitio.
namespace reglas_reduccion {
// Como el ajuste "ebook" de Ghostscript: lo que pasa de 1,5 × 150 ppp baja a 150 ppp.
constexpr double resolucion_objetivo = 150;
constexpr double resolucion_umbral = 225;
// La calidad JPEG que usa Ghostscript con "ebook" (su QFactor 0,76): medida en sus
// resultados, da el mismo tamaño con menos diferencia a la vista (ver bench/).
constexpr int calidad_jpeg = 62;
// Una imagen con más muestras (ancho × alto × componentes) no se toca: descomprimida
// entera no cabría en lo que puede gastar el reductor.
constexpr long long muestras_maximas = 160'000'000;
// Lo más que se deja reservar a libjpeg: las muestras de una imagen al límite y los
// coeficientes de un JPEG progresivo (dos bytes por muestra) de ese tamaño. Se mira
// con su cabecera, antes de reservar nada.
constexpr long long memoria_jpeg_maxima = 3 * muestras_maximas;
constexpr long long coeficientes_maximos = 2 * muestras_maximas;
// El recorrido del contenido no baja más de estos niveles de formularios, ni recorre
// más de estos pares distintos (formulario, escala): pasado eso no se sabe el tamaño
// mayor de cada imagen y no se toca ninguna.
constexpr int profundidad_maxima = 64;
constexpr int visitas_maximas = 20'000;
// Todo el recorrido de un archivo, con cada visita de cada formulario, no analiza más
// de estos bytes de contenido ni de estos operadores: un formulario grande dibujado a
// muchas escalas se analizaría de nuevo en cada una. Un PDF de oficina no se acerca.
constexpr std::size_t bytes_analizados_maximos = std::size_t{256} * 1024 * 1024;
constexpr long long operadores_maximos = 20'000'000;
}
