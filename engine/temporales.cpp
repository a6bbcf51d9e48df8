// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporales.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSysInfo>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// A temporary is recognised only by this leading-dot prefix together with the suffix, and the
// orphan sweep strips exactly these two strings before splitting the rest.
const QString prefijo = QStringLiteral(".quelmar-");
const QString sufijo = QStringLiteral(".tmp");

// Una carpeta de red la comparten varios equipos: solo se juzga lo de este. El nombre
// del equipo no cambia mientras corre el programa: se resume una sola vez.
const QString& obtener_equipo()
{
    // Only the first 8 hex digits of the SHA-256 of the host name are kept, so this part never
    // holds a '-' and the sweep can split the name on '-' into exactly three pieces.
    static const QString equipo = QString::fromLatin1(
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    return equipo;
}
}

QString obtener_ruta_temporal(const QString& carpeta, const QString& separador)
{
    // Sin "%", que Ghostscript tomaría por una plantilla.
    const QString propio = prefijo + obtener_equipo() + QLatin1Char('-')
                           + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    // Draws random 16-hex-digit names until one does not exist; symlink_status makes a dangling
    // link count as taken. Nothing reserves the name, it is only free when checked.
    for (;;) {
        const QString nombre =
            propio + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
            + sufijo;
        const QString ruta = unir_ruta(carpeta, nombre, separador);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(a_ruta_nativa(ruta), error)))
            return ruta;
    }
}

bool es_nombre_temporal(const QString& nombre)
{
    return nombre.startsWith(prefijo) && nombre.endsWith(sufijo);
}

void borrar_temporales_huerfanos(const QString& carpeta)
{
    const QString equipo = obtener_equipo();
    const fs::path nativa = a_ruta_nativa(carpeta);
    // A folder that cannot be listed gives an empty list, so nothing is done.
    for (const EntradaCarpeta& entrada : listar_carpeta_nativa(nativa).value_or(std::vector<EntradaCarpeta>{})) {
        const QString nombre = desde_nombre_nativo(entrada.nombre);
        if (!es_nombre_temporal(nombre))
            continue;
        // Example: ".quelmar-1a2b3c4d-4321-<16 hex>.tmp" becomes the host hash, pid 4321 and the
        // random part. Any other number of pieces leaves es_numero false, and the entry is
        // skipped.
        const QStringList partes = nombre.mid(prefijo.size()).chopped(sufijo.size()).split(QLatin1Char('-'));
        bool es_numero = false;
        const qint64 pid = partes.size() == 3 ? partes[1].toLongLong(&es_numero) : 0;
        // Only names from this host whose process is gone get past this check.
        if (!es_numero || partes[0] != equipo || proceso_vivo(pid))
            continue;
        std::error_code error;
        // Only plain files are removed, and a failed removal is ignored.
        if (entrada.es_archivo)
            fs::remove(nativa / entrada.nombre, error);
    }
}
