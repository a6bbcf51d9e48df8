// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

// Una línea de texto hacia la consola o hacia quien la recoja (pruebas, bench).
using LineaTexto = std::function<void(const QString&)>;

void escribir_salida_estandar(const QString& linea);
void escribir_error_estandar(const QString& linea);
