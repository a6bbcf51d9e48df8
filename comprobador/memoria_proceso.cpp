// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria_proceso.h"

// Cualquier cabecera de C deja dicho si es glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void conservar_memoria_liberada()
{
#if defined(__GLIBC__)
    // Los bloques de hasta 32 MB (el máximo que admite) salen del montón y no de mmap, y
    // el montón no se recorta mientras lo libre al final no pase de 64 MB.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
