// SPDX-License-Identifier: GPL-3.0-or-later
#include "comprobacion.h"

#include "cancelacion.h"
#include "ejecucion_hijo.h"
#include "hijo_propio.h"
#include "rutas.h"

#include <QEventLoop>
#include <QTimer>

namespace {
QString motivo_agotado(qint64 limite_ms)
{
    return QStringLiteral("la comprobación tardó más de %1 s").arg(en_segundos(limite_ms));
}

// Cada ruta va en la petición con sus bytes de texto escapados: un tabulador o un
// salto de línea del nombre no parten la línea.
QByteArray campo(const QString& ruta)
{
    return proteger_ruta_para_hijo(ruta).toUtf8().toPercentEncoding();
}

// Solo vale una línea conocida; cualquier otra cosa es un fallo.
Comprobacion leer_veredicto(const QByteArray& respuesta, bool examen)
{
    using Estado = Comprobacion::Estado;
    const QString linea = QString::fromUtf8(respuesta).chopped(1);
    const QString palabra = linea.section(QLatin1Char('\t'), 0, 0);
    const QString motivo = linea.section(QLatin1Char('\t'), 1).trimmed();
    if (examen && linea == QLatin1String("apto"))
        return {Estado::apto, {}};
    if (examen && linea == QLatin1String("protegido"))
        return {Estado::protegido, {}};
    if (examen && palabra == QLatin1String("conservar") && !motivo.isEmpty())
        return {Estado::conservar, motivo};
    if (!examen && linea == QLatin1String("fiel"))
        return {Estado::fiel, {}};
    if (!examen && palabra == QLatin1String("infiel") && !motivo.isEmpty())
        return {Estado::infiel, motivo};
    return {Estado::fallo, QStringLiteral("la comprobación no terminó")};
}
}

ComprobadorVivo::ComprobadorVivo(const QString& programa) : programa_(programa) {}

ComprobadorVivo::~ComprobadorVivo()
{
    parar();
}

Comprobacion ComprobadorVivo::examinar(const QString& original, Cancelacion& cancelacion, qint64 limite_ms)
{
    return pedir("examinar\t" + campo(original) + '\n', true, cancelacion, limite_ms);
}

Comprobacion ComprobadorVivo::comparar(const QString& original, const QString& resultado, Cancelacion& cancelacion,
                                       qint64 limite_ms)
{
    return pedir("comparar\t" + campo(original) + '\t' + campo(resultado) + '\n', false, cancelacion, limite_ms);
}

bool ComprobadorVivo::arrancar()
{
    hijo_ = std::make_unique<HijoPropio>();
    if (!hijo_->arrancar(programa_, {QStringLiteral("--servir")})) {
        hijo_.reset();
        return false;
    }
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

Comprobacion ComprobadorVivo::pedir(const QByteArray& peticion, bool examen, Cancelacion& cancelacion,
                                    qint64 limite_ms)
{
    using Estado = Comprobacion::Estado;
    if (cancelacion.esta_solicitada())
        return {Estado::cancelado, {}};
    if (!hijo_ && !arrancar())
        return {Estado::fallo, QStringLiteral("no se pudo ejecutar la comprobación")};

    QProcess& proceso = hijo_->proceso();
    QEventLoop espera;
    const auto al_leer = [&] {
        if (proceso.canReadLine())
            espera.quit();
    };
    const auto lectura = QObject::connect(&proceso, &QProcess::readyReadStandardOutput, &espera, al_leer);
    const auto final = QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    const auto cancelar = QObject::connect(&cancelacion, &Cancelacion::solicitada, &espera, &QEventLoop::quit);
    bool agotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        agotado = true;
        espera.quit();
    });
    proceso.write(peticion);
    limite.start(std::chrono::milliseconds(limite_ms));
    if (!proceso.canReadLine() && proceso.state() != QProcess::NotRunning)
        espera.exec();
    QObject::disconnect(lectura);
    QObject::disconnect(final);
    QObject::disconnect(cancelar);

    Comprobacion comprobacion;
    if (cancelacion.esta_solicitada())
        comprobacion = {Estado::cancelado, {}};
    else if (proceso.canReadLine())
        comprobacion = leer_veredicto(proceso.readLine(), examen);
    else if (agotado)
        comprobacion = {Estado::fallo, motivo_agotado(limite_ms)};
    else
        comprobacion = {Estado::fallo, QStringLiteral("la comprobación no terminó")};
    // Tras un fallo no se sabe en qué estado quedó: el siguiente empieza de cero.
    if (comprobacion.estado == Estado::fallo || comprobacion.estado == Estado::cancelado) {
        proceso.kill();
        parar();
    }
    return comprobacion;
}
