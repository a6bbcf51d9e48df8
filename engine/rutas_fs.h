#pragma once

#include <QString>
#include <filesystem>

// Paso entre el texto de una ruta y la ruta nativa del sistema de archivos,
// sin tocar el texto (ni normalizar ni hacer absoluto).
std::filesystem::path a_ruta_nativa(const QString& ruta);
QString desde_nombre_nativo(const std::filesystem::path& nombre);

// Crea la carpeta con las que le falten; verdadero si al final hay una carpeta ahí
// (una que ya existía sirve; un archivo con ese nombre, no).
bool crear_carpeta(const QString& ruta);
