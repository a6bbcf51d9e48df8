// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cancelacion.h"
#include "ejecucion_hijo.h"
#include "operaciones.h"
#include "perfil_plataforma.h"
#include "resultado_reduccion.h"

#include <QString>
#include <optional>

// Copia el árbol de dir_origen en dir_destino pasando cada PDF por sus caminos de
// reducción (ver reduccion_archivo.h). No da nada (tras la caja de error) si
// Ghostscript, el comprobador o el reductor no se pueden lanzar, si el
// destino se solapa con el origen o si no se puede crear; entonces no se escribe
// nada. Si el disco se llena, muestra la caja de error y para.
std::optional<ResultadoReduccion> reducir_archivos_pdf(const QString& dir_destino, const QString& dir_origen,
                                                       int contador, const PerfilPlataforma& perfil,
                                                       OperacionesTrabajo& operaciones, Cancelacion& cancelacion,
                                                       const LimiteProceso& limite = {});
