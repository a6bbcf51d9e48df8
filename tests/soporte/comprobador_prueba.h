// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// El comprobador, el reductor y el Ghostscript de verdad, con los argumentos del programa.

struct SalidaPrograma {
    int codigo = -1;  // -1 si no terminó por sí mismo
    QString primera;  // la primera línea: el veredicto
};

// Un programa hermano (el comprobador, el reductor), hasta que acabe: su código y
// la primera línea de lo que dijo.
SalidaPrograma ejecutar_programa(const QString& programa, const QStringList& argumentos);
SalidaPrograma ejecutar_comprobador(const QStringList& argumentos);

// Reduce origen en resultado como lo hace el programa; vacío si Ghostscript acabó bien,
// y si no, lo que dijo.
QString reducir_con_ghostscript(const QString& origen, const QString& resultado);
