// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quelmar-reductor ORIGEN SALIDA, con las rutas en UTF-8: reduce las imágenes de
// ORIGEN y escribe SALIDA solo si cambió alguna. Devuelve un código de
// protocolo_reductor.h (o 1 si no pudo escribir, 2 si se llamó mal) y escribe en la
// salida estándar una línea con lo mismo para personas y para el bench.
int ejecutar_reductor(int argc, char* argv[]);
