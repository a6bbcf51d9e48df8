// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Verdadero si en algún punto del archivo aparece el nombre /DCT (el de /DCTDecode
// también empieza así), o si no se pudo leer: entonces se mira con libqpdf. Falso solo
// si sus bytes no lo nombran en ninguna parte. La ruta va en UTF-8, como para libqpdf.
bool nombra_dct(const std::string& ruta);
