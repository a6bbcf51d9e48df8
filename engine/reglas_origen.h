// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "consola.h"
#include "sistema.h"

#include <QString>
#include <optional>

// Acepta la ruta elegida como carpeta de origen, o muestra la caja de error y no da nada.
std::optional<QString> obtener_directorio_origen(const QString& ruta, const LineaTexto& mostrar_error);

// Cuenta las entradas cuyo nombre acaba en ".pdf" en todo el árbol, sin mirar los
// nombres que empiezan por "."; sigue enlaces a carpetas, pero cada carpeta real una vez.
int contar_archivos_pdf(const QString& dir_origen,
                        Qt::CaseSensitivity sensibilidad = obtener_sensibilidad_nombres());

// La carpeta hermana: el texto del origen con "_reduced" añadido.
QString obtener_directorio_destino(const QString& dir_origen);
