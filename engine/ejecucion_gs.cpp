// SPDX-License-Identifier: GPL-3.0-or-later
#include "ejecucion_gs.h"

#include "cancelacion.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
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
        // Ghostscript lee un PDF ajeno: sin acceso a archivos ni órdenes fuera de los suyos.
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
#ifdef Q_OS_WIN
// El hijo va en un objeto de trabajo que lo mata cuando se cierra su último
// asa, y el sistema la cierra también si este proceso muere de golpe.
class VinculoHijo {
public:
    explicit VinculoHijo(QProcess& proceso)
    {
        proceso.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* argumentos) {
            argumentos->flags |= CREATE_NO_WINDOW;
        });
    }
    ~VinculoHijo()
    {
        if (trabajo_)
            CloseHandle(trabajo_);
    }
    VinculoHijo(const VinculoHijo&) = delete;
    VinculoHijo& operator=(const VinculoHijo&) = delete;

    void al_iniciar(QProcess& proceso)
    {
        trabajo_ = CreateJobObjectW(nullptr, nullptr);
        if (!trabajo_)
            return;
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
        limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(trabajo_, JobObjectExtendedLimitInformation, &limites, sizeof(limites));
        HANDLE hijo = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE,
                                  static_cast<DWORD>(proceso.processId()));
        if (hijo) {
            AssignProcessToJobObject(trabajo_, hijo);
            CloseHandle(hijo);
        }
    }

private:
    HANDLE trabajo_ = nullptr;
};
#else
// El núcleo mata al hijo en cuanto muere este proceso, aunque sea con SIGKILL.
class VinculoHijo {
public:
    explicit VinculoHijo(QProcess& proceso)
    {
        const pid_t padre = getpid();
        proceso.setChildProcessModifier([padre] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // El padre pudo morir antes de la llamada: entonces no hay nada que hacer.
            if (getppid() != padre)
                _exit(127);
        });
    }
    void al_iniciar(QProcess&) {}
};
#endif
}

ResultadoProceso ejecutar_ghostscript(const QString& nombre_gs, const QStringList& argumentos,
                                      Cancelacion& cancelacion, qint64 limite_ms)
{
    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado};

    QProcess proceso;
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso.setInputChannelMode(QProcess::ForwardedInputChannel);
    VinculoHijo vinculo(proceso);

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

    proceso.start(nombre_gs, argumentos);
    if (!proceso.waitForStarted(-1)) {
        QObject::disconnect(conexion);
        return {ResultadoProceso::Estado::no_iniciado};
    }
    vinculo.al_iniciar(proceso);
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
