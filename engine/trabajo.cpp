// SPDX-License-Identifier: GPL-3.0-or-later
#include "trabajo.h"

#include "directorios_ce.h"
#include "recorrido.h"
#include "reglas_origen.h"

std::optional<ResultadoReduccion> ejecutar_trabajo(const QString& ruta_elegida, const PerfilPlataforma& perfil,
                                                   OperacionesTrabajo& operaciones, Cancelacion& cancelacion,
                                                   const LimiteProceso& limite)
{
    // A rejected path is reported through mostrar_error by the callback, and the job then returns
    // nothing.
    const auto dir_origen = obtener_directorio_origen(
        ruta_elegida, [&operaciones](const QString& mensaje) { operaciones.mostrar_error(mensaje); });
    if (!dir_origen)
        return std::nullopt;
    return ejecutar_trabajo_sobre_origen(*dir_origen, perfil, operaciones, cancelacion, limite);
}

std::optional<ResultadoReduccion> ejecutar_trabajo_sobre_origen(const QString& dir_origen,
                                                                const PerfilPlataforma& perfil,
                                                                OperacionesTrabajo& operaciones,
                                                                Cancelacion& cancelacion,
                                                                const LimiteProceso& limite)
{
    // The PDF count and the destination name are both worked out from the source folder before
    // reducing, and both are passed to reducir_archivos_pdf.
    const int contador = contar_archivos_pdf(dir_origen);
    const QString dir_destino = obtener_directorio_destino(dir_origen);
    auto resultado = reducir_archivos_pdf(dir_destino, dir_origen, contador, perfil, operaciones, cancelacion, limite);
    // CE folders are added only after a reduction that ran to the end. A null result, a
    // cancellation or a full disk skips them, and the result is returned unchanged either way.
    if (resultado && !resultado->cancelado && !resultado->sin_espacio)
        crear_directorios_ce_faltantes(dir_destino, perfil.separador, operaciones);
    return resultado;
}
