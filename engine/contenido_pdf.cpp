// SPDX-License-Identifier: GPL-3.0-or-later
#include "contenido_pdf.h"

#include "rutas_fs.h"

#include <cstring>
#include <string_view>

// Reads at most 1024 bytes. A shorter file is searched only over the bytes actually read, so an
// empty file gives false, not nothing.
std::optional<bool> es_contenido_pdf(const QString& ruta)
{
    std::FILE* archivo = abrir_para_leer(ruta);
    if (!archivo)
        return std::nullopt;
    char cabecera[1024];
    const size_t leidos = std::fread(cabecera, 1, sizeof(cabecera), archivo);
    const bool fallo = std::ferror(archivo) != 0;
    std::fclose(archivo);
    // A read error gives nothing, the same as a failed open. The file is closed before that check,
    // so it is closed on both paths.
    if (fallo)
        return std::nullopt;
    return std::string_view(cabecera, leidos).find("%PDF-") != std::string_view::npos;
}
