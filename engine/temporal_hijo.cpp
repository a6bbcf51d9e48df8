// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporal_hijo.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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
