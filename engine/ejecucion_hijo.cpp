// SPDX-License-Identifier: GPL-3.0-or-later
#include "ejecucion_hijo.h"

#include "cancelacion.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

bool programa_disponible(const QString& programa)
{
    if (programa.contains(QLatin1Char('/')) || programa.contains(QLatin1Char('\\'))) {
        const QFileInfo archivo(programa);
        return archivo.isFile() && archivo.isExecutable();
    }
    return !QStandardPaths::findExecutable(programa).isEmpty();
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

// Lo que el hijo deja en su carpeta temporal (Ghostscript deja varios gs_* al morir
// matado) se va con ella.
void usar_temporal_propio(QProcess& proceso, const QTemporaryDir& carpeta)
{
    if (!carpeta.isValid())
        return;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    const QString ruta = QDir::toNativeSeparators(carpeta.path());
    // Ghostscript mira TMPDIR antes que TEMP también en Windows: van las tres.
    for (const QString& variable : {QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP")})
        entorno.insert(variable, ruta);
    proceso.setProcessEnvironment(entorno);
}
}

ResultadoProceso ejecutar_hijo(const QString& programa, const QStringList& argumentos, Cancelacion& cancelacion,
                               qint64 limite_ms, bool guardar_salida)
{
    if (cancelacion.esta_solicitada())
        return {ResultadoProceso::Estado::cancelado, -1, {}};

    // Se declara antes que el proceso: se borra después de que el hijo haya acabado.
    const QTemporaryDir temporal(QDir::tempPath() + QStringLiteral("/quelmar-XXXXXX"));
    QProcess proceso;
    usar_temporal_propio(proceso, temporal);
    if (!guardar_salida)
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

    proceso.start(programa, argumentos);
    if (!proceso.waitForStarted(-1)) {
        QObject::disconnect(conexion);
        return {ResultadoProceso::Estado::no_iniciado, -1, {}};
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
        return {ResultadoProceso::Estado::cancelado, -1, {}};
    if (agotado)
        return {ResultadoProceso::Estado::agotado, -1, {}};
    const QByteArray salida = guardar_salida ? proceso.readAllStandardOutput() : QByteArray();
    if (proceso.exitStatus() != QProcess::NormalExit)
        return {ResultadoProceso::Estado::terminado, -1, salida};
    return {ResultadoProceso::Estado::terminado, proceso.exitCode(), salida};
}
