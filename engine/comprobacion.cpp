// SPDX-License-Identifier: GPL-3.0-or-later
#include "comprobacion.h"

#include "cancelacion.h"
#include "ejecucion_hijo.h"
#include "hijo_propio.h"
#include "rutas.h"

#include <QElapsedTimer>

namespace {
using Estado = Comprobacion::Estado;
using Clave = Motivo::Clave;
using protocolo_comprobador::Palabra;
using protocolo_comprobador::Verbo;

Comprobacion fallo(Clave clave, qint64 numero = 0)
{
    return {Estado::fallo, Motivo{clave, numero}};
}

// Solo vale una línea conocida; cualquier otra cosa es un fallo.
Comprobacion leer_veredicto(const QByteArray& linea, Verbo verbo)
{
    const auto respuesta = protocolo_comprobador::leer_respuesta(linea, verbo);
    if (!respuesta)
        return fallo(Clave::comprobacion_inacabada);
    switch (respuesta->palabra) {
    case Palabra::apto:
        return {Estado::apto, {}};
    case Palabra::protegido:
        return {Estado::protegido, {}};
    case Palabra::conservar:
        return {Estado::conservar, *respuesta->motivo};
    case Palabra::fiel:
        return {Estado::fiel, {}};
    case Palabra::infiel:
        break;
    }
    return {Estado::infiel, *respuesta->motivo};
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

Comprobacion ComprobadorVivo::comparar(Verbo verbo, const QString& original, const QString& resultado,
                                       Cancelacion& cancelacion, qint64 limite_ms)
{
    return pedir({verbo, {proteger_ruta_para_hijo(original), proteger_ruta_para_hijo(resultado)}}, cancelacion,
                 limite_ms);
}

bool ComprobadorVivo::arrancar()
{
    hijo_ = std::make_unique<HijoPropio>();
    if (!hijo_->arrancar(programa_, {QStringLiteral("--servir")})) {
        hijo_.reset();
        return false;
    }
    saludado_ = false;
    return true;
}

void ComprobadorVivo::parar()
{
    if (!hijo_)
        return;
    QProcess& proceso = hijo_->proceso();
    if (proceso.state() != QProcess::NotRunning) {
        // Sin más peticiones termina solo; si no, se le mata.
        proceso.closeWriteChannel();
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
    const qint64 queda = limite_ms - reloj.elapsed();
    switch (esperar_hijo(proceso, cancelacion, queda, [&] { return proceso.canReadLine(); })) {
    case FinEspera::listo:
        linea = proceso.readLine();
        return std::nullopt;
    case FinEspera::cancelado:
        return Comprobacion{Estado::cancelado, {}};
    case FinEspera::agotado:
        return fallo(Clave::comprobacion_agotada, en_segundos(limite_ms));
    case FinEspera::acabado:
        break;
    }
    return fallo(Clave::comprobacion_inacabada);
}

Comprobacion ComprobadorVivo::pedir(const protocolo_comprobador::Peticion& peticion, Cancelacion& cancelacion,
                                    qint64 limite_ms)
{
    if (cancelacion.esta_solicitada())
        return {Estado::cancelado, {}};
    if (!hijo_ && !arrancar())
        return fallo(Clave::comprobacion_no_ejecutada);

    QElapsedTimer reloj;
    reloj.start();
    hijo_->proceso().write(protocolo_comprobador::escribir_peticion(peticion));
    QByteArray linea;
    std::optional<Comprobacion> corte;
    // El saludo llega antes que la primera respuesta, dentro del mismo límite.
    if (!saludado_) {
        corte = leer_linea(linea, cancelacion, reloj, limite_ms);
        if (!corte && !protocolo_comprobador::es_saludo_valido(linea))
            corte = fallo(Clave::comprobador_ajeno);
        saludado_ = !corte;
    }
    if (!corte)
        corte = leer_linea(linea, cancelacion, reloj, limite_ms);
    const Comprobacion comprobacion = corte ? *corte : leer_veredicto(linea, peticion.verbo);
    // Tras un fallo no se sabe en qué estado quedó: el siguiente empieza de cero.
    if (comprobacion.estado == Estado::fallo || comprobacion.estado == Estado::cancelado) {
        hijo_->proceso().kill();
        parar();
    }
    return comprobacion;
}
