#pragma once

#include <QString>

// Al menos un carácter y todos numéricos según Unicode (tipo decimal, dígito o numérico).
bool es_numerico(const QString& texto);
