// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <algorithm>

// El tiempo de un archivo: cada paso (examen, una reducción, una comparación) tiene
// el límite de siempre, y todos juntos, el doble; un paso nunca pasa de lo que queda.
class PresupuestoArchivo {
public:
    explicit PresupuestoArchivo(qint64 limite_paso_ms) : paso_ms_(limite_paso_ms), total_ms_(2 * limite_paso_ms)
    {
        reloj_.start();
    }

    qint64 para_paso() const { return std::min(paso_ms_, total_ms_ - reloj_.elapsed()); }
    bool agotado() const { return para_paso() <= 0; }

private:
    const qint64 paso_ms_;
    const qint64 total_ms_;
    QElapsedTimer reloj_;
};
