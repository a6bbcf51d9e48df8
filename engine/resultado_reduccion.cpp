// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultado_reduccion.h"

#include <algorithm>

QList<ArchivoTratado> ResultadoReduccion::con_desenlace(Desenlace desenlace) const
{
    QList<ArchivoTratado> elegidos;
    // copy_if keeps the order of archivos, so the filtered list stays in the order the files were
    // handled.
    std::copy_if(archivos.cbegin(), archivos.cend(), std::back_inserter(elegidos),
                 [desenlace](const ArchivoTratado& archivo) { return archivo.desenlace == desenlace; });
    return elegidos;
}

QStringList ResultadoReduccion::rutas(Desenlace desenlace) const
{
    QStringList rutas;
    // Each path comes from con_desenlace, so the order is the same.
    for (const ArchivoTratado& archivo : con_desenlace(desenlace))
        rutas.append(archivo.ruta);
    return rutas;
}

bool ResultadoReduccion::hay(Desenlace desenlace) const
{
    // any_of stops at the first match. It gives false for an empty list.
    return std::any_of(archivos.cbegin(), archivos.cend(),
                       [desenlace](const ArchivoTratado& archivo) { return archivo.desenlace == desenlace; });
}
