// SPDX-License-Identifier: GPL-3.0-or-later
#include "ejecucion_hijo.h"

#include "cancelacion.h"
#include "hijo_propio.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

bool programa_disponible(const QString& programa)
{
    // A name containing either slash is taken as a path and checked directly as an existing
    // executable file. For example, "./gs" is checked in place, while a bare "gs" is looked up on
    // the search path by QStandardPaths::findExecutable.
    if (programa.contains(QLatin1Char('/')) || programa.contains(QLatin1Char('\\'))) {
        const QFileInfo archivo(programa);
        return archivo.isFile() && archivo.isExecutable();
    }
    return !QStandardPaths::findExecutable(programa).isEmpty();
}

FinEspera esperar_hijo(QProcess& proceso, Cancelacion& cancelacion, qint64 limite_ms,
                       const std::function<bool()>& listo)
{
    // An empty listo is treated as never ready. Without a predicate, the wait ends only when the
    // child finishes, on cancellation or when time runs out.
    const auto esta_listo = [&] { return listo && listo(); };
    // These checks run before any connection is made. A child that already finished, or a request
    // already made, is seen here instead of waiting for the timer. Cancellation wins over ready,
    // and ready wins over finished.
    if (cancelacion.esta_solicitada())
        return FinEspera::cancelado;
    if (esta_listo())
        return FinEspera::listo;
    if (proceso.state() == QProcess::NotRunning)
        return FinEspera::acabado;

    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    QObject::connect(&cancelacion, &Cancelacion::solicitada, &espera, &QEventLoop::quit);
    if (listo) {
        // Readiness is checked again only when the child writes to standard output. Output on
        // other channels wakes nothing.
        QObject::connect(&proceso, &QProcess::readyReadStandardOutput, &espera, [&] {
            if (esta_listo())
                espera.quit();
        });
    }
    bool agotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        agotado = true;
        espera.quit();
    });
    // A negative limit is clamped to 0. The timer then fires on the next pass of the loop, and the
    // result is agotado unless cancellation or readiness already holds.
    limite.start(std::chrono::milliseconds(std::max<qint64>(limite_ms, 0)));
    espera.exec();

    // After the loop the same order applies: cancellation, then readiness, then the timer.
    // Anything else, including a process error, counts as acabado.
    if (cancelacion.esta_solicitada())
        return FinEspera::cancelado;
    if (esta_listo())
        return FinEspera::listo;
    if (agotado)
        return FinEspera::agotado;
    return FinEspera::acabado;
}

ResultadoProceso ejecutar_hijo(const QString& programa, const QStringList& argumentos, Cancelacion& cancelacion,
                               qint64 limite_ms)
{
    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado};

    HijoPropio hijo;
    QProcess& proceso = hijo.proceso();
    // The child's standard output is discarded, and it reads this process's standard input.
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!hijo.arrancar(programa, argumentos))
        return {ResultadoProceso::Estado::no_iniciado};

    // No predicate is passed, so the wait ends only when the child finishes, on cancellation or at
    // the limit.
    const FinEspera fin = esperar_hijo(proceso, cancelacion, limite_ms);
    // Matar, no terminar: en Windows terminar solo envía un mensaje de cierre.
    if (fin != FinEspera::acabado)
        proceso.kill();
    // Un error de lectura no es el final del hijo: se espera a que termine de verdad.
    if (proceso.state() != QProcess::NotRunning)
        proceso.waitForFinished(-1);

    if (fin == FinEspera::cancelado)
        return {ResultadoProceso::Estado::cancelado};
    if (fin == FinEspera::agotado)
        return {ResultadoProceso::Estado::agotado};
    // A crash yields terminado with code -1. Cancellation and timeout are returned above without
    // any exit code.
    if (proceso.exitStatus() != QProcess::NormalExit)
        return {ResultadoProceso::Estado::terminado, -1};
    return {ResultadoProceso::Estado::terminado, proceso.exitCode()};
}
