// SPDX-License-Identifier: GPL-3.0-or-later
#include "nucleos_libres.h"

#include <algorithm>
#include <limits>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#endif

namespace {
constexpr long long mib = 1024 * 1024;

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

// Un hilo más reserva su montón de la biblioteca de C (64 MB de direcciones), su pila
// (8 MB) y abre dos documentos: unos 128 MB. Lo que ya usa uno solo (los bytes de los
// dos archivos, los dibujos en curso, lo guardado de antemano) se deja aparte.
int contar_hilos_que_caben()
{
#if defined(__linux__)
    rlimit limite{};
    if (getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        constexpr long long de_uno = 768 * mib;
        constexpr long long por_hilo = 128 * mib;
        const long long libres = static_cast<long long>(limite.rlim_cur) - de_uno;
        return 1 + static_cast<int>(std::max(0LL, libres / por_hilo));
    }
#endif
    return std::numeric_limits<int>::max();
}
}

int contar_hilos_de_comparacion()
{
    return std::clamp(contar_nucleos_usables() - 1, 1, std::max(1, contar_hilos_que_caben()));
}

bool hay_nucleo_para_anticipar()
{
    return contar_nucleos_usables() >= 3;
}
