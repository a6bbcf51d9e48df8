// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// Lo que usa un lector para dibujar una página, resumido: si dos páginas dan lo mismo,
// se ven igual sin dibujarlas.
struct HuellaPagina {
    // Todo lo que dibuja la página salvo las imágenes, que solo dejan una marca: su
    // diccionario y sus datos pueden cambiar sin que cambie esta huella.
    QByteArray dibujo;
    // Cada imagen que alcanza la página, con su diccionario y sus datos, en el orden en
    // que se encuentran.
    std::vector<QByteArray> imagenes;
};

// Lo que se sabe de una página del resultado sin mirarla.
struct PaginaIgual {
    bool mismas_palabras = false;  // se dibuja igual salvo, quizá, sus imágenes
    bool mismo_dibujo = false;     // y además cada imagen es la misma, byte a byte
};

// Página a página; vacío si falta la huella de un lado o no tienen las mismas páginas.
std::vector<PaginaIgual> paginas_iguales(const std::optional<std::vector<HuellaPagina>>& original,
                                         const std::optional<std::vector<HuellaPagina>>& resultado);
