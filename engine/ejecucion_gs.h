// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Los argumentos que siguen al programa: salida y entrada ya preparadas.
QStringList obtener_argumentos_gs(const QString& ruta_salida, const QString& ruta_entrada);
