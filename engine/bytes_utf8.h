// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// Un nombre de archivo que es una cadena de bytes cualquiera, como texto y de vuelta.
// Los bytes que no forman UTF-8 válido viajan en el texto como sustitutos sueltos
// U+DC80..U+DCFF y vuelven a ser el mismo byte: dos nombres distintos nunca se confunden.
QString decodificar_bytes(const std::string& bytes);
std::string codificar_bytes(const QString& texto);
