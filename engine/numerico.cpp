// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerico.h"

#include <QList>

#include <unicode/uchar.h>

bool es_numerico(const QString& texto)
{
    // Empty text is not numeric, even though the loop alone would accept it.
    if (texto.isEmpty())
        return false;
    // UCS-4 makes a surrogate pair one code point for ICU; a single code point of numeric type
    // none rejects the whole string.
    for (const uint punto : texto.toUcs4()) {
        if (u_getIntPropertyValue(static_cast<UChar32>(punto), UCHAR_NUMERIC_TYPE) == U_NT_NONE)
            return false;
    }
    return true;
}
