// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <functional>

// Un trabajo no devuelve el control hasta acabar, pero deja correr el bucle de
// eventos mientras espera a sus hijos. El vigía mira en cada vuelta si ya pasó lo
// que se espera y, la primera vez que sí, hace lo pedido: la prueba actúa cuando
// llega el momento, no tras un tiempo fijo que una máquina lenta no cumple.
class Vigia {
public:
    Vigia(std::function<bool()> condicion, std::function<void()> accion)
        : condicion_(std::move(condicion)), accion_(std::move(accion))
    {
        QObject::connect(&reloj_, &QTimer::timeout, &reloj_, [this] {
            if (!condicion_())
                return;
            reloj_.stop();
            actuado_ = true;
            accion_();
        });
        reloj_.start(10);
    }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

    // Verdadero si lo esperado llegó a pasar y la acción se hizo.
    bool actuado() const { return actuado_; }

private:
    std::function<bool()> condicion_;
    std::function<void()> accion_;
    QTimer reloj_;
    bool actuado_ = false;
};
