// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "avance_escritorio.h"

#include <QDBusConnection>
#include <QString>

// La entrada del programa en el gestor de tareas de KDE Plasma y en las barras de
// GNOME y otros: todos leen la señal Update de com.canonical.Unity.LauncherEntry,
// que lleva el avance ("progress", de 0 a 1) y si se enseña ("progress-visible").
class EntradaLanzador {
public:
    // La aplicación, por su entrada de escritorio: "application://quelmar.desktop".
    EntradaLanzador(const QDBusConnection& conexion, const QString& aplicacion);

    // Sin bus no pasa nada. Un error no tiene aquí forma propia: la entrada deja de
    // enseñar el avance, como al acabar.
    void mostrar(const AvanceEscritorio& avance);

private:
    QDBusConnection conexion_;
    QString aplicacion_;
};
