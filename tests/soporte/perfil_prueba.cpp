// SPDX-License-Identifier: GPL-3.0-or-later
#include "perfil_prueba.h"

#include <QCoreApplication>

PerfilPlataforma obtener_perfil_prueba()
{
    const QString carpeta = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    return {QStringLiteral("/"), carpeta + QStringLiteral("/bin/gswin/gswin64c.exe"),
            obtener_ruta_comprobador(carpeta)};
#else
    return {QStringLiteral("/"), QStringLiteral("gs"), QStringLiteral(QUELMAR_COMPROBADOR)};
#endif
}
