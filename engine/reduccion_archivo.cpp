#include "reduccion_archivo.h"

#include "ejecucion_gs.h"
#include "rutas.h"
#include "rutas_fs.h"

#include <QFile>
#include <QRandomGenerator>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
QString obtener_ruta_temporal(const ArchivoAReducir& archivo)
{
    // Nombre oculto y sin "%", que Ghostscript tomaría por una plantilla.
    for (;;) {
        const QString nombre = QStringLiteral(".quelmar-%1.tmp")
                                   .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const QString ruta = unir_ruta(archivo.carpeta_destino, nombre, archivo.separador);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(a_ruta_nativa(ruta), error)))
            return ruta;
    }
}

bool empieza_como_pdf(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) && archivo.read(5) == "%PDF-";
}

qint64 obtener_tamano(const QString& ruta)
{
    std::error_code error;
    const auto tamano = fs::file_size(a_ruta_nativa(ruta), error);
    return error ? -1 : static_cast<qint64>(tamano);
}

void borrar(const QString& ruta)
{
    std::error_code error;
    fs::remove(a_ruta_nativa(ruta), error);
}

ResultadoArchivo no_escrito(const QString& temporal, const QString& motivo)
{
    borrar(temporal);
    return {DesenlaceArchivo::sin_escribir, motivo, 0, 0};
}

// Pone el temporal en la ruta de salida de una vez, sustituyendo un archivo anterior.
ResultadoArchivo colocar(const QString& temporal, const QString& salida, ResultadoArchivo logrado)
{
    std::error_code error;
    fs::rename(a_ruta_nativa(temporal), a_ruta_nativa(salida), error);
    if (error)
        return no_escrito(temporal, QStringLiteral("no se pudo escribir el archivo de salida"));
    return logrado;
}

ResultadoArchivo copiar_original(const ArchivoAReducir& archivo, const QString& temporal,
                                 qint64 tamano_entrada, DesenlaceArchivo desenlace)
{
    borrar(temporal);
    std::error_code error;
    fs::copy_file(a_ruta_nativa(archivo.ruta_entrada), a_ruta_nativa(temporal),
                  fs::copy_options::overwrite_existing, error);
    if (error)
        return no_escrito(temporal, QStringLiteral("no se pudo copiar el archivo"));
    return colocar(temporal, archivo.ruta_salida, {desenlace, QString(), tamano_entrada, tamano_entrada});
}
}

ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const QString& nombre_gs,
                                 Cancelacion& cancelacion)
{
    const qint64 tamano_entrada = obtener_tamano(archivo.ruta_entrada);
    if (tamano_entrada < 0)
        return {DesenlaceArchivo::sin_escribir, QStringLiteral("no se pudo leer el archivo"), 0, 0};

    const QString temporal = obtener_ruta_temporal(archivo);
    const auto proceso = ejecutar_ghostscript(
        nombre_gs,
        obtener_argumentos_gs(escapar_plantilla_salida(temporal), proteger_ruta_entrada(archivo.ruta_entrada)),
        cancelacion);

    switch (proceso.estado) {
    case ResultadoProceso::Estado::cancelado:
        borrar(temporal);
        return {DesenlaceArchivo::cancelado, QString(), 0, 0};
    case ResultadoProceso::Estado::no_iniciado:
        return no_escrito(temporal, QStringLiteral("no se pudo ejecutar Ghostscript"));
    case ResultadoProceso::Estado::terminado:
        break;
    }

    if (proceso.codigo_salida != 0 || !empieza_como_pdf(temporal))
        return copiar_original(archivo, temporal, tamano_entrada, DesenlaceArchivo::sin_reducir);
    const qint64 tamano_reducido = obtener_tamano(temporal);
    if (tamano_reducido < 0 || tamano_reducido >= tamano_entrada)
        return copiar_original(archivo, temporal, tamano_entrada, DesenlaceArchivo::conservado);
    return colocar(temporal, archivo.ruta_salida,
                   {DesenlaceArchivo::reducido, QString(), tamano_entrada, tamano_reducido});
}
