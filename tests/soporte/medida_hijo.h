// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Un programa hermano corrido aparte con lo que le costó, medido por el sistema.
struct SalidaMedida {
    int codigo = -1;        // -1 si no terminó por sí mismo (cayó o se le mató)
    QString primera;        // la primera línea de su salida
    bool a_tiempo = false;  // acabó antes del límite
    // Su mayor memoria residente, según el núcleo al recogerlo (wait4); -1 donde no se
    // puede medir (Windows).
    qint64 pico_bytes = -1;
};

// Lo corre sin límite de memoria hasta que acabe o pasen limite_ms (entonces se le mata).
SalidaMedida ejecutar_midiendo(const QString& programa, const QStringList& argumentos, int limite_ms);
