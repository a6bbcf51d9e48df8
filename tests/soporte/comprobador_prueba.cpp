// SPDX-License-Identifier: GPL-3.0-or-later
#include "comprobador_prueba.h"

#include "ejecucion_gs.h"
#include "perfil_prueba.h"

#include <QProcess>

// Waits with no timeout. If the program does not start or ends abnormally, codigo stays −1 and
// primera stays empty. Standard error is never read.
SalidaPrograma ejecutar_programa(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    SalidaPrograma salida;
    if (!proceso.waitForFinished(-1) || proceso.exitStatus() != QProcess::NormalExit)
        return salida;
    salida.codigo = proceso.exitCode();
    // section(…, 0, 0) keeps the text before the first newline, or the whole output if it has
    // none.
    salida.primera = QString::fromUtf8(proceso.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    return salida;
}

SalidaPrograma ejecutar_comprobador(const QStringList& argumentos)
{
    return ejecutar_programa(obtener_perfil_prueba().ruta_comprobador, argumentos);
}

// The argument order is the one obtener_argumentos_gs takes: output first, then input.
QString reducir_con_ghostscript(const QString& origen, const QString& resultado)
{
    QProcess gs;
    gs.start(obtener_perfil_prueba().nombre_gs, obtener_argumentos_gs(resultado, origen));
    // waitForFinished also returns false when the process never started, so errorString covers
    // both cases.
    if (!gs.waitForFinished(-1))
        return gs.errorString();
    // A crash and a non-zero exit are reported the same way, with the exit code and everything
    // written to standard error.
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0)
        return QStringLiteral("Ghostscript acabó con %1: %2").arg(gs.exitCode()).arg(QString::fromLocal8Bit(gs.readAllStandardError()));
    return {};
}
