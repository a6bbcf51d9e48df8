// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagenes_xobject.h"

#include <qpdf/QPDF.hh>

bool tiene_imagenes_xobject(QPDF& pdf)
{
    for (QPDFObjectHandle& objeto : pdf.getAllObjects())
        if (objeto.isStream() && objeto.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            return true;
    return false;
}
