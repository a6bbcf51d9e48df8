// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

// La notificación de Windows: un mensaje desde el área de notificación, con el icono
// del programa. El icono aparece solo para dar el mensaje y se va en cuanto se
// pulsa, o cuando el programa vuelve a estar delante.
class AvisoBandeja : public QObject {
    Q_OBJECT
public:
    AvisoBandeja(std::function<void()> al_activar, QObject* padre = nullptr);

    // Falso si el sistema no tiene área de notificación.
    bool notificar(const QString& titulo, const QString& texto);

private:
    void activar();

    QSystemTrayIcon icono_;
    std::function<void()> al_activar_;
};
