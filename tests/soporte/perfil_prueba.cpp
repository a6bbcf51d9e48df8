// SPDX-License-Identifier: GPL-3.0-or-later
#include "perfil_prueba.h"

#include "rutas.h"

#include <QCoreApplication>

PerfilPlataforma obtener_perfil_prueba()
{
    // Both branches keep the test binary's own folder as the program folder.
    ProgramasDelPerfil programas{.carpeta_programa = QCoreApplication::applicationDirPath()};
    if (obtener_reglas_windows()) {
        programas.ghostscript_bajo_el_programa = true;
    } else {
        // On other systems the checker and the reducer are the paths fixed at build time.
        programas.comprobador = QStringLiteral(QUELMAR_COMPROBADOR);
        programas.reductor = QStringLiteral(QUELMAR_REDUCTOR);
    }
    // The profile's two line callbacks are given a function that drops every line.
    const LineaTexto callado = [](const QString&) {};
    return crear_perfil_plataforma(obtener_nombre_sistema(), programas, callado, callado).value();
}

QString ruta_en(const QString& carpeta, const QString& relativa)
{
    // The profile is built again on each call, only to read its separator.
    const QString separador = obtener_perfil_prueba().separador;
    // relativa is copied because replace changes the string it is called on.
    return unir_ruta(carpeta, QString(relativa).replace(QLatin1Char('/'), separador), separador);
}
