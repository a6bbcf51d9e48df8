// SPDX-License-Identifier: GPL-3.0-or-later
#include "ejecucion_hijo.h"

#include "cancelacion.h"
#include "hijo_propio.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

bool programa_disponible(const QString& programa)
{
    if (programa.contains(QLatin1Char('/')) || programa.contains(QLatin1Char('\\'))) {
        const QFileInfo archivo(programa);
        return archivo.isFile() && archivo.isExecutable();
    }
    return !QStandardPaths::findExecutable(programa).isEmpty();
}

ResultadoProceso ejecutar_hijo(const QString& programa, const QStringList& argumentos, Cancelacion& cancelacion,
                               qint64 limite_ms)
{
    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado};

    HijoPropio hijo;
    QProcess& proceso = hijo.proceso();
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setInputChannelMode(QProcess::ForwardedInputChannel);

    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    // Matar, no terminar: en Windows terminar solo envía un mensaje de cierre.
    const auto conexion = QObject::connect(&cancelacion, &Cancelacion::solicitada, &proceso, &QProcess::kill);

    bool agotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &proceso, [&] {
        agotado = true;
        proceso.kill();
    });

    if (!hijo.arrancar(programa, argumentos)) {
        QObject::disconnect(conexion);
        return {ResultadoProceso::Estado::no_iniciado};
    }
    limite.start(std::chrono::milliseconds(limite_ms));
    if (proceso.state() != QProcess::NotRunning)
        espera.exec();
    // Un error de lectura no es el final del hijo: se espera a que termine de verdad.
    if (proceso.state() != QProcess::NotRunning)
        proceso.waitForFinished(-1);
    QObject::disconnect(conexion);

    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado};
    if (agotado)
        return {ResultadoProceso::Estado::agotado};
    if (proceso.exitStatus() != QProcess::NormalExit)
        return {ResultadoProceso::Estado::terminado, -1};
    return {ResultadoProceso::Estado::terminado, proceso.exitCode()};
}
