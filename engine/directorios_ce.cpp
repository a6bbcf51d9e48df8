// SPDX-License-Identifier: GPL-3.0-or-later
#include "directorios_ce.h"

#include "numerico.h"
#include "recorrido.h"
#include "rutas.h"
#include "rutas_fs.h"

void crear_directorios_ce_faltantes(const QString& dir_destino, const QString& separador,
                                    OperacionesTrabajo& operaciones)
{
    operaciones.escribir_consola(QStringLiteral("Creando directorios CE faltantes..."));
    // A folder is skipped when es_numerico rejects the last element of its name or when it already
    // lists a "CE" subfolder. For example, a folder ending in "2023" gets one, while one ending in
    // "Actas" does not.
    const auto visitar = [&](const CarpetaRecorrida& carpeta) {
        if (!es_numerico(obtener_ultimo_elemento(carpeta.nombre_dir, separador))
            || carpeta.subcarpetas.contains(QStringLiteral("CE")))
            return true;
        operaciones.escribir_consola(QStringLiteral("Creo directorio CE en ") + carpeta.nombre_dir + QLatin1Char('.'));
        const QString ruta_ce = unir_ruta(carpeta.nombre_dir, QStringLiteral("CE"), separador);
        // Un archivo llamado "CE" impide la carpeta: se avisa y se sigue.
        if (!crear_carpeta(ruta_ce))
            operaciones.escribir_consola_error(QStringLiteral("Error: no se pudo crear la carpeta ") + ruta_ce
                                      + QLatin1Char('.'));
        // The visitor returns true on every path, whether it skipped, created or failed.
        return true;
    };
    recorrer_arbol(dir_destino, separador, {visitar, {}});
    operaciones.escribir_consola(QStringLiteral("Creación de directorios CE faltantes terminada."));
}
