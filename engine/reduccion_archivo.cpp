// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_archivo.h"

#include "comprobacion.h"
#include "contenido_pdf.h"
#include "ejecucion_gs.h"
#include "rutas.h"
#include "rutas_fs.h"
#include "temporales.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Por debajo de esto el disco está lleno a efectos prácticos: un Ghostscript que
// falló o dejó un resultado roto se quedó sin sitio.
constexpr std::uintmax_t espacio_minimo = 64 * 1024;

const QString motivo_sin_espacio = QStringLiteral("no queda espacio en el disco");

bool disco_lleno(const QString& carpeta)
{
    std::error_code error;
    const fs::space_info espacio = fs::space(a_ruta_nativa(carpeta), error);
    return !error && espacio.available < espacio_minimo;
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

// El disco del destino se llenó: no queda nada de este archivo y la reducción para.
ResultadoArchivo sin_espacio(const QString& temporal)
{
    borrar(temporal);
    return {Desenlace::sin_escribir, motivo_sin_espacio, ResultadoArchivo::Parada::sin_espacio};
}

ResultadoArchivo no_escrito(const QString& temporal, const std::error_code& error, const QString& motivo)
{
    if (es_falta_de_espacio(error))
        return sin_espacio(temporal);
    borrar(temporal);
    return {Desenlace::sin_escribir, motivo};
}

ResultadoArchivo cancelado(const QString& temporal)
{
    borrar(temporal);
    return {Desenlace::sin_escribir, QString(), ResultadoArchivo::Parada::cancelado};
}

// Pone el temporal en la ruta de salida de una vez, sustituyendo un archivo anterior.
ResultadoArchivo colocar(const QString& temporal, const QString& salida, ResultadoArchivo logrado)
{
    std::error_code error;
    fs::rename(a_ruta_nativa(temporal), a_ruta_nativa(salida), error);
    if (error)
        return no_escrito(temporal, error, QStringLiteral("no se pudo escribir el archivo de salida"));
    return logrado;
}

ResultadoArchivo copiar_original(const ArchivoAReducir& archivo, const QString& temporal, qint64 tamano_entrada,
                                 Desenlace desenlace, const QString& motivo = QString())
{
    borrar(temporal);
    const std::error_code error = copiar_bytes(archivo.ruta_entrada, temporal);
    if (error)
        return no_escrito(temporal, error, QStringLiteral("no se pudo copiar el archivo"));
    return colocar(temporal, archivo.ruta_salida,
                   {desenlace, motivo, ResultadoArchivo::Parada::ninguna, tamano_entrada, tamano_entrada});
}

}

ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const QString& nombre_gs,
                                 ComprobadorVivo& comprobador, Cancelacion& cancelacion, const LimiteProceso& limite)
{
    const qint64 tamano_entrada = obtener_tamano(archivo.ruta_entrada);
    const auto es_pdf = tamano_entrada < 0 ? std::nullopt : es_contenido_pdf(archivo.ruta_entrada);
    if (!es_pdf)
        return {Desenlace::sin_escribir, QStringLiteral("no se pudo leer el archivo")};

    const QString temporal = obtener_ruta_temporal(archivo.carpeta_destino, archivo.separador);
    const auto copiar = [&](Desenlace desenlace, const QString& motivo = QString()) {
        return copiar_original(archivo, temporal, tamano_entrada, desenlace, motivo);
    };
    if (!*es_pdf)
        return copiar(Desenlace::copiado);
    // Ghostscript recibe texto: una ruta con bytes que no son texto no le llegaría exacta.
    if (!es_texto_exacto(archivo.ruta_entrada) || !es_texto_exacto(temporal))
        return copiar(Desenlace::sin_reducir, QStringLiteral("su nombre no se puede pasar tal cual a Ghostscript"));

    const qint64 limite_ms = limite.para_tamano(tamano_entrada);
    const Comprobacion examen = comprobador.examinar(archivo.ruta_entrada, cancelacion, limite_ms);
    switch (examen.estado) {
    case Comprobacion::Estado::apto:
        break;
    case Comprobacion::Estado::protegido:
        return copiar(Desenlace::protegido);
    case Comprobacion::Estado::cancelado:
        return cancelado(temporal);
    default:
        return copiar(Desenlace::sin_reducir, examen.motivo);
    }

    const auto proceso = ejecutar_hijo(
        nombre_gs,
        obtener_argumentos_gs(escapar_plantilla_salida(proteger_ruta_para_hijo(temporal)),
                              proteger_ruta_para_hijo(archivo.ruta_entrada)),
        cancelacion, limite_ms);
    switch (proceso.estado) {
    case ResultadoProceso::Estado::cancelado:
        return cancelado(temporal);
    case ResultadoProceso::Estado::no_iniciado:
        borrar(temporal);
        return {Desenlace::sin_escribir, QStringLiteral("no se pudo ejecutar Ghostscript")};
    case ResultadoProceso::Estado::agotado:
        return copiar(Desenlace::sin_reducir, QStringLiteral("Ghostscript tardó más de %1 s").arg(en_segundos(limite_ms)));
    case ResultadoProceso::Estado::terminado:
        break;
    }

    // Con el disco lleno Ghostscript deja un PDF cortado y a veces sale con 0: un
    // resultado rechazado sin sitio en el disco para la reducción.
    const auto rechazar = [&](Desenlace desenlace, const QString& motivo = QString()) {
        return disco_lleno(archivo.carpeta_destino) ? sin_espacio(temporal) : copiar(desenlace, motivo);
    };
    if (proceso.codigo_salida != 0 || !es_contenido_pdf(temporal).value_or(false))
        return rechazar(Desenlace::sin_reducir, QStringLiteral("Ghostscript no pudo leerlo"));
    const qint64 tamano_reducido = obtener_tamano(temporal);
    if (tamano_reducido < 0 || tamano_reducido >= tamano_entrada)
        return rechazar(Desenlace::copiado);

    const Comprobacion comparacion = comprobador.comparar(archivo.ruta_entrada, temporal, cancelacion, limite_ms);
    switch (comparacion.estado) {
    case Comprobacion::Estado::fiel:
        return colocar(temporal, archivo.ruta_salida,
                       {Desenlace::reducido, QString(), ResultadoArchivo::Parada::ninguna, tamano_entrada,
                        tamano_reducido});
    case Comprobacion::Estado::cancelado:
        return cancelado(temporal);
    default:
        return rechazar(Desenlace::sin_reducir, comparacion.motivo);
    }
}
