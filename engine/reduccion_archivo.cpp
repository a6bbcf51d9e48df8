// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_archivo.h"

#include "contenido_pdf.h"
#include "estructura_pdf.h"
#include "rutas.h"
#include "rutas_fs.h"
#include "temporales.h"

#include <filesystem>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace {
// Por debajo de esto el disco está lleno a efectos prácticos: un Ghostscript que
// falló o dejó un resultado roto se quedó sin sitio.
constexpr std::uintmax_t espacio_minimo = 64 * 1024;

const QString motivo_sin_espacio = QStringLiteral("no queda espacio en el disco");

bool es_falta_de_espacio(const std::error_code& error)
{
    if (error == std::errc::no_space_on_device)
        return true;
#ifdef Q_OS_WIN
    return error.value() == ERROR_DISK_FULL || error.value() == ERROR_HANDLE_DISK_FULL;
#else
    return error.value() == EDQUOT;
#endif
}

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

ResultadoArchivo no_escrito(const QString& temporal, const std::error_code& error, const QString& motivo)
{
    borrar(temporal);
    if (es_falta_de_espacio(error))
        return {DesenlaceArchivo::sin_espacio, motivo_sin_espacio, 0, 0};
    return {DesenlaceArchivo::sin_escribir, motivo, 0, 0};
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

ResultadoArchivo copiar_original(const ArchivoAReducir& archivo, const QString& temporal,
                                 qint64 tamano_entrada, DesenlaceArchivo desenlace)
{
    borrar(temporal);
    const std::error_code error = copiar_bytes(archivo.ruta_entrada, temporal);
    if (error)
        return no_escrito(temporal, error, QStringLiteral("no se pudo copiar el archivo"));
    return colocar(temporal, archivo.ruta_salida, {desenlace, QString(), tamano_entrada, tamano_entrada});
}

// Un resultado vale si está entero (libqpdf lo abre sin repararlo) y tiene las
// mismas páginas que la entrada, cuando la entrada se pudo leer.
bool es_resultado_fiel(const QString& temporal, const EstructuraPdf& entrada)
{
    const EstructuraPdf salida = leer_estructura_pdf(temporal);
    if (!salida.legible || salida.con_avisos)
        return false;
    return !entrada.legible || salida.paginas == entrada.paginas;
}
}

ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const QString& nombre_gs,
                                 Cancelacion& cancelacion, const LimiteGhostscript& limite)
{
    const qint64 tamano_entrada = obtener_tamano(archivo.ruta_entrada);
    const auto es_pdf = tamano_entrada < 0 ? std::nullopt : es_contenido_pdf(archivo.ruta_entrada);
    if (!es_pdf)
        return {DesenlaceArchivo::sin_escribir, QStringLiteral("no se pudo leer el archivo"), 0, 0};

    const QString temporal = obtener_ruta_temporal(archivo.carpeta_destino, archivo.separador);
    if (!*es_pdf)
        return copiar_original(archivo, temporal, tamano_entrada, DesenlaceArchivo::copiado);
    // Ghostscript recibe texto: una ruta con bytes que no son texto no le llegaría exacta.
    if (!es_texto_exacto(archivo.ruta_entrada) || !es_texto_exacto(temporal))
        return copiar_original(archivo, temporal, tamano_entrada, DesenlaceArchivo::sin_reducir);
    const EstructuraPdf entrada = leer_estructura_pdf(archivo.ruta_entrada);
    if (entrada.protegido())
        return copiar_original(archivo, temporal, tamano_entrada, DesenlaceArchivo::protegido);

    const auto proceso = ejecutar_ghostscript(
        nombre_gs,
        obtener_argumentos_gs(escapar_plantilla_salida(proteger_ruta_para_gs(temporal, obtener_reglas_windows())),
                              proteger_ruta_para_gs(archivo.ruta_entrada, obtener_reglas_windows())),
        cancelacion, limite.para_tamano(tamano_entrada));

    switch (proceso.estado) {
    case ResultadoProceso::Estado::cancelado:
        borrar(temporal);
        return {DesenlaceArchivo::cancelado, QString(), 0, 0};
    case ResultadoProceso::Estado::no_iniciado:
        borrar(temporal);
        return {DesenlaceArchivo::sin_escribir, QStringLiteral("no se pudo ejecutar Ghostscript"), 0, 0};
    case ResultadoProceso::Estado::agotado:
        return copiar_original(archivo, temporal, tamano_entrada, DesenlaceArchivo::sin_reducir);
    case ResultadoProceso::Estado::terminado:
        break;
    }

    const bool termino_bien = proceso.codigo_salida == 0 && es_contenido_pdf(temporal).value_or(false);
    const qint64 tamano_reducido = termino_bien ? obtener_tamano(temporal) : -1;
    const bool mas_pequeno = tamano_reducido >= 0 && tamano_reducido < tamano_entrada;
    if (termino_bien && mas_pequeno && es_resultado_fiel(temporal, entrada))
        return colocar(temporal, archivo.ruta_salida,
                       {DesenlaceArchivo::reducido, QString(), tamano_entrada, tamano_reducido});
    // Con el disco lleno Ghostscript deja un PDF cortado y a veces sale con 0.
    if (disco_lleno(archivo.carpeta_destino)) {
        borrar(temporal);
        return {DesenlaceArchivo::sin_espacio, motivo_sin_espacio, 0, 0};
    }
    const bool solo_no_es_mas_pequeno = termino_bien && !mas_pequeno;
    return copiar_original(archivo, temporal, tamano_entrada,
                           solo_no_es_mas_pequeno ? DesenlaceArchivo::copiado : DesenlaceArchivo::sin_reducir);
}
