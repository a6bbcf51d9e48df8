// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cancelacion.h"
#include "operaciones.h"
#include "perfil_plataforma.h"
#include "reduccion_arbol.h"

#include <QString>
#include <optional>

// Un trabajo entero sobre la ruta elegida: comprobaciones, recuento, nombre del
// destino, reducción y carpetas CE. No da nada si la ruta se rechazó o la
// reducción no pudo empezar (ya se mostró la caja de error). Tras una parada
// (cancelación o disco lleno) no se crean carpetas CE.
std::optional<ResultadoReduccion> ejecutar_trabajo(const QString& ruta_elegida, const PerfilPlataforma& perfil,
                                                   OperacionesTrabajo& operaciones, Cancelacion& cancelacion,
                                                   const LimiteProceso& limite = {});

// Lo mismo para una carpeta de origen que ya pasó las comprobaciones.
std::optional<ResultadoReduccion> ejecutar_trabajo_sobre_origen(const QString& dir_origen,
                                                                const PerfilPlataforma& perfil,
                                                                OperacionesTrabajo& operaciones,
                                                                Cancelacion& cancelacion,
                                                                const LimiteProceso& limite = {});
