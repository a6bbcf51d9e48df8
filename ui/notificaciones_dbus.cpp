// SPDX-License-Identifier: GPL-3.0-or-later
#include "notificaciones_dbus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QVariantMap>

namespace {
// The well-known name, object path and interface of the freedesktop notification service.
const QString servicio = QStringLiteral("org.freedesktop.Notifications");
const QString ruta = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaz = QStringLiteral("org.freedesktop.Notifications");
// The action key that the standard invokes when the notification itself is clicked.
const QString accion_por_omision = QStringLiteral("default");

// La imagen de la notificación en el formato de la norma, "(iiibiiay)": así se ve el
// icono del programa aunque el tema de iconos no lo tenga (sin instalar).
struct ImagenNotificacion {
    QImage imagen;
};

QDBusArgument& operator<<(QDBusArgument& argumento, const ImagenNotificacion& aviso)
{
    // Converting to RGBA8888 first makes the bytes match the fields written after it: width,
    // height, bytes per row, alpha present, 8 bits per sample, 4 channels.
    const QImage rgba = aviso.imagen.convertToFormat(QImage::Format_RGBA8888);
    argumento.beginStructure();
    argumento << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
              << QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes());
    argumento.endStructure();
    return argumento;
}

// QtDBus pide las dos direcciones para registrar el tipo; el programa solo envía.
const QDBusArgument& operator>>(const QDBusArgument& argumento, ImagenNotificacion&)
{
    return argumento;
}
}

Q_DECLARE_METATYPE(ImagenNotificacion)

NotificacionesDbus::NotificacionesDbus(const QDBusConnection& conexion, std::function<void()> al_activar,
                                       QObject* padre)
    : QObject(padre), conexion_(conexion), al_activar_(std::move(al_activar))
{
    // The type has to be registered before any QVariant holding it is sent.
    qDBusRegisterMetaType<ImagenNotificacion>();
    // The ActionInvoked subscription covers every notification on the bus; atender_accion keeps
    // only this program's.
    if (conexion_.isConnected())
        conexion_.connect(servicio, ruta, interfaz, QStringLiteral("ActionInvoked"), this,
                          SLOT(atender_accion(uint, QString)));
}

bool NotificacionesDbus::notificar(const QString& titulo, const QString& texto)
{
    if (!conexion_.isConnected())
        return false;
    QVariantMap pistas{{QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}};
    const QIcon icono = QGuiApplication::windowIcon();
    if (!icono.isNull())
        pistas.insert(QStringLiteral("image-data"), QVariant::fromValue(ImagenNotificacion{icono.pixmap(48).toImage()}));
    QDBusMessage peticion = QDBusMessage::createMethodCall(servicio, ruta, interfaz, QStringLiteral("Notify"));
    // Notify takes: application name, the id to replace (id_, 0 the first time), the icon name,
    // title, body, actions as key/label pairs, hints, and -1 for the server's default timeout.
    peticion << QGuiApplication::applicationDisplayName() << id_ << QGuiApplication::desktopFileName() << titulo
             << texto << QStringList{accion_por_omision, QStringLiteral("Mostrar Quelmar")} << pistas << -1;
    // The call is asynchronous; until its reply arrives, id_ still holds the previous
    // notification's id.
    auto* espera = new QDBusPendingCallWatcher(conexion_.asyncCall(peticion), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* terminada) {
        const QDBusPendingReply<uint> respuesta = *terminada;
        // A failed reply leaves id_ unchanged.
        if (respuesta.isValid())
            id_ = respuesta.value();
        terminada->deleteLater();
    });
    return true;
}

void NotificacionesDbus::atender_accion(uint id, const QString& accion)
{
    // id 0 never matches, since it means none was shown yet; other ids or action keys are ignored.
    if (id != 0 && id == id_ && accion == accion_por_omision)
        al_activar_();
}
