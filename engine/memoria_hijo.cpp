// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria_hijo.h"

#include <algorithm>

qint64 obtener_memoria_maxima_hijo(qint64 memoria_fisica)
{
    constexpr qint64 maxima = qint64{1536} * 1024 * 1024;
    // For example, 4 GB of physical memory gives 1 GB, 16 GB gives the 1.5 GB cap, and an unknown
    // value of 0 or less gives 1.5 GB.
    return memoria_fisica > 0 ? std::min(maxima, memoria_fisica / 4) : maxima;
}
