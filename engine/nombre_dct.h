// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Verdadero si en algún punto del archivo aparece el nombre /DCT (el de /DCTDecode
// también empieza así), o si no se pudo leer. Un resultado de Ghostscript que no lo
// nombra no lleva JPEG: el diccionario de un flujo nunca va dentro de otro flujo
// comprimido, y Ghostscript escribe el nombre tal cual. Un nombre con #xx o tras una
// referencia solo haría perder lo que el paso sin pérdida ganaría.
bool nombra_dct(const QString& ruta);
