// SPDX-License-Identifier: GPL-3.0-or-later
#include "carpetas_destino.h"

#include "motivo.h"
#include "rutas_fs.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {
fs::path obtener_ruta_real(const QString& ruta)
{
    std::error_code error;
    const fs::path absoluta = fs::absolute(a_ruta_nativa(ruta), error);
    if (error)
        return {};
    fs::path real = fs::weakly_canonical(absoluta, error);
    if (!error)
        return real;
    // Un nombre más largo de lo que admite el sistema no puede existir, y menos ser un
    // enlace: basta con resolver su carpeta y añadirle el nombre tal cual.
    if (error != std::errc::filename_too_long)
        return {};
    real = fs::weakly_canonical(absoluta.parent_path(), error);
    return error ? fs::path() : real / absoluta.filename();
}

// Verdadero si interior es base o cuelga de ella, pieza a pieza.
bool contiene(const fs::path& base, const fs::path& interior)
{
    auto b = base.begin();
    auto i = interior.begin();
    for (; b != base.end(); ++b, ++i) {
        if (b->empty() && std::next(b) == base.end())
            break;  // una barra final en la base
        if (i == interior.end() || *b != *i)
            return false;
    }
    return true;
}
}

bool se_solapan(const QString& dir_origen, const QString& dir_destino)
{
    const fs::path origen = obtener_ruta_real(dir_origen);
    const fs::path destino = obtener_ruta_real(dir_destino);
    // Sin poder resolverlas no se puede descartar el solapamiento.
    if (origen.empty() || destino.empty())
        return true;
    return contiene(origen, destino) || contiene(destino, origen);
}

CarpetasDestino::CarpetasDestino(const QString& dir_destino, const QString& separador)
    : dir_destino_(dir_destino), separador_(separador), destino_real_(obtener_ruta_real(dir_destino))
{
}

bool CarpetasDestino::esta_dentro(const fs::path& ruta) const
{
    std::error_code error;
    const fs::path real = fs::canonical(ruta, error);
    return !error && !destino_real_.empty() && contiene(destino_real_, real);
}

std::optional<QString> CarpetasDestino::preparar(const QString& relativa)
{
    fs::path actual = a_ruta_nativa(dir_destino_);
    for (const QString& pieza : relativa.split(separador_, Qt::SkipEmptyParts)) {
        actual /= a_ruta_nativa(pieza);
        std::error_code error;
        const fs::file_status propio = fs::symlink_status(actual, error);
        if (!fs::exists(propio)) {
            // Su padre ya se comprobó dentro del destino: crearla aquí es seguro.
            if (!fs::create_directory(actual, error) || error)
                return Motivo{Motivo::Clave::carpeta_no_creada}.texto();
            creadas_.push_back(actual);
            continue;
        }
        if (fs::is_symlink(propio)) {
            if (!esta_dentro(actual))
                return Motivo{Motivo::Clave::carpeta_enlace}.texto();
            if (!fs::is_directory(fs::status(actual, error)))
                return Motivo{Motivo::Clave::carpeta_no_creada}.texto();
            continue;
        }
        if (!fs::is_directory(propio))
            return Motivo{Motivo::Clave::carpeta_no_creada}.texto();
    }
    return std::nullopt;
}

void CarpetasDestino::borrar_creadas_vacias()
{
    for (auto it = creadas_.rbegin(); it != creadas_.rend(); ++it) {
        std::error_code error;
        if (fs::is_empty(*it, error) && !error)
            fs::remove(*it, error);
    }
    creadas_.clear();
}
