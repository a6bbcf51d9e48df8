// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Petición de cancelar un trabajo en curso. La ventana la emite; la ejecución
// de Ghostscript la escucha para matar al proceso hijo al instante.
class Cancelacion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void solicitar();
    bool esta_solicitada() const { return solicitada_; }
    void reiniciar() { solicitada_ = false; }

signals:
    void solicitada();

private:
    bool solicitada_ = false;
};
