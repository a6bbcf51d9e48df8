// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

// Notificaciones del escritorio por el servicio org.freedesktop.Notifications: con
// el nombre y el icono del programa, y una acción por omisión ("default"), la que se
// invoca al pulsarla, que hace lo que diga al_activar. Cada una sustituye a la anterior.
class NotificacionesDbus : public QObject {
    Q_OBJECT
public:
    NotificacionesDbus(const QDBusConnection& conexion, std::function<void()> al_activar, QObject* padre = nullptr);

    // Falso si no hay bus por el que pedirla. La petición no espera respuesta: si no
    // hay servicio que la atienda, no pasa nada.
    bool notificar(const QString& titulo, const QString& texto);

private slots:
    void atender_accion(uint id, const QString& accion);

private:
    QDBusConnection conexion_;
    std::function<void()> al_activar_;
    uint id_ = 0;  // la última que dio el servicio; 0 si ninguna
};
