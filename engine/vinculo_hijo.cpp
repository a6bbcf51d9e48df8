// SPDX-License-Identifier: GPL-3.0-or-later
#include "vinculo_hijo.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
// On Windows the constructor only hides the child's console window; the child joins the job object
// in al_iniciar, once it has a pid.
VinculoHijo::VinculoHijo(QProcess& proceso)
{
    proceso.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* argumentos) {
        argumentos->flags |= CREATE_NO_WINDOW;
    });
}

VinculoHijo::~VinculoHijo()
{
    if (trabajo_)
        CloseHandle(trabajo_);
}

void VinculoHijo::al_iniciar(QProcess& proceso)
{
    // If no job object can be made, the child runs unlinked and the destructor has nothing to
    // close.
    trabajo_ = CreateJobObjectW(nullptr, nullptr);
    if (!trabajo_)
        return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(trabajo_, JobObjectExtendedLimitInformation, &limites, sizeof(limites));
    // The child is opened with just the rights AssignProcessToJobObject needs, and that handle is
    // closed at once; trabajo_ is the handle that keeps the job alive.
    HANDLE hijo = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(proceso.processId()));
    if (hijo) {
        AssignProcessToJobObject(trabajo_, hijo);
        CloseHandle(hijo);
    }
}
#else
VinculoHijo::VinculoHijo(QProcess& proceso)
{
    const pid_t padre = getpid();
    // The modifier runs in the child between fork and exec. So the parent's pid is taken here:
    // getpid inside the modifier would give the child's own.
    proceso.setChildProcessModifier([padre] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // El padre pudo morir antes de la llamada: entonces no hay nada que hacer.
        if (getppid() != padre)
            _exit(127);
    });
}

VinculoHijo::~VinculoHijo() = default;

// On Linux nothing is held and nothing is left to do after start: the death signal was set in the
// child itself.
void VinculoHijo::al_iniciar(QProcess&) {}
#endif

void usar_temporal_propio(QProcess& proceso, const QTemporaryDir& carpeta)
{
    // If the folder is invalid, the child keeps the inherited environment. Otherwise it gets a
    // copy of this process's environment with the three variables pointing at the folder.
    if (!carpeta.isValid())
        return;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    const QString ruta = QDir::toNativeSeparators(carpeta.path());
    // Ghostscript mira TMPDIR antes que TEMP también en Windows: van las tres.
    for (const QString& variable : {QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP")})
        entorno.insert(variable, ruta);
    proceso.setProcessEnvironment(entorno);
}
