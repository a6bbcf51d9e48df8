#!/usr/bin/env bash
# Instala con apt-get solo los paquetes de Debian que faltan; sin nada que hacer, no toca nada.
# Con "windows" añade lo que piden la compilación cruzada y las pruebas bajo wine.
set -euo pipefail

paquetes=(
    cmake
    ninja-build
    g++
    make
    qt6-base-dev
    qt6-qpa-plugins
    qt6-translations-l10n
    libicu-dev
    libqpdf-dev
    ghostscript
    fonts-crosextra-carlito
    desktop-file-utils
    dpkg-dev
    file
)
if [[ "${1:-}" == windows ]]; then
    paquetes+=(
        qt6-base-dev-tools
        g++-mingw-w64-x86-64-posix
        wine64
        wine
        nsis
        zip
        xvfb
        xdotool
        imagemagick
    )
fi

faltan=()
for paquete in "${paquetes[@]}"; do
    estado=$(dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null || true)
    [[ "$estado" == "install ok installed" ]] || faltan+=("$paquete")
done

if ((${#faltan[@]} == 0)); then
    exit 0
fi

echo "Instalando: ${faltan[*]}"
if ((EUID == 0)); then
    como_root=()
else
    como_root=(sudo)
fi
"${como_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${como_root[@]}" apt-get install -y -qq "${faltan[@]}"
