// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Aspecto claro fijo y textos de Qt (botones, selector de carpetas) en español.
void preparar_aplicacion(QApplication& aplicacion);
