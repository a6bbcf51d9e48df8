// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QProcess;
class QTemporaryDir;

// Lo que une un proceso hijo a este: nunca le sobrevive. En Linux el núcleo lo mata
// en cuanto muere este proceso, aunque sea con SIGKILL; en Windows va en un objeto de
// trabajo que lo mata cuando se cierra su último asa, y el sistema la cierra también
// si este proceso muere de golpe. Se crea antes de lanzar el hijo y vive tanto como él.
class VinculoHijo {
public:
    explicit VinculoHijo(QProcess& proceso);
    ~VinculoHijo();
    VinculoHijo(const VinculoHijo&) = delete;
    VinculoHijo& operator=(const VinculoHijo&) = delete;

    // Justo después de que el hijo haya arrancado.
    void al_iniciar(QProcess& proceso);

private:
#ifdef Q_OS_WIN
    void* trabajo_ = nullptr;
#endif
};

// El hijo usa como carpeta temporal la dada (TMPDIR, TEMP y TMP): lo que deje en ella
// (Ghostscript deja varios gs_* al morir matado) se va con la carpeta.
void usar_temporal_propio(QProcess& proceso, const QTemporaryDir& carpeta);
