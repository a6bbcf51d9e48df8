// SPDX-License-Identifier: GPL-3.0-or-later
#include "matriz_contenido.h"

#include <algorithm>
#include <cmath>

// A NaN or infinity in any one of the six entries makes the whole matrix count as not finite.
bool es_finita(const QPDFMatrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d)
           && std::isfinite(m.e) && std::isfinite(m.f);
}

bool MatrizContenido::aplicar(const std::string& operador, std::vector<QPDFObjectHandle>& operandos)
{
    if (operador == "q") {
        pila_.push_back(actual_);
    } else if (operador == "Q") {
        // A Q with nothing saved is ignored, so an unbalanced Q leaves the current matrix as it is
        // instead of failing.
        if (!pila_.empty()) {
            actual_ = pila_.back();
            pila_.pop_back();
        }
    } else if (operador == "cm") {
        // This still returns true because the operator is recognised; only the matrix stays
        // unchanged.
        if (operandos.size() != 6
            || !std::all_of(operandos.begin(), operandos.end(), [](QPDFObjectHandle& o) { return o.isNumber(); }))
            return true;
        double v[6];
        for (int n = 0; n < 6; ++n)
            v[n] = operandos[static_cast<size_t>(n)].getNumericValue();
        actual_.concat(QPDFMatrix(v[0], v[1], v[2], v[3], v[4], v[5]));
    } else {
        return false;
    }
    return true;
}

QPDFMatrix matriz_de_pagina(QPDFPageObjectHelper& pagina)
{
    QPDFObjectHandle unidad = pagina.getObjectHandle().getKey("/UserUnit");
    // A /UserUnit of 2 gives the matrix (2, 0, 0, 2, 0, 0); a missing, non-numeric, zero or
    // negative value gives scale 1.
    const double escala = unidad.isNumber() && unidad.getNumericValue() > 0 ? unidad.getNumericValue() : 1;
    return QPDFMatrix(escala, 0, 0, escala, 0, 0);
}
