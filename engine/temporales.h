// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Los temporales de una reducción se llaman ".quelmar-<equipo>-<proceso>-<azar>.tmp":
// así otra ejecución sabe de quién es cada uno y si su dueño sigue vivo.

// Una ruta libre para un temporal nuevo de este proceso en la carpeta dada.
QString obtener_ruta_temporal(const QString& carpeta, const QString& separador);

// Verdadero si el nombre es el de un temporal de reducción.
bool es_nombre_temporal(const QString& nombre);

// Borra de la carpeta los temporales que dejó una ejecución de este equipo que ya
// no vive (matada sin poder limpiar). Los de procesos vivos no se tocan.
void borrar_temporales_huerfanos(const QString& carpeta);
