// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sistema.h"

#include <QObject>

// SIGTERM, SIGINT y SIGHUP llegan como una señal de Qt en el bucle de eventos,
// para que el programa cancele lo que hace y limpie antes de terminar.
// Solo puede haber uno a la vez. En Windows no hay nada que recibir.
class SenalesCierre : public QObject {
    Q_OBJECT
public:
    explicit SenalesCierre(QObject* padre = nullptr);
    ~SenalesCierre() override;

signals:
    void recibida();

private:
    AvisoSenales aviso_;
};
