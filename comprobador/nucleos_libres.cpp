// SPDX-License-Identifier: GPL-3.0-or-later
#include "nucleos_libres.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {
// Los del proceso, no los del equipo: bajo taskset o en un contenedor pueden ser menos.
int contar_nucleos_usables()
{
#if defined(__linux__)
    cpu_set_t nucleos;
    CPU_ZERO(&nucleos);
    if (sched_getaffinity(0, sizeof(nucleos), &nucleos) == 0)
        return CPU_COUNT(&nucleos);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}
}

int contar_hilos_de_comparacion()
{
    return std::max(1, contar_nucleos_usables() - 1);
}
