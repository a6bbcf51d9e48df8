// SPDX-License-Identifier: GPL-3.0-or-later
#include "reductor.h"

#include "contenido_pdf.h"
#include "ejecucion_gs.h"
#include "ejecucion_hijo.h"
#include "nombre_dct.h"
#include "protocolo_reductor.h"
#include "rutas.h"
#include "rutas_fs.h"

#include <QElapsedTimer>

#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {
using Clave = Motivo::Clave;

// Lo que comparten los dos: cancelado, sin arrancar o fuera de tiempo, cada uno con su motivo.
std::optional<Intento> cortado(const ResultadoProceso& proceso, Clave no_ejecutado, Clave agotado,
                               qint64 limite_ms)
{
    // Only a run that reached its end falls through to nullopt, so the caller goes on to read the
    // exit code; cancellation, a failed start and a timeout are settled here.
    switch (proceso.estado) {
    case ResultadoProceso::Estado::cancelado:
        return Intento{Intento::Estado::cancelado, {}};
    case ResultadoProceso::Estado::no_iniciado:
        return Intento{Intento::Estado::fallo, Motivo{no_ejecutado}};
    case ResultadoProceso::Estado::agotado:
        return Intento{Intento::Estado::fallo, Motivo{agotado, en_segundos(limite_ms)}};
    case ResultadoProceso::Estado::terminado:
        break;
    }
    return std::nullopt;
}

// Por qué el reductor dejó las imágenes que se ven con más resolución de la que hace falta.
std::optional<Clave> impedimento(int codigo)
{
    namespace i = protocolo_reductor::impedido;
    // Codes outside this table give nullopt, and ReductorImagenes::reducir then reports
    // imagenes_fallidas.
    switch (codigo) {
    case i::no_sale_menor:
        return Clave::imagenes_no_reduce;
    case i::jpeg2000:
        return Clave::imagenes_jpeg2000;
    case i::un_bit:
        return Clave::imagenes_un_bit;
    case i::pocos_bits:
        return Clave::imagenes_pocos_bits;
    case i::indexada:
        return Clave::imagenes_indexadas;
    case i::otro_color:
        return Clave::imagenes_otro_color;
    case i::transparencia:
        return Clave::imagenes_transparencia;
    case i::demasiado_grande:
        return Clave::imagenes_demasiado_grandes;
    case i::imagen_ilegible:
        return Clave::imagenes_danadas;
    case i::uso_aparte:
        return Clave::imagenes_aparte;
    case i::inabarcable:
        return Clave::imagenes_inabarcables;
    default:
        return std::nullopt;
    }
}

// An output that is missing or can't be read counts as no PDF, because the unknown case is taken
// as false.
bool dejo_un_pdf(const QString& salida)
{
    return es_contenido_pdf(salida).value_or(false);
}

// A size that can't be read comes back as the largest value, so an unreadable output never counts
// as smaller than the input.
std::uintmax_t tamano_de(const QString& ruta)
{
    std::error_code error;
    const std::uintmax_t tamano = fs::file_size(a_ruta_nativa(ruta), error);
    return error ? std::numeric_limits<std::uintmax_t>::max() : tamano;
}
}

Intento ReductorGhostscript::reducir(const QString& entrada, const QString& salida, Cancelacion& cancelacion,
                                     qint64 limite_ms)
{
    // The timer lets the repack step get only what is left of this step's limit. For example, with
    // 10000 ms and Ghostscript taking 7000, reempaquetar gets 3000; at 10000 or more it gets
    // nothing and is skipped.
    QElapsedTimer reloj;
    reloj.start();
    const auto proceso = ejecutar_hijo(programa_,
                                       obtener_argumentos_gs(escapar_plantilla_salida(proteger_ruta_para_hijo(salida)),
                                                             proteger_ruta_para_hijo(entrada)),
                                       cancelacion, limite_ms);
    if (const auto corte = cortado(proceso, Clave::gs_no_ejecutado, Clave::gs_agotado, limite_ms))
        return *corte;
    // A non-zero exit or an output that is not a PDF is a failure, and escribir then passes it to
    // rechazar, which checks whether the disk filled up.
    if (proceso.codigo_salida != 0 || !dejo_un_pdf(salida))
        return {Intento::Estado::fallo, Motivo{Clave::gs_ilegible}};
    // Lo que Ghostscript no hizo menor se rechaza igual, y sin un JPEG no hay nada que
    // reescribir: no se paga el paso sin pérdida (en un árbol de PDF de texto, un
    // proceso por archivo).
    if (tamano_de(salida) < tamano_de(entrada) && nombra_dct(salida)
        && !reempaquetar(salida, cancelacion, limite_ms - reloj.elapsed()))
        return {Intento::Estado::cancelado, {}};
    // Escrito holds whether or not the repack ran or helped; escribir still checks that the output
    // is smaller than the input.
    return {Intento::Estado::escrito, {}};
}

bool ReductorGhostscript::reempaquetar(const QString& salida, Cancelacion& cancelacion, qint64 limite_ms) const
{
    // With no time left, the Ghostscript output stays as it is, and the step is not treated as
    // cancelled.
    if (limite_ms <= 0)
        return true;
    // Otro temporal del mismo proceso junto al primero: el mismo nombre con otro azar.
    const QString reempaquetado = salida.chopped(4) + QStringLiteral("j.tmp");
    const auto proceso = ejecutar_hijo(
        reductor_, {QStringLiteral("reempaquetar"), proteger_ruta_para_hijo(salida), proteger_ruta_para_hijo(reempaquetado)},
        cancelacion, limite_ms);
    // The repacked file replaces the output only if the child ended with reducido, left a PDF and
    // made it strictly smaller.
    const bool util = proceso.estado == ResultadoProceso::Estado::terminado
                      && proceso.codigo_salida == protocolo_reductor::reducido && dejo_un_pdf(reempaquetado)
                      && tamano_de(reempaquetado) < tamano_de(salida);
    std::error_code error;
    if (util)
        fs::rename(a_ruta_nativa(reempaquetado), a_ruta_nativa(salida), error);
    // If the rename failed, the error is set, so the leftover repacked file is removed as well.
    if (!util || error)
        fs::remove(a_ruta_nativa(reempaquetado), error);
    // Only cancellation is reported back; any other repack failure keeps Ghostscript's output.
    return proceso.estado != ResultadoProceso::Estado::cancelado;
}

Intento ReductorImagenes::reducir(const QString& entrada, const QString& salida, Cancelacion& cancelacion,
                                  qint64 limite_ms)
{
    const auto proceso = ejecutar_hijo(programa_, {proteger_ruta_para_hijo(entrada), proteger_ruta_para_hijo(salida)},
                                       cancelacion, limite_ms);
    if (const auto corte = cortado(proceso, Clave::imagenes_no_ejecutado, Clave::imagenes_agotado, limite_ms))
        return *corte;
    switch (proceso.codigo_salida) {
    case protocolo_reductor::reducido:
        // A reducido code without a valid PDF falls through to imagenes_fallidas.
        if (dejo_un_pdf(salida))
            return {Intento::Estado::escrito, {}};
        break;
    case protocolo_reductor::sin_imagenes:
        // Nada sends escribir down the path that deletes the temporary file with no disk-full
        // check, while fallo goes through rechazar.
        return {Intento::Estado::nada, Motivo{Clave::imagenes_ausentes}};
    case protocolo_reductor::ilegible:
        return {Intento::Estado::fallo, Motivo{Clave::imagenes_ilegibles}};
    case protocolo_reductor::sin_memoria:
        // Sin_memoria makes agoto_memoria true, which stops the other path from being tried.
        return {Intento::Estado::fallo, Motivo{Clave::sin_memoria}};
    default:
        // A known reason for leaving the images as they are is a plain "nothing done", not a
        // failure.
        if (const auto clave = impedimento(proceso.codigo_salida))
            return {Intento::Estado::nada, Motivo{*clave}};
        break;
    }
    return {Intento::Estado::fallo, Motivo{Clave::imagenes_fallidas}};
}
