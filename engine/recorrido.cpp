// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorrido.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <filesystem>
#include <optional>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {
// The native listing is split into real folders and everything else, and entries leading to a
// folder are dropped. A listing failure gives nothing.
std::optional<CarpetaRecorrida> listar_carpeta(const QString& nombre_dir)
{
    const auto entradas = listar_carpeta_nativa(a_ruta_nativa(nombre_dir));
    if (!entradas)
        return std::nullopt;
    CarpetaRecorrida carpeta{nombre_dir, {}, {}};
    for (const EntradaCarpeta& entrada : *entradas) {
        const QString nombre = desde_nombre_nativo(entrada.nombre);
        if (entrada.es_carpeta)
            carpeta.subcarpetas.append(nombre);
        // Un enlace a carpeta no se sigue y no es un archivo.
        else if (!entrada.lleva_a_carpeta)
            carpeta.archivos.append(nombre);
    }
    return carpeta;
}
}

// An unreadable folder, the root included, is reported and skipped but still counts as success, so
// only a visit can stop the walk.
bool recorrer_arbol(const QString& raiz, const QString& separador, const AvisosRecorrido& avisos)
{
    const auto carpeta = listar_carpeta(raiz);
    if (!carpeta) {
        if (avisos.carpeta_ilegible)
            avisos.carpeta_ilegible(raiz);
        return true;
    }
    // A false from a visit at any depth is passed up through every level and ends the whole walk.
    if (!avisos.visitar(*carpeta))
        return false;
    for (const QString& subcarpeta : carpeta->subcarpetas) {
        if (!recorrer_arbol(unir_ruta(raiz, subcarpeta, separador), separador, avisos))
            return false;
    }
    return true;
}

namespace {
// vistas_ keeps the canonical paths of folders already counted and is shared across the whole
// recursion of one count.
class ContadorPdf {
public:
    explicit ContadorPdf(Qt::CaseSensitivity sensibilidad) : sensibilidad_(sensibilidad) {}

    int contar(const fs::path& carpeta)
    {
        std::error_code error;
        // canonical resolves links, so two routes to the same folder give the same key. A folder
        // whose canonical path cannot be obtained counts as zero.
        const fs::path real = fs::canonical(carpeta, error);
        // Un enlace que vuelve a una carpeta ya vista no se cuenta otra vez.
        if (error || !vistas_.insert(real.native()).second)
            return 0;
        int contador = 0;
        // A folder that cannot be listed counts as empty.
        for (const EntradaCarpeta& entrada : listar_carpeta_nativa(carpeta).value_or(std::vector<EntradaCarpeta>{})) {
            const QString nombre = desde_nombre_nativo(entrada.nombre);
            if (nombre.startsWith(QLatin1Char('.')))
                continue;
            // Any entry whose name ends in ".pdf" counts, file or folder; those that lead to a
            // folder are also descended into.
            if (nombre.endsWith(QLatin1String(".pdf"), sensibilidad_))
                ++contador;
            if (entrada.lleva_a_carpeta)
                contador += contar(carpeta / entrada.nombre);
        }
        return contador;
    }

private:
    Qt::CaseSensitivity sensibilidad_;
    std::unordered_set<fs::path::string_type> vistas_;
};
}

int contar_archivos_pdf(const QString& dir_origen, Qt::CaseSensitivity sensibilidad)
{
    // Each call starts with an empty set of seen folders.
    return ContadorPdf(sensibilidad).contar(a_ruta_nativa(dir_origen));
}
