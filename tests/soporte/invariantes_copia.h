// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reduccion_arbol.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Verdadero si el árbol leído guarda algún temporal de reducción.
bool hay_temporales(const QMap<QString, QByteArray>& arbol);

// Cada ruta del resultado con los desenlaces en que aparece.
QMap<QString, QStringList> obtener_desenlaces(const ResultadoReduccion& resultado);

// Lo que vale tras cualquier reducción completa: el origen sigue como estaba
// (antes), cada archivo está en un solo desenlace y tiene copia salvo los no
// escritos, cada reducido es fiel a su original según el comprobador, y no queda
// ningún temporal.
void comprobar_copia_completa(const QString& origen, const QMap<QString, QByteArray>& antes,
                              const QString& destino, const ResultadoReduccion& resultado);

// Reduce origen en destino y hace esas comprobaciones; con un fallo da un resultado vacío.
ResultadoReduccion reducir_comprobando(const QString& destino, const QString& origen, int contador,
                                       const PerfilPlataforma& perfil, OperacionesTrabajo& operaciones,
                                       Cancelacion& cancelacion, const LimiteProceso& limite = {});
