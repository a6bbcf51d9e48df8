// SPDX-License-Identifier: GPL-3.0-or-later
#include "entrada_lanzador.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace {
// Quien escucha la señal atiende a la aplicación que nombra, no a la ruta del objeto.
const QString ruta_objeto = QStringLiteral("/com/canonical/unity/launcherentry/quelmar");
// Listeners match the interface and the Update member; the application URI in the first argument
// says which entry to change.
const QString interfaz = QStringLiteral("com.canonical.Unity.LauncherEntry");
}

EntradaLanzador::EntradaLanzador(const QDBusConnection& conexion, const QString& aplicacion)
    : conexion_(conexion), aplicacion_(aplicacion)
{
}

void EntradaLanzador::mostrar(const AvanceEscritorio& avance)
{
    if (!conexion_.isConnected())
        return;
    // The bar shows only while a reduction runs with a positive maximo; a maximo of 0 also avoids
    // dividing by zero. Example: valor 30 of maximo 120 gives progress 0.25.
    const bool en_curso = avance.estado == AvanceEscritorio::Estado::en_curso && avance.maximo > 0;
    const double progreso = en_curso ? static_cast<double>(avance.valor) / avance.maximo : 0.0;
    // A signal expects no reply, so send does not wait for anyone on the bus.
    QDBusMessage senal = QDBusMessage::createSignal(ruta_objeto, interfaz, QStringLiteral("Update"));
    senal << aplicacion_
          << QVariantMap{{QStringLiteral("progress"), progreso}, {QStringLiteral("progress-visible"), en_curso}};
    conexion_.send(senal);
}
