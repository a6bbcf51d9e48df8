// SPDX-License-Identifier: GPL-3.0-or-later
#include "comprobacion.h"

#include "cancelacion.h"
#include "ejecucion_hijo.h"
#include "rutas.h"
#include "sistema.h"
#include "temporal_hijo.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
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
    temporal_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quelmar-XXXXXX"));
    proceso_ = std::make_unique<QProcess>();
    usar_temporal_propio(*proceso_, *temporal_);
    proceso_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vinculo_ = std::make_unique<VinculoHijo>(*proceso_);
    proceso_->start(programa_, {QStringLiteral("--servir")});
    if (!proceso_->waitForStarted(-1)) {
        parar();
        return false;
    }
    vinculo_->al_iniciar(*proceso_);
    return true;
}

void ComprobadorVivo::parar()
{
    if (proceso_ && proceso_->state() != QProcess::NotRunning) {
        // Sin más peticiones termina solo; si no, se le mata.
        proceso_->closeWriteChannel();
        if (!proceso_->waitForFinished(2000)) {
            proceso_->kill();
            proceso_->waitForFinished(-1);
        }
    }
    vinculo_.reset();
    proceso_.reset();
    temporal_.reset();
}

Comprobacion ComprobadorVivo::pedir(const QByteArray& peticion, bool examen, Cancelacion& cancelacion,
                                    qint64 limite_ms)
{
    using Estado = Comprobacion::Estado;
    if (cancelacion.esta_solicitada())
        return {Estado::cancelado, {}};
    if (!proceso_ && !arrancar())
        return {Estado::fallo, QStringLiteral("no se pudo ejecutar la comprobación")};

    QEventLoop espera;
    const auto al_leer = [&] {
        if (proceso_->canReadLine())
            espera.quit();
    };
    const auto lectura = QObject::connect(proceso_.get(), &QProcess::readyReadStandardOutput, &espera, al_leer);
    const auto final = QObject::connect(proceso_.get(), &QProcess::finished, &espera, &QEventLoop::quit);
    const auto cancelar = QObject::connect(&cancelacion, &Cancelacion::solicitada, &espera, &QEventLoop::quit);
    bool agotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        agotado = true;
        espera.quit();
    });
    proceso_->write(peticion);
    limite.start(std::chrono::milliseconds(limite_ms));
    if (!proceso_->canReadLine() && proceso_->state() != QProcess::NotRunning)
        espera.exec();
    QObject::disconnect(lectura);
    QObject::disconnect(final);
    QObject::disconnect(cancelar);

    Comprobacion comprobacion;
    if (cancelacion.esta_solicitada())
        comprobacion = {Estado::cancelado, {}};
    else if (proceso_->canReadLine())
        comprobacion = leer_veredicto(proceso_->readLine(), examen);
    else if (agotado)
        comprobacion = {Estado::fallo, motivo_agotado(limite_ms)};
    else
        comprobacion = {Estado::fallo, QStringLiteral("la comprobación no terminó")};
    // Tras un fallo no se sabe en qué estado quedó: el siguiente empieza de cero.
    if (comprobacion.estado == Estado::fallo || comprobacion.estado == Estado::cancelado) {
        proceso_->kill();
        parar();
    }
    return comprobacion;
}
