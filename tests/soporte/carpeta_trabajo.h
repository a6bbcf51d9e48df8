// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

// Cambia la carpeta de trabajo y la devuelve al salir del ámbito, falle lo que falle.
class GuardaCarpetaTrabajo {
public:
    explicit GuardaCarpetaTrabajo(const QString& carpeta) : previa_(QDir::currentPath())
    {
        cambiada_ = QDir::setCurrent(carpeta);
    }
    ~GuardaCarpetaTrabajo() { QDir::setCurrent(previa_); }
    GuardaCarpetaTrabajo(const GuardaCarpetaTrabajo&) = delete;
    GuardaCarpetaTrabajo& operator=(const GuardaCarpetaTrabajo&) = delete;

    bool cambiada() const { return cambiada_; }

private:
    QString previa_;
    bool cambiada_ = false;
};
