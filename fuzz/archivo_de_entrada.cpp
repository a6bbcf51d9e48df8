// SPDX-License-Identifier: GPL-3.0-or-later
#include "archivo_de_entrada.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

QString escribir_entrada(const std::uint8_t* datos, std::size_t tamano, const char* nombre)
{
    // En memoria si se puede: se escribe una vez por ejecución.
    const QString carpeta = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The name holds this process's pid and the caller's tag. Each run overwrites the same file,
    // and parallel fuzzer processes get separate ones.
    const QString ruta = QStringLiteral("%1/quelmar-fuzz-%2-%3.pdf").arg(carpeta).arg(::getpid()).arg(nombre);
    QFile archivo(ruta);
    // If the file cannot be opened, the run aborts.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    archivo.write(reinterpret_cast<const char*>(datos), static_cast<qint64>(tamano));
    return ruta;
}
