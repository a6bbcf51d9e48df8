// SPDX-License-Identifier: GPL-3.0-or-later
#include "reductor.h"

#include "contenido_pdf.h"
#include "ejecucion_gs.h"
#include "ejecucion_hijo.h"
#include "protocolo_reductor.h"
#include "rutas.h"

namespace {
using Clave = Motivo::Clave;

// Lo que comparten los dos: cancelado, sin arrancar o fuera de tiempo, cada uno con su motivo.
std::optional<Intento> cortado(const ResultadoProceso& proceso, Clave no_ejecutado, Clave agotado,
                               qint64 limite_ms)
{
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

bool dejo_un_pdf(const QString& salida)
{
    return es_contenido_pdf(salida).value_or(false);
}
}

Intento ReductorGhostscript::reducir(const QString& entrada, const QString& salida, Cancelacion& cancelacion,
                                     qint64 limite_ms)
{
    const auto proceso = ejecutar_hijo(programa_,
                                       obtener_argumentos_gs(escapar_plantilla_salida(proteger_ruta_para_hijo(salida)),
                                                             proteger_ruta_para_hijo(entrada)),
                                       cancelacion, limite_ms);
    if (const auto corte = cortado(proceso, Clave::gs_no_ejecutado, Clave::gs_agotado, limite_ms))
        return *corte;
    if (proceso.codigo_salida != 0 || !dejo_un_pdf(salida))
        return {Intento::Estado::fallo, Motivo{Clave::gs_ilegible}};
    return {Intento::Estado::escrito, {}};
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
        if (dejo_un_pdf(salida))
            return {Intento::Estado::escrito, {}};
        break;
    case protocolo_reductor::sin_imagenes:
        return {Intento::Estado::nada, Motivo{Clave::imagenes_ausentes}};
    case protocolo_reductor::ilegible:
        return {Intento::Estado::fallo, Motivo{Clave::imagenes_ilegibles}};
    case protocolo_reductor::sin_memoria:
        return {Intento::Estado::fallo, Motivo{Clave::sin_memoria}};
    default:
        break;
    }
    return {Intento::Estado::fallo, Motivo{Clave::imagenes_fallidas}};
}
