// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sistema.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Un proceso hijo con lo que llevan todos (Ghostscript, el comprobador, el reductor):
// su propia carpeta temporal, vacía, en TMPDIR, TEMP y TMP, que se borra cuando el
// hijo ya acabó (Ghostscript deja varios gs_* al morir matado); su error estándar en el de
// este proceso; y el vínculo que no le deja sobrevivir a este proceso ni ocupar más
// memoria de la que puede dar la máquina a un solo archivo.
class HijoPropio {
public:
    HijoPropio();
    HijoPropio(const HijoPropio&) = delete;
    HijoPropio& operator=(const HijoPropio&) = delete;

    QProcess& proceso() { return proceso_; }

    // Lanza el programa sin shell y espera a que arranque; falso si no pudo.
    bool arrancar(const QString& programa, const QStringList& argumentos);

private:
    // En este orden: la carpeta se borra después de que el hijo haya acabado.
    QTemporaryDir temporal_;
    QProcess proceso_;
    VinculoHijo vinculo_;
};
