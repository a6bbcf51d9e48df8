// SPDX-License-Identifier: GPL-3.0-or-later
#include "reglas_origen.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <QFileInfo>

// Trailing separators are checked on the raw text, because the last element of "/fotos/" is empty.
// "." and ".." are checked the same way, so "/fotos/.." is refused before the disk is looked at.
std::optional<QString> obtener_directorio_origen(const QString& ruta, const LineaTexto& mostrar_error)
{
    const QString ultimo = obtener_ultimo_elemento_cualquier_barra(ruta);
    // Con "." o ".." al final el destino caería dentro del propio origen.
    if (ruta.isEmpty() || ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\'))
        || ultimo == QLatin1String(".") || ultimo == QLatin1String("..")) {
        mostrar_error(QStringLiteral("Error: ruta de origen inválida."));
        return std::nullopt;
    }
    // Only an existing folder passes. A missing path and a file each get their own message.
    const QFileInfo info(ruta);
    if (!info.exists()) {
        mostrar_error(QStringLiteral("Error: ruta de origen no existe."));
        return std::nullopt;
    }
    if (!info.isDir()) {
        mostrar_error(QStringLiteral("Error: ruta de origen no es una carpeta."));
        return std::nullopt;
    }
    // The path is returned exactly as typed, not normalised.
    return ruta;
}

QString obtener_directorio_destino(const QString& dir_origen)
{
    // "/home/fotos" gives "/home/fotos_reduced".
    return dir_origen + QStringLiteral("_reduced");
}
