// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aspecto_pagina.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

// Lo que ve y lo que busca quien lee, según Poppler, que no es quien reescribió el
// archivo: las palabras de cada página y cada página dibujada en gris a baja resolución.
struct UmbralesLectura {
    double palabras_distintas = 0.01;  // fracción de palabras del documento que puede cambiar
    // Diferencia máxima de una página (ver aspecto_pagina.h): lo fiel medido da hasta 0,031
    // y el menor daño, 0,053 (bench/aspecto).
    double aspecto_pagina = 0.04;
    double ppp = 60;                   // resolución a la que se dibujan
    bool cada_palabra = false;         // ninguna palabra de ninguna página puede cambiar
    bool medir_todo = false;           // dibujar aunque el texto ya no valga (para medir)
};

struct DiferenciaLectura {
    bool legible = false;          // Poppler abrió los dos
    double palabras_distintas = 0; // fracción sobre las palabras del documento
    int pagina_con_otras_palabras = 0;  // la primera cuyas palabras cambian (desde 1), o 0
    int pagina_distinta = 0;       // la primera página que cambia de aspecto (desde 1), o 0
    double aspecto_maximo = 0;     // la mayor diferencia de aspecto de una página
};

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
                                              const UmbralesLectura& umbrales);
    std::unique_ptr<Lectura> lectura_;
};

// Compara el texto de todas las páginas y, si vale, las dibuja una a una hasta la
// primera que cambia de aspecto.
DiferenciaLectura comparar_lectura(OriginalVisto& original, const QString& resultado, const UmbralesLectura& umbrales);
DiferenciaLectura comparar_lectura(const QString& origen, const QString& resultado, const UmbralesLectura& umbrales);

// Las páginas de un PDF dibujadas como las mira comparar_lectura (para medir cuánto
// cuesta dibujar); ninguna si Poppler no lo abre.
std::vector<DibujoGris> dibujar_paginas(const QString& ruta, double ppp);
