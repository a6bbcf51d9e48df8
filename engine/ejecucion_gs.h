// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

class Cancelacion;

// Los argumentos que siguen al programa: salida y entrada ya preparadas.
QStringList obtener_argumentos_gs(const QString& ruta_salida, const QString& ruta_entrada);

// Verdadero si nombre_gs se puede lanzar: un archivo existente cuando trae carpeta,
// si no, un programa que se encuentra en la ruta de búsqueda.
bool ghostscript_disponible(const QString& nombre_gs);

// Lo más que puede durar un Ghostscript: 60 s más 10 s por MB de entrada.
struct LimiteGhostscript {
    qint64 base_ms = 60'000;
    qint64 por_mb_ms = 10'000;

    qint64 para_tamano(qint64 bytes) const { return base_ms + por_mb_ms * bytes / (1024 * 1024); }
};

struct ResultadoProceso {
    enum class Estado { terminado, no_iniciado, cancelado, agotado };
    Estado estado = Estado::no_iniciado;
    int codigo_salida = -1;  // solo con terminado; -1 si el hijo cayó
};

// Lanza Ghostscript sin shell y espera a que termine dejando correr el bucle de
// eventos de quien llama. Una cancelación, o pasar de limite_ms, mata al hijo en
// ese momento. El hijo nunca sobrevive a este proceso.
ResultadoProceso ejecutar_ghostscript(const QString& nombre_gs, const QStringList& argumentos,
                                      Cancelacion& cancelacion, qint64 limite_ms);
