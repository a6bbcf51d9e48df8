// SPDX-License-Identifier: GPL-3.0-or-later
#include "reparto_paginas.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {
void bajar_hasta(std::atomic<int>& valor, int tope)
{
    int actual = valor.load();
    while (tope < actual && !valor.compare_exchange_weak(actual, tope)) {
    }
}

struct Reparto {
    const int paginas;
    const std::function<HechoPagina(int, int)>& trabajo;
    std::atomic<int> siguiente{0};
    std::atomic<int> primera_que_falla;
    std::atomic<bool> parar{false};
    // Cada página la escribe un solo hilo; se lee cuando todos acabaron.
    std::vector<unsigned char> hecha;
    std::mutex cerrojo;
    std::exception_ptr excepcion;

    Reparto(int paginas, const std::function<HechoPagina(int, int)>& trabajo)
        : paginas(paginas), trabajo(trabajo), primera_que_falla(paginas), hecha(static_cast<size_t>(paginas), 0)
    {
    }

    // Una excepción que sale de un hilo termina el proceso: se guarda la primera y se
    // lanza en el que llama.
    void trabajar(int hilo) noexcept
    {
        try {
            while (!parar) {
                const int pagina = siguiente++;
                if (pagina >= paginas || pagina > primera_que_falla)
                    return;
                const HechoPagina hecho = trabajo(hilo, pagina);
                if (hecho == HechoPagina::no_la_lee)
                    return;
                hecha[static_cast<size_t>(pagina)] = 1;
                if (hecho == HechoPagina::falla)
                    bajar_hasta(primera_que_falla, pagina);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> cerrado(cerrojo);
            if (!excepcion)
                excepcion = std::current_exception();
            parar = true;
        }
    }
};
}

int repartir_paginas(int paginas, int hilos, const std::function<HechoPagina(int hilo, int pagina)>& trabajo)
{
    Reparto reparto(paginas, trabajo);
    // Entre crear los hilos y esperarlos no sale ninguna excepción: trabajar no lanza.
    std::vector<std::thread> otros;
    for (int hilo = 1; hilo < std::min(hilos, paginas); ++hilo) {
        // Sin memoria o sin hilos para uno más, trabajan los que ya hay.
        try {
            otros.emplace_back([&reparto, hilo] { reparto.trabajar(hilo); });
        } catch (const std::exception&) {
            break;
        }
    }
    reparto.trabajar(0);
    for (std::thread& otro : otros)
        otro.join();
    if (reparto.excepcion)
        std::rethrow_exception(reparto.excepcion);
    // Las que dejó un hilo que no podía con ellas, en orden hasta la primera que falla.
    for (int pagina = 0; pagina < paginas && pagina <= reparto.primera_que_falla; ++pagina) {
        if (reparto.hecha[static_cast<size_t>(pagina)])
            continue;
        if (trabajo(0, pagina) == HechoPagina::falla)
            return pagina;
    }
    return reparto.primera_que_falla;
}
