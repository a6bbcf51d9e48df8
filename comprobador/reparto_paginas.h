// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Lo que un hilo hizo con una página.
enum class HechoPagina {
    vale,       // hecha
    falla,      // hecha, y las de detrás ya no hacen falta
    no_la_lee,  // este hilo no puede con ella (no es el que llama): la hará el que llama
};

// Las páginas 0 … paginas − 1, repartidas en orden entre hilos: el que llama es el hilo
// 0 y, si hilos pasa de 1, se crean los demás, del 1 en adelante. trabajo(hilo, página)
// no corre nunca a la vez para el mismo hilo, que puede guardar lo suyo (sus documentos).
// Tras una página que falla no se empieza ninguna de detrás, y las de delante se hacen
// todas: lo hecho hasta la primera que falla es lo mismo que en un solo hilo. Una
// excepción en cualquier hilo para a los demás y sale de aquí, en el que llama.
// Devuelve la primera página que falla, o paginas.
int repartir_paginas(int paginas, int hilos, const std::function<HechoPagina(int hilo, int pagina)>& trabajo);
