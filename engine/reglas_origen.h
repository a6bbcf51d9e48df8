// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "consola.h"

#include <QString>
#include <optional>

// Acepta la ruta elegida como carpeta de origen, o muestra la caja de error y no da nada.
std::optional<QString> obtener_directorio_origen(const QString& ruta, const LineaTexto& mostrar_error);

// La carpeta hermana: el texto del origen con "_reduced" añadido.
QString obtener_directorio_destino(const QString& dir_origen);
