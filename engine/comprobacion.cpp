// SPDX-License-Identifier: GPL-3.0-or-later
#include "comprobacion.h"

#include "cancelacion.h"
#include "ejecucion_hijo.h"
#include "hijo_propio.h"
#include "rutas.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {
using Estado = Comprobacion::Estado;
using Clave = Motivo::Clave;
using protocolo_comprobador::Verbo;

// A failure carries no response, only the reason and its optional number.
Comprobacion fallo(Clave clave, qint64 numero = 0)
{
    return {Estado::fallo, {}, Motivo{clave, numero}};
}

Comprobacion cancelada()
{
    return {Estado::cancelado, {}, {}};
}

// Solo vale una línea conocida; cualquier otra cosa es un fallo.
Comprobacion leer_veredicto(const QByteArray& linea, Verbo verbo)
{
    // The verb is passed so that the reply is checked against the request that was made.
    const auto respuesta = protocolo_comprobador::leer_respuesta(linea, verbo);
    if (!respuesta)
        return fallo(Clave::comprobacion_inacabada);
    return {Estado::respondio, *respuesta, {}};
}
}

ComprobadorVivo::ComprobadorVivo(const QString& programa) : programa_(programa) {}

ComprobadorVivo::~ComprobadorVivo()
{
    parar();
}

Comprobacion ComprobadorVivo::examinar(const QString& original, Cancelacion& cancelacion, qint64 limite_ms)
{
    return pedir({Verbo::examinar, {proteger_ruta_para_hijo(original)}}, cancelacion, limite_ms);
}

void ComprobadorVivo::anunciar_siguiente(const QString& original)
{
    // Fire-and-forget: no reply is read, and a stopped or missing child is not started for it.
    if (hijo_ && hijo_->proceso().state() == QProcess::Running)
        hijo_->proceso().write(
            protocolo_comprobador::escribir_peticion({Verbo::leer_siguiente, {proteger_ruta_para_hijo(original)}}));
}

Comprobacion ComprobadorVivo::comparar(Verbo verbo, const QString& original, const QString& resultado,
                                       Cancelacion& cancelacion, qint64 limite_ms)
{
    // The same as enviar followed by recoger, for callers that do not overlap the wait with other
    // work.
    if (const auto fallo_envio = enviar_comparacion(verbo, original, resultado, cancelacion, limite_ms))
        return *fallo_envio;
    return recoger(cancelacion);
}

std::optional<Comprobacion> ComprobadorVivo::enviar_comparacion(Verbo verbo, const QString& original,
                                                                const QString& resultado, Cancelacion& cancelacion,
                                                                qint64 limite_ms)
{
    return enviar({verbo, {proteger_ruta_para_hijo(original), proteger_ruta_para_hijo(resultado)}}, cancelacion,
                  limite_ms);
}

bool ComprobadorVivo::arrancar()
{
    // Each start creates a new process. saludado_ is reset because a fresh child sends its
    // greeting first.
    hijo_ = std::make_unique<HijoPropio>();
    if (!hijo_->arrancar(programa_, {QStringLiteral("--servir")})) {
        hijo_.reset();
        return false;
    }
    saludado_ = false;
    // The process is the connection's context, so the connection goes away when the child is
    // destroyed.
    QObject::connect(&hijo_->proceso(), &QProcess::readyReadStandardOutput, &hijo_->proceso(),
                     [this] { anotar_llegada(); });
    return true;
}

void ComprobadorVivo::anotar_llegada()
{
    // Only the first arrival of the request in flight is recorded.
    if (!en_vuelo_ || en_vuelo_->llegada_ms)
        return;
    // Sin saludo aún, la respuesta es la segunda línea.
    QProcess& proceso = hijo_->proceso();
    // peek does not consume anything, so recoger still reads these lines. Before the greeting, one
    // complete line is only the greeting and is not enough.
    const qsizetype lineas = proceso.peek(proceso.bytesAvailable()).count('\n');
    if (lineas >= (saludado_ ? 1 : 2))
        en_vuelo_->llegada_ms = en_vuelo_->reloj.elapsed();
}

void ComprobadorVivo::parar()
{
    if (!hijo_)
        return;
    QProcess& proceso = hijo_->proceso();
    if (proceso.state() != QProcess::NotRunning) {
        // Sin más peticiones termina solo; si no, se le mata.
        proceso.closeWriteChannel();
        // Closing stdin signals the end; the child gets 2 s before it is killed and waited for
        // without a limit.
        if (!proceso.waitForFinished(2000)) {
            proceso.kill();
            proceso.waitForFinished(-1);
        }
    }
    hijo_.reset();
}

std::optional<Comprobacion> ComprobadorVivo::leer_linea(QByteArray& linea, Cancelacion& cancelacion,
                                                        const QElapsedTimer& reloj, qint64 limite_ms)
{
    QProcess& proceso = hijo_->proceso();
    // The remaining time is measured from the request's own clock, so the greeting and the answer
    // share one budget.
    const qint64 queda = limite_ms - reloj.elapsed();
    switch (esperar_hijo(proceso, cancelacion, queda, [&] { return proceso.canReadLine(); })) {
    case FinEspera::listo:
        linea = proceso.readLine();
        return std::nullopt;
    case FinEspera::cancelado:
        return cancelada();
    case FinEspera::agotado:
        return fallo(Clave::comprobacion_agotada, en_segundos(limite_ms));
    // The child ended without a complete line.
    case FinEspera::acabado:
        break;
    }
    return fallo(Clave::comprobacion_inacabada);
}

Comprobacion ComprobadorVivo::pedir(const protocolo_comprobador::Peticion& peticion, Cancelacion& cancelacion,
                                    qint64 limite_ms)
{
    if (const auto fallo_envio = enviar(peticion, cancelacion, limite_ms))
        return *fallo_envio;
    return recoger(cancelacion);
}

std::optional<Comprobacion> ComprobadorVivo::enviar(const protocolo_comprobador::Peticion& peticion,
                                                    Cancelacion& cancelacion, qint64 limite_ms)
{
    // Reset here so that a cancelled or unstarted request reports 0 ms.
    duracion_ms_ = 0;
    if (cancelacion.esta_solicitada())
        return cancelada();
    // The child is started lazily, on the first request or after parar discarded a failed one.
    if (!hijo_ && !arrancar())
        return fallo(Clave::comprobacion_no_ejecutada);
    // Only one request is in flight at a time. recoger requires a successful enviar before it,
    // because it dereferences en_vuelo_.
    en_vuelo_ = EnVuelo{peticion.verbo, limite_ms, {}, std::nullopt};
    en_vuelo_->reloj.start();
    hijo_->proceso().write(protocolo_comprobador::escribir_peticion(peticion));
    return std::nullopt;
}

Comprobacion ComprobadorVivo::recoger(Cancelacion& cancelacion)
{
    // Copied because en_vuelo_ is reset before the verdict is parsed.
    const EnVuelo peticion = *en_vuelo_;
    const qint64 limite_ms = peticion.limite_ms;
    QByteArray linea;
    std::optional<Comprobacion> corte;
    // El saludo llega antes que la primera respuesta, dentro del mismo límite.
    if (!saludado_) {
        corte = leer_linea(linea, cancelacion, peticion.reloj, limite_ms);
        if (!corte && !protocolo_comprobador::es_saludo_valido(linea))
            corte = fallo(Clave::comprobador_ajeno);
        saludado_ = !corte;
    }
    if (!corte)
        corte = leer_linea(linea, cancelacion, peticion.reloj, limite_ms);
    // Una respuesta que llegó pasado el límite, mientras otro hijo escribía, llegó tarde igual.
    const qint64 llegada_ms = en_vuelo_->llegada_ms.value_or(peticion.reloj.elapsed());
    if (!corte && llegada_ms > limite_ms)
        corte = fallo(Clave::comprobacion_agotada, en_segundos(limite_ms));
    en_vuelo_.reset();
    // For example, an arrival at 45000 ms with a 30000 ms limit charges 30000.
    duracion_ms_ = std::min(llegada_ms, limite_ms);
    const Comprobacion comprobacion = corte ? *corte : leer_veredicto(linea, peticion.verbo);
    // Tras un fallo no se sabe en qué estado quedó: el siguiente empieza de cero.
    if (comprobacion.estado != Estado::respondio) {
        // Killing first keeps parar from waiting 2 s for a clean exit.
        hijo_->proceso().kill();
        parar();
    }
    return comprobacion;
}
