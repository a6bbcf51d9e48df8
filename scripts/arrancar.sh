#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Arranca la ventana; sin sesión gráfica lo dice en vez de abortar dentro de Qt.
set -euo pipefail
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
    echo "La ventana de Quelmar necesita una sesión gráfica: no hay DISPLAY ni WAYLAND_DISPLAY." >&2
    exit 1
fi
exec "$@"
