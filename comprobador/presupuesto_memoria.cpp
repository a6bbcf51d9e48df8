// SPDX-License-Identifier: GPL-3.0-or-later
#include "presupuesto_memoria.h"

PresupuestoMemoria::PresupuestoMemoria(std::size_t maximo) : maximo_(maximo) {}

PresupuestoMemoria::Reserva::Reserva(PresupuestoMemoria& presupuesto, std::size_t bytes)
    : presupuesto_(presupuesto), bytes_(bytes)
{
    presupuesto_.tomar(bytes_);
}

PresupuestoMemoria::Reserva::~Reserva()
{
    presupuesto_.devolver(bytes_);
}

void PresupuestoMemoria::tomar(std::size_t bytes)
{
    std::unique_lock<std::mutex> cerrado(cerrojo_);
    // With reservas_ at 0, any size passes. For example, with maximo_ 100 and one 150-byte
    // reservation running, en_curso_ exceeds maximo_, and that check also keeps the subtraction
    // from wrapping, so every other request waits.
    devuelto_.wait(cerrado, [&] { return reservas_ == 0 || (en_curso_ <= maximo_ && bytes <= maximo_ - en_curso_); });
    en_curso_ += bytes;
    ++reservas_;
}

void PresupuestoMemoria::devolver(std::size_t bytes)
{
    {
        const std::lock_guard<std::mutex> cerrado(cerrojo_);
        en_curso_ -= bytes;
        --reservas_;
    }
    // This notifies after unlocking and wakes all waiters, since the freed bytes may fit several
    // of them.
    devuelto_.notify_all();
}
