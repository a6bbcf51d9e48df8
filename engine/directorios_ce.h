// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operaciones.h"

#include <QString>

// Da una subcarpeta "CE" a cada carpeta del destino cuyo nombre es un número y no la tiene.
void crear_directorios_ce_faltantes(const QString& dir_destino, const QString& separador,
                                    OperacionesTrabajo& operaciones);
