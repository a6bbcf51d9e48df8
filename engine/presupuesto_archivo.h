// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <algorithm>

// El tiempo de un archivo: cada paso (examen, una reducción, una comparación) tiene
// el límite de siempre, y todos juntos, el doble; un paso nunca pasa de lo que queda.
// Solo cuentan sus propios pasos: mientras espera a que otro archivo escriba, se
// pausa, y lo que tardó su comparación en paralelo se le carga al reanudar.
class PresupuestoArchivo {
public:
    explicit PresupuestoArchivo(qint64 limite_paso_ms) : paso_ms_(limite_paso_ms), total_ms_(2 * limite_paso_ms)
    {
        reloj_.start();
    }

    qint64 para_paso() const { return std::min(paso_ms_, total_ms_ - gastado_ms()); }
    bool agotado() const { return para_paso() <= 0; }

    void pausar()
    {
        if (!reloj_.isValid())
            return;
        gastado_ms_ += reloj_.elapsed();
        reloj_.invalidate();
    }

    void reanudar(qint64 gastado_aparte_ms = 0)
    {
        if (reloj_.isValid())
            return;
        gastado_ms_ += gastado_aparte_ms;
        reloj_.start();
    }

private:
    qint64 gastado_ms() const { return gastado_ms_ + (reloj_.isValid() ? reloj_.elapsed() : 0); }

    const qint64 paso_ms_;
    const qint64 total_ms_;
    qint64 gastado_ms_ = 0;
    QElapsedTimer reloj_;  // inválido mientras está en pausa
};
