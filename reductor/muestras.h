// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/Buffer.hh>

#include <cstddef>
#include <memory>

// Las muestras de una imagen de 8 bits, fila tras fila y sin relleno.
struct Muestras {
    int ancho = 0;
    int alto = 0;
    int componentes = 0;
    std::shared_ptr<Buffer> datos;

    size_t bytes_por_fila() const { return static_cast<size_t>(ancho) * static_cast<size_t>(componentes); }
    size_t tamano() const { return bytes_por_fila() * static_cast<size_t>(alto); }
};
