// SPDX-License-Identifier: GPL-3.0-or-later
#include "hijo_propio.h"

#include "memoria_hijo.h"

#include <QDir>
#include <QProcessEnvironment>

// The temporary folder is made from a pattern under the system temp directory. The memory cap for
// the link comes from physical memory; for example, a 16 GB machine gives the 1.5 GB cap.
HijoPropio::HijoPropio()
    : temporal_(QDir::tempPath() + QStringLiteral("/quelmar-XXXXXX")), vinculo_(proceso_, obtener_memoria_maxima_hijo(obtener_memoria_fisica()))
{
    // If the folder could not be created, the child keeps the temp variables it would inherit
    // anyway.
    if (temporal_.isValid()) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        const QString ruta = QDir::toNativeSeparators(temporal_.path());
        // Ghostscript mira TMPDIR antes que TEMP también en Windows: van las tres.
        for (const QString& variable : {QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP")})
            entorno.insert(variable, ruta);
        proceso_.setProcessEnvironment(entorno);
    }
    // Only standard error is forwarded. Standard output stays readable through the QProcess unless
    // the caller redirects it.
    proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

bool HijoPropio::arrancar(const QString& programa, const QStringList& argumentos)
{
    proceso_.start(programa, argumentos);
    // Waits with no time limit for the start. The link is applied only once the process has
    // started.
    if (!proceso_.waitForStarted(-1))
        return false;
    vinculo_.al_iniciar(proceso_);
    return true;
}
