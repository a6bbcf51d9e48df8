// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "perfil_plataforma.h"

// El perfil con que las pruebas llaman a los hijos de verdad, con el separador
// del sistema en que corren ("\" en Windows). En Linux, "gs" de la ruta de
// búsqueda; en Windows, el gswin64c.exe que está en bin\gswin junto a las pruebas,
// por su ruta absoluta: así sirve aunque una prueba cambie de carpeta de trabajo.
PerfilPlataforma obtener_perfil_prueba();

// carpeta y la ruta relativa dada con "/", unidas con el separador de ese perfil:
// la ruta tal como la forma el recorrido.
QString ruta_en(const QString& carpeta, const QString& relativa);

// Los sustitutos de los hijos son guiones de shell, y QFile::link hace en Windows
// accesos directos, no enlaces: allí esas pruebas se saltan.
#ifdef Q_OS_WIN
#define SALTAR_SIN_SHELL() QSKIP("los sustitutos de los hijos son guiones de shell")
#define SALTAR_SIN_ENLACES() QSKIP("en Windows QFile::link crea accesos directos, no enlaces")
#else
#define SALTAR_SIN_SHELL() static_cast<void>(0)
#define SALTAR_SIN_ENLACES() static_cast<void>(0)
#endif
