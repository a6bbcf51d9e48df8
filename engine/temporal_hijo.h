// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QProcess;
class QTemporaryDir;

// El hijo usa como carpeta temporal la dada (TMPDIR, TEMP y TMP): lo que deje en ella
// (Ghostscript deja varios gs_* al morir matado) se va con la carpeta.
void usar_temporal_propio(QProcess& proceso, const QTemporaryDir& carpeta);
