// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Petición de cancelar un trabajo en curso. La ventana la emite; las esperas de
// los hijos la escuchan para matarlos al instante. Sirve para un solo trabajo:
// una vez pedida no se retira, y el trabajo siguiente recibe una nueva.
class Cancelacion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void solicitar();
    bool esta_solicitada() const { return solicitada_; }

signals:
    void solicitada();

private:
    bool solicitada_ = false;
};
