// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Los lectores abren un PDF por su ruta: cada entrada del fuzzer se escribe en un
// archivo propio de este proceso, el mismo cada vez.
QString escribir_entrada(const std::uint8_t* datos, std::size_t tamano, const char* nombre);
