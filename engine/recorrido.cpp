// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorrido.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {
std::optional<CarpetaRecorrida> listar_carpeta(const QString& nombre_dir)
{
    std::error_code error;
    fs::directory_iterator entradas(a_ruta_nativa(nombre_dir), error);
    if (error)
        return std::nullopt;
    CarpetaRecorrida carpeta{nombre_dir, {}, {}};
    for (const fs::directory_iterator fin; entradas != fin; entradas.increment(error)) {
        if (error)
            return std::nullopt;
        const fs::directory_entry& entrada = *entradas;
        const QString nombre = desde_nombre_nativo(entrada.path().filename());
        std::error_code error_tipo;
        const fs::file_status propio = entrada.symlink_status(error_tipo);
        if (fs::is_directory(propio)) {
            carpeta.subcarpetas.append(nombre);
        } else if (fs::is_symlink(propio)) {
            // Un enlace a carpeta no se sigue y no es un archivo.
            if (!fs::is_directory(entrada.status(error_tipo)))
                carpeta.archivos.append(nombre);
        } else {
            carpeta.archivos.append(nombre);
        }
    }
    if (error)
        return std::nullopt;
    return carpeta;
}
}

bool recorrer_arbol(const QString& raiz, const QString& separador, const AvisosRecorrido& avisos)
{
    const auto carpeta = listar_carpeta(raiz);
    if (!carpeta) {
        if (avisos.carpeta_ilegible)
            avisos.carpeta_ilegible(raiz);
        return true;
    }
    if (!avisos.visitar(*carpeta))
        return false;
    for (const QString& subcarpeta : carpeta->subcarpetas) {
        if (!recorrer_arbol(unir_ruta(raiz, subcarpeta, separador), separador, avisos))
            return false;
    }
    return true;
}
