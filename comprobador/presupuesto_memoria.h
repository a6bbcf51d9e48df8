// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

// La memoria que ocupan a la vez los trabajos en curso de varios hilos: el que pide más
// de lo que queda espera a que otro acabe. Si no hay ninguno en curso pasa aunque pida
// más que el máximo: una página enorme se hace sola, pero se hace.
class PresupuestoMemoria {
public:
    explicit PresupuestoMemoria(std::size_t maximo);
    PresupuestoMemoria(const PresupuestoMemoria&) = delete;
    PresupuestoMemoria& operator=(const PresupuestoMemoria&) = delete;

    // Lo reservado, que se devuelve al destruirla.
    class Reserva {
    public:
        Reserva(PresupuestoMemoria& presupuesto, std::size_t bytes);
        ~Reserva();
        Reserva(const Reserva&) = delete;
        Reserva& operator=(const Reserva&) = delete;

    private:
        PresupuestoMemoria& presupuesto_;
        std::size_t bytes_;
    };

private:
    void tomar(std::size_t bytes);
    void devolver(std::size_t bytes);

    std::mutex cerrojo_;
    std::condition_variable devuelto_;
    const std::size_t maximo_;
    std::size_t en_curso_ = 0;
    int reservas_ = 0;
};
