// SPDX-License-Identifier: GPL-3.0-or-later
#include "perfil_prueba.h"

#include <QCoreApplication>

PerfilPlataforma obtener_perfil_prueba()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("/"), QCoreApplication::applicationDirPath() + QStringLiteral("/bin/gswin/gswin64c.exe")};
#else
    return {QStringLiteral("/"), QStringLiteral("gs")};
#endif
}
