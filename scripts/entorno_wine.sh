# SPDX-License-Identifier: GPL-3.0-or-later
# Entorno de wine para las pruebas de Windows; se carga con "source".
# Prefijo propio dentro de la carpeta de compilación, sin Mono ni Gecko ni ruido.
compilacion_windows="${compilacion_windows:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-windows}"
export WINEPREFIX="$compilacion_windows/wine"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64
