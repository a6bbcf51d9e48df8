#!/usr/bin/env bash
# Instala con apt-get solo los paquetes de Debian que faltan; sin nada que hacer, no toca nada.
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
