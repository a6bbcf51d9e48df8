// SPDX-License-Identifier: GPL-3.0-or-later
#include "aviso_bandeja.h"

#include <QGuiApplication>
#include <QIcon>

AvisoBandeja::AvisoBandeja(std::function<void()> al_activar, QObject* padre)
    : QObject(padre), al_activar_(std::move(al_activar))
{
    // Clicking the message and activating the icon both hide the icon and run the callback.
    connect(&icono_, &QSystemTrayIcon::messageClicked, this, &AvisoBandeja::activar);
    connect(&icono_, &QSystemTrayIcon::activated, this, &AvisoBandeja::activar);
    // When the program becomes active again, the icon goes away without running the callback.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState estado) {
        if (estado == Qt::ApplicationActive)
            icono_.hide();
    });
}

bool AvisoBandeja::notificar(const QString& titulo, const QString& texto)
{
    // Without a tray nothing is shown, and the caller learns so from the false result.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    const QIcon icono = QGuiApplication::windowIcon();
    icono_.setIcon(icono);
    icono_.setToolTip(QGuiApplication::applicationDisplayName());
    // The icon stays visible after the message until activar or the application becoming active
    // hides it.
    icono_.show();
    icono_.showMessage(titulo, texto, icono);
    return true;
}

void AvisoBandeja::activar()
{
    icono_.hide();
    al_activar_();
}
