// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QPDF;

// Abre un PDF con libqpdf sin dejar que un archivo muy dañado se lea sin fin: pasado
// cierto número de avisos se deja de leer. Con reparar, libqpdf intenta reconstruir
// lo que falte, como hace con un original; sin él, lo que haya que reparar es un
// fallo. La ruta va en UTF-8 (en Windows libqpdf la abre como UTF-16). Lanza una
// excepción si no se puede leer.
void abrir_pdf_acotado(QPDF& pdf, const std::string& ruta, bool reparar);
