// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <string>
#include <vector>

// Una matriz con un número infinito o que no es un número no mide nada.
bool es_finita(const QPDFMatrix& m);

// La matriz con la que empieza el contenido de una página: con /UserUnit, una unidad
// de la página mide más de 1/72 de pulgada.
QPDFMatrix matriz_de_pagina(QPDFPageObjectHelper& pagina);

// La matriz de lo que dibuja un contenido mientras se analiza: q la guarda, Q la
// recupera y cm la multiplica.
class MatrizContenido {
public:
    explicit MatrizContenido(const QPDFMatrix& inicial) : actual_(inicial) {}

    // Falso si el operador no es q, Q ni cm; un cm sin sus seis números no cambia nada.
    bool aplicar(const std::string& operador, std::vector<QPDFObjectHandle>& operandos);
    const QPDFMatrix& actual() const { return actual_; }

private:
    QPDFMatrix actual_;
    std::vector<QPDFMatrix> pila_;
};
