// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Cuánto se descomprime, como mucho, de cada flujo de un PDF ajeno: unos pocos KB bajo
// dos /FlateDecode pueden dar gigabytes. Ningún PDF de oficina llega a estas cifras; el
// que pasa de una se deja como está, con su motivo.
namespace topes_lectura {
constexpr std::size_t mib = 1024 * 1024;
// El contenido de una página (todos sus flujos juntos) o de un formulario, que se
// analiza entero en memoria.
constexpr std::size_t contenido = 128 * mib;
// Cada flujo de un resultado en la lectura entera (como qpdf --check), que lo guarda
// descomprimido mientras lo escribe a ninguna parte.
constexpr std::size_t flujo_entero = 512 * mib;
// Un archivo adjunto, que solo se resume en su huella mientras se lee: no ocupa
// memoria, pero descomprimir y resumir 1 GB ya lleva más de 10 s.
constexpr std::size_t adjunto = 256 * mib;
// Los metadatos XMP, de los que solo se busca la identificación PDF/A o PDF/UA.
constexpr std::size_t metadatos = 16 * mib;
}

// El recorrido de las imágenes que dibujan las páginas: todo el archivo, con cada
// formulario, no analiza más de estos bytes ni de estos operadores, ni baja más de estos
// niveles de formularios. Un PDF de oficina no se acerca; pasado eso no se sabe.
namespace topes_recorrido {
constexpr std::size_t bytes = 256 * topes_lectura::mib;
constexpr long long operadores = 20'000'000;
constexpr int profundidad = 64;
// Las veces que se anota cada imagen dibujada, con su tamaño y su sitio, para comparar
// su resolución: unos 100 bytes cada una. Un formulario dibujado muchas veces las
// multiplica; pasado el tope solo se comparan cuántas son y lo que cubren.
constexpr std::size_t usos = 200'000;
}

// Las huellas de las páginas (ver huellas_paginas.h): en todo el archivo, cuántos
// objetos se visitan y cuántos bytes de flujos se resumen, y cuántos objetos se anidan
// uno dentro de otro. Un PDF de oficina de 500 páginas no llega a la centésima parte.
namespace topes_huellas {
constexpr long long visitas = 20'000'000;
constexpr std::size_t bytes = 1024 * topes_lectura::mib;
constexpr int profundidad = 256;
}
