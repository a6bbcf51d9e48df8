// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPDF;

// Alguna imagen XObject en el archivo, dibujada o no. Sin ninguna, el reductor de
// imágenes no tiene nada que reducir; el comprobador lo dice ya al examinar el original,
// y el motor no arranca el reductor para oírlo.
bool tiene_imagenes_xobject(QPDF& pdf);
