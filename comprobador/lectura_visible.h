// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dibujo_pagina.h"
#include "paginas_iguales.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

// Lo que ve y lo que busca quien lee, según Poppler, que no es quien reescribió el
// archivo: las palabras de cada página y cada página dibujada a baja resolución.
struct UmbralesLectura {
    double palabras_distintas = 0.01;  // fracción de palabras del documento que puede cambiar
    // Diferencia máxima de una página (ver aspecto_pagina.h): lo fiel medido da hasta 0,031
    // y el menor daño, 0,053 (bench/aspecto).
    double aspecto_pagina = 0.04;
    // La de una página que a ppp no cabe (ver dibujo_pagina.h) y se dibuja a la mitad:
    // ahí lo fiel medido da hasta 0,044 y el menor daño, salvo un espaciado, 0,054.
    double aspecto_pagina_menor = 0.05;
    // Diferencia máxima de color de una página, en unidades a*, b* de CIELAB (ver
    // color_pagina.h): lo fiel medido da hasta 0,89 en escaneos y 1,04 en la foto de una
    // copiadora o de Chromium; el menor daño, una firma azul desvaída a medias, 1,38, o
    // blanqueada, 1,29 (bench/aspecto y la carpeta de oficina).
    double color_pagina = 1.2;
    double ppp = 60;                   // resolución a la que se dibujan
    bool cada_palabra = false;         // ninguna palabra de ninguna página puede cambiar
    bool medir_todo = false;           // dibujar aunque el texto ya no valga (para medir)
    int hilos = 0;                     // los que leen y dibujan páginas a la vez; 0, los que da el equipo (en Windows, siempre 1)
};

struct DiferenciaLectura {
    bool legible = false;          // Poppler abrió los dos
    double palabras_distintas = 0; // fracción sobre las palabras de las páginas leídas
    int pagina_con_otras_palabras = 0;  // la primera cuyas palabras cambian (desde 1), o 0
    int pagina_distinta = 0;       // la primera página que cambia de aspecto (desde 1), o 0
    double aspecto_maximo = 0;     // la mayor diferencia de aspecto de una página
    int pagina_otro_color = 0;     // la primera que, con el mismo aspecto, cambia de color, o 0
    double color_maximo = 0;       // la mayor diferencia de color de una página
    int pagina_enorme = 0;         // la primera demasiado grande para dibujarla, o 0
    // Las páginas del resultado de las que se leyeron las palabras y las que se dibujaron;
    // las que se saben iguales (ver paginas_iguales.h) no, y no suman diferencia.
    int paginas_leidas = 0;
    int paginas_dibujadas = 0;
};

// El límite de aspecto de una página dibujada a ppp.
double umbral_de_aspecto(const UmbralesLectura& umbrales, double ppp);

// Lo que ve un lector del original: las palabras de cada página y cada página dibujada.
// Se lee una vez por archivo y sirve para cada resultado que se compare con él; se puede
// leer de antemano, en otro hilo, mientras otro programa escribe el resultado.
class OriginalVisto {
public:
    // Con quitar_perfil, si el original lleva un perfil de salida se lee sin él (ver
    // vista_sin_perfil.h).
    OriginalVisto(const QString& ruta, bool quitar_perfil);
    ~OriginalVisto();
    OriginalVisto(const OriginalVisto&) = delete;
    OriginalVisto& operator=(const OriginalVisto&) = delete;

    const QString& ruta() const;
    // Las palabras de todas las páginas y los dibujos a ppp mientras quepan en memoria,
    // página a página hasta acabar o hasta que parar se vuelva verdad.
    void anticipar(double ppp, const std::atomic<bool>& parar);

private:
    struct Lectura;
    friend DiferenciaLectura comparar_lectura(OriginalVisto& original, const QString& resultado,
                                              const UmbralesLectura& umbrales, const std::vector<PaginaIgual>& iguales);
    std::unique_ptr<Lectura> lectura_;
};

// Compara el texto de todas las páginas y, si vale, las dibuja hasta la primera que
// cambia de aspecto; con varios hilos, varias a la vez, y mide lo mismo que con uno. De
// la página i, si iguales la sabe con las mismas palabras, no se leen ni se cuentan; si
// la sabe con el mismo dibujo, no se dibuja.
DiferenciaLectura comparar_lectura(OriginalVisto& original, const QString& resultado, const UmbralesLectura& umbrales,
                                   const std::vector<PaginaIgual>& iguales);
DiferenciaLectura comparar_lectura(const QString& origen, const QString& resultado, const UmbralesLectura& umbrales);

// Las páginas de un PDF dibujadas como las mira comparar_lectura (para medir cuánto
// cuesta dibujar); ninguna si Poppler no lo abre.
std::vector<DibujoPagina> dibujar_paginas(const QString& ruta, double ppp);
