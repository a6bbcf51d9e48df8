// SPDX-License-Identifier: GPL-3.0-or-later
#include "comprobacion.h"

#include "ejecucion_hijo.h"
#include "rutas.h"

#include <QStringList>

namespace {
QString motivo_agotado(qint64 limite_ms)
{
    return QStringLiteral("la comprobación tardó más de %1 s").arg((limite_ms + 999) / 1000);
}

// Solo vale una primera línea conocida de un hijo que salió con 0; lo demás es un fallo.
Comprobacion leer_veredicto(const ResultadoProceso& proceso, qint64 limite_ms, bool examen)
{
    using Estado = Comprobacion::Estado;
    switch (proceso.estado) {
    case ResultadoProceso::Estado::cancelado:
        return {Estado::cancelado, {}};
    case ResultadoProceso::Estado::agotado:
        return {Estado::fallo, motivo_agotado(limite_ms)};
    case ResultadoProceso::Estado::no_iniciado:
        return {Estado::fallo, QStringLiteral("no se pudo ejecutar la comprobación")};
    case ResultadoProceso::Estado::terminado:
        break;
    }
    const Comprobacion sin_veredicto{Estado::fallo, QStringLiteral("la comprobación no terminó")};
    if (proceso.codigo_salida != 0)
        return sin_veredicto;
    const QString linea = QString::fromUtf8(proceso.salida).section(QLatin1Char('\n'), 0, 0);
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
    return sin_veredicto;
}

QString proteger(const QString& ruta)
{
    return proteger_ruta_para_gs(ruta, obtener_reglas_windows());
}
}

Comprobacion pedir_examen(const QString& comprobador, const QString& original, Cancelacion& cancelacion,
                          qint64 limite_ms)
{
    const auto proceso = ejecutar_hijo(comprobador, {QStringLiteral("examinar"), proteger(original)}, cancelacion,
                                       limite_ms, true);
    return leer_veredicto(proceso, limite_ms, true);
}

Comprobacion pedir_comparacion(const QString& comprobador, const QString& original, const QString& resultado,
                               Cancelacion& cancelacion, qint64 limite_ms)
{
    const auto proceso = ejecutar_hijo(
        comprobador, {QStringLiteral("comparar"), proteger(original), proteger(resultado)}, cancelacion, limite_ms,
        true);
    return leer_veredicto(proceso, limite_ms, false);
}
