// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sistema.h"

#include <QString>
#include <cstdio>
#include <filesystem>
#include <system_error>

// El paso entre el texto de una ruta y la ruta nativa (a_ruta_nativa,
// desde_nombre_nativo) cambia con el sistema: está en sistema.h.

// Verdadero si el texto se puede dar tal cual a otro programa: no lleva bytes
// sueltos ni sustitutos sin pareja.
bool es_texto_exacto(const QString& ruta);

// El texto para mostrar a una persona, siempre en una sola línea: lo que no es texto
// válido sale como "�" y cada carácter de control con su símbolo ("␊", "␉"...).
QString texto_visible(const QString& ruta);

// Abre un archivo para leer sus bytes, con su nombre exacto; nullptr si no se puede.
std::FILE* abrir_para_leer(const QString& ruta);

// Copia los bytes de un archivo en otro nuevo o vacío. El error es el del sistema
// tal cual (falta de espacio incluida), o ninguno.
std::error_code copiar_bytes(const QString& origen, const QString& destino);

// Crea la carpeta con las que le falten; verdadero si al final hay una carpeta ahí
// (una que ya existía sirve; un archivo con ese nombre, no).
bool crear_carpeta(const QString& ruta);
