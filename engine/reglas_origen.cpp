// SPDX-License-Identifier: GPL-3.0-or-later
#include "reglas_origen.h"

#include "rutas.h"
#include "rutas_fs.h"

#include <QFileInfo>
#include <unordered_set>
#include <filesystem>

namespace fs = std::filesystem;

std::optional<QString> obtener_directorio_origen(const QString& ruta, const LineaTexto& mostrar_error)
{
    const QString ultimo = obtener_ultimo_elemento_cualquier_barra(ruta);
    // Con "." o ".." al final el destino caería dentro del propio origen.
    if (ruta.isEmpty() || ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\'))
        || ultimo == QLatin1String(".") || ultimo == QLatin1String("..")) {
        mostrar_error(QStringLiteral("Error: ruta de origen inválida."));
        return std::nullopt;
    }
    const QFileInfo info(ruta);
    if (!info.exists()) {
        mostrar_error(QStringLiteral("Error: ruta de origen no existe."));
        return std::nullopt;
    }
    if (!info.isDir()) {
        mostrar_error(QStringLiteral("Error: ruta de origen no es una carpeta."));
        return std::nullopt;
    }
    return ruta;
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

QString obtener_directorio_destino(const QString& dir_origen)
{
    return dir_origen + QStringLiteral("_reduced");
}
