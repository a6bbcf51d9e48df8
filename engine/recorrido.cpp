// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorrido.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <filesystem>
#include <optional>
#include <unordered_set>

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

namespace {
class ContadorPdf {
public:
    explicit ContadorPdf(Qt::CaseSensitivity sensibilidad) : sensibilidad_(sensibilidad) {}

    int contar(const fs::path& carpeta)
    {
        std::error_code error;
        const fs::path real = fs::canonical(carpeta, error);
        // Un enlace que vuelve a una carpeta ya vista no se cuenta otra vez.
        if (error || !vistas_.insert(real.native()).second)
            return 0;
        int contador = 0;
        fs::directory_iterator entradas(carpeta, error);
        for (const fs::directory_iterator fin; !error && entradas != fin; entradas.increment(error)) {
            const QString nombre = desde_nombre_nativo(entradas->path().filename());
            if (nombre.startsWith(QLatin1Char('.')))
                continue;
            if (nombre.endsWith(QLatin1String(".pdf"), sensibilidad_))
                ++contador;
            std::error_code error_tipo;
            if (entradas->is_directory(error_tipo))
                contador += contar(entradas->path());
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
    return ContadorPdf(sensibilidad).contar(a_ruta_nativa(dir_origen));
}
