// SPDX-License-Identifier: GPL-3.0-or-later
#include "avisos_sistema.h"

#include "entrada_lanzador.h"
#include "notificaciones_dbus.h"
#include "traer_al_frente.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

void poner_avisos_del_sistema(PuertasEscritorio& puertas, QWidget& ventana)
{
    // Sin bus de sesión la conexión no está conectada y las dos se quedan calladas.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const auto entrada = std::make_shared<EntradaLanzador>(
        bus, QStringLiteral("application://") + QGuiApplication::desktopFileName() + QStringLiteral(".desktop"));
    puertas.mostrar_avance = [entrada](const AvanceEscritorio& avance) { entrada->mostrar(avance); };
    // Vive con la ventana, que es lo que trae al frente.
    const QPointer<NotificacionesDbus> notificaciones =
        new NotificacionesDbus(bus, [&ventana] { traer_al_frente(ventana); }, &ventana);
    puertas.notificar = [notificaciones](const QString& titulo, const QString& texto) {
        if (notificaciones)
            notificaciones->notificar(titulo, texto);
    };
}
