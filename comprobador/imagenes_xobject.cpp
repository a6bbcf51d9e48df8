// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagenes_xobject.h"

#include <qpdf/QPDF.hh>

ImagenesXObject medir_imagenes_xobject(QPDF& pdf)
{
    ImagenesXObject imagenes;
    for (QPDFObjectHandle& objeto : pdf.getAllObjects()) {
        if (!objeto.isStream() || !objeto.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            continue;
        imagenes.alguna = true;
        // Un /Length que miente solo cambia el orden de los caminos, no lo que se acepta.
        QPDFObjectHandle largo = objeto.getDict().getKey("/Length");
        if (largo.isInteger() && largo.getIntValue() > 0)
            imagenes.bytes += largo.getIntValue();
    }
    return imagenes;
}
