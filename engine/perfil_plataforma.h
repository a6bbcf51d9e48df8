// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "consola.h"
#include "sistema.h"

#include <QString>
#include <optional>

// Lo que se elige al correr por el nombre del sistema: el separador de rutas y cómo
// se llama a Ghostscript; además, dónde están el comprobador y el reductor de
// imágenes, que van siempre junto al programa. Lo demás que cambia entre sistemas se
// decide al compilar (sistema.h).
// Cada campo con su valor inicial: se puede crear nombrando solo los que hacen falta.
struct PerfilPlataforma {
    QString separador{};
    QString nombre_gs{};
    QString ruta_comprobador{};
    QString ruta_reductor{};  // el reductor de imágenes, también junto al programa
    // El comprobador juzga un PDF mientras un hijo escribe el siguiente; sin ello,
    // cada archivo acaba antes de empezar el siguiente (el mismo resultado, más lento).
    bool solapar_comparacion = true;
};

// Perfil que corresponde a un nombre de sistema; nada si el sistema no está soportado.
std::optional<PerfilPlataforma> obtener_perfil_para_sistema(const QString& nombre_sistema);

// Anuncia el sistema en la consola y elige su perfil; si no está soportado muestra
// la caja de error y no da nada (quien llama termina el programa).
std::optional<PerfilPlataforma> obtener_separador_y_path_gs(const QString& nombre_sistema,
                                                            const LineaTexto& consola,
                                                            const LineaTexto& mostrar_error);

// Un Ghostscript dado por ruta relativa se busca primero bajo la carpeta de trabajo
// y, si allí no está, bajo la carpeta del programa (así el acceso directo y el
// programa arrancado desde otra carpeta lo encuentran igual).
PerfilPlataforma resolver_ghostscript(const PerfilPlataforma& perfil, const QString& carpeta_programa);

// El comprobador y el reductor de imágenes que están en la carpeta dada (la del programa).
QString obtener_ruta_comprobador(const QString& carpeta_programa);
QString obtener_ruta_reductor(const QString& carpeta_programa);

// Dónde están los programas que el trabajo arranca. Lo que se deja vacío es lo de
// siempre: el Ghostscript del sistema (ver resolver_ghostscript), y el comprobador y
// el reductor de la carpeta del programa.
struct ProgramasDelPerfil {
    QString carpeta_programa{};
    QString ghostscript{};  // uno dado se toma tal cual (un medidor, un sustituto)
    QString comprobador{};
    QString reductor{};
    // El Ghostscript del sistema con carpeta relativa se da siempre por su ruta bajo la
    // carpeta del programa, no la de trabajo: sirve aunque esta cambie luego.
    bool ghostscript_bajo_el_programa = false;
    bool solapar_comparacion = true;
};

// El perfil entero con que se corre el trabajo: el del sistema (anunciado en la consola
// como en obtener_separador_y_path_gs) con sus programas; nada si el sistema no está soportado.
std::optional<PerfilPlataforma> crear_perfil_plataforma(const QString& nombre_sistema,
                                                        const ProgramasDelPerfil& programas,
                                                        const LineaTexto& consola,
                                                        const LineaTexto& mostrar_error);
