// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagenes.h"

#include "consola.h"

#include <QGuiApplication>
#include <QStringList>

QPixmap cargar_imagen(const QString& ruta, QSize tamano)
{
    // Primero la de la carpeta de trabajo; si no está, la copia que lleva el programa.
    // En una pantalla de densidad mayor que 1 se prueba antes la versión "@2x".
    QStringList candidatas;
    for (const QString& base : {ruta, QStringLiteral(":/") + ruta}) {
        if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0)
            candidatas.append(QString(base).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")));
        candidatas.append(base);
    }
    QPixmap imagen;
    for (const QString& candidata : candidatas) {
        if (imagen.load(candidata, "PNG"))
            break;
    }
    if (imagen.isNull()) {
        escribir_error_estandar(QStringLiteral("No se pudo cargar la imagen ") + ruta + QLatin1Char('.'));
        return {};
    }
    // En una pantalla de densidad 2 Qt lee la versión "@2x": se escala en píxeles de
    // pantalla y se conserva su densidad, para que siga nítida.
    const qreal densidad = imagen.devicePixelRatio();
    if (imagen.deviceIndependentSize().toSize() == tamano)
        return imagen;
    QPixmap escalada = imagen.scaled(tamano * densidad, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    escalada.setDevicePixelRatio(densidad);
    return escalada;
}
