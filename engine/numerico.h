// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Al menos un carácter y todos numéricos según Unicode (tipo decimal, dígito o numérico).
bool es_numerico(const QString& texto);
