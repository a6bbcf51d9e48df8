#include "ejecucion_gs.h"

#include "cancelacion.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QStringList obtener_argumentos_gs(const QString& ruta_salida, const QString& ruta_entrada)
{
    return {
        QStringLiteral("-sDEVICE=pdfwrite"),
        QStringLiteral("-dCompatibilityLevel=1.4"),
        QStringLiteral("-dPDFSETTINGS=/ebook"),
        QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dBATCH"),
        QStringLiteral("-dQUIET"),
        // Todo archivo del árbol pasa por Ghostscript, también el PostScript ajeno.
        QStringLiteral("-dSAFER"),
        // Sin esto un PDF roto sale con código 0 y una página en blanco más pequeña.
        QStringLiteral("-dPDFSTOPONERROR"),
        QStringLiteral("-sOutputFile=") + ruta_salida,
        ruta_entrada,
    };
}

bool ghostscript_disponible(const QString& nombre_gs)
{
    if (nombre_gs.contains(QLatin1Char('/')) || nombre_gs.contains(QLatin1Char('\\'))) {
        const QFileInfo programa(nombre_gs);
        return programa.isFile() && programa.isExecutable();
    }
    return !QStandardPaths::findExecutable(nombre_gs).isEmpty();
}

namespace {
void preparar_sin_consola(QProcess& proceso)
{
#ifdef Q_OS_WIN
    proceso.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* argumentos) {
        argumentos->flags |= CREATE_NO_WINDOW;
    });
#else
    Q_UNUSED(proceso);
#endif
}
}

ResultadoProceso ejecutar_ghostscript(const QString& nombre_gs, const QStringList& argumentos,
                                      Cancelacion& cancelacion)
{
    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado};

    QProcess proceso;
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso.setInputChannelMode(QProcess::ForwardedInputChannel);
    preparar_sin_consola(proceso);

    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    // Matar, no terminar: en Windows terminar solo envía un mensaje de cierre.
    const auto conexion = QObject::connect(&cancelacion, &Cancelacion::solicitada, &proceso, &QProcess::kill);

    proceso.start(nombre_gs, argumentos);
    if (!proceso.waitForStarted(-1)) {
        QObject::disconnect(conexion);
        return {ResultadoProceso::Estado::no_iniciado};
    }
    if (proceso.state() != QProcess::NotRunning)
        espera.exec();
    // Un error de lectura no es el final del hijo: se espera a que termine de verdad.
    if (proceso.state() != QProcess::NotRunning)
        proceso.waitForFinished(-1);
    QObject::disconnect(conexion);

    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado};
    if (proceso.exitStatus() != QProcess::NormalExit)
        return {ResultadoProceso::Estado::terminado, -1};
    return {ResultadoProceso::Estado::terminado, proceso.exitCode()};
}
