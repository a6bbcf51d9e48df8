#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instala con apt-get solo los paquetes de Debian que faltan; sin nada que hacer, no toca nada.
# Con "windows" añade lo que piden la compilación cruzada y las pruebas bajo wine; con
# "escritorio", lo que usa scripts/mirar_avisos.sh para mirar la ventana en un escritorio; con
# "oficina", los programas de otros que usan bench/oficina/crear_productores.sh y el árbol
# de texto de bench/comparar.sh.
set -euo pipefail

paquetes=(
    cmake
    ninja-build
    g++
    make
    qt6-base-dev
    qt6-translations-l10n
    libicu-dev
    libqpdf-dev
    libjpeg62-turbo-dev
    libpoppler-cpp-dev
    libjpeg62-turbo-dev
    libstb-dev
    poppler-data
    poppler-utils
    qpdf
    pkg-config
    ghostscript
    fonts-crosextra-carlito
    desktop-file-utils
    dpkg-dev
    file
    xdg-utils
    lintian
    appstream
    img2pdf
    imagemagick
    time
    # jpegtran: las pruebas miran que los JPEG del reductor no se pueden hacer menores.
    libjpeg-turbo-progs
    # Los fuzzers de fuzz/: clang y su libFuzzer.
    clang
    libclang-rt-14-dev
    # Las pruebas de los avisos: un bus de D-Bus propio, y la línea de estado leída
    # por AT-SPI en una ventana de verdad.
    dbus
    xvfb
    xauth
    at-spi2-core
    python3-pyatspi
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
        icoutils
        fonts-liberation
    )
elif [[ "${1:-}" == oficina ]]; then
    paquetes+=(
        ocrmypdf
        tesseract-ocr-spa
        tesseract-ocr-eng
        pngquant
        chromium
        # El árbol de texto de bench/comparar.sh: páginas de manual en PDF (gropdf) y un
        # artículo etiquetado de Writer, como en bench/oficina/crear_exportaciones.sh.
        groff
        libreoffice-writer-nogui
    )
elif [[ "${1:-}" == escritorio ]]; then
    paquetes+=(
        openbox
        dunst
        xdotool
        x11-utils
        imagemagick
        img2pdf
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

if ! command -v apt-get > /dev/null; then
    echo "Este sistema no tiene apt-get: instale a mano estos paquetes de Debian o sus equivalentes: ${faltan[*]}" >&2
    exit 1
fi

echo "Instalando: ${faltan[*]}"
if ((EUID == 0)); then
    como_root=(env DEBIAN_FRONTEND=noninteractive)
else
    # sudo vacía el entorno: la variable va como argumento.
    como_root=(sudo DEBIAN_FRONTEND=noninteractive)
fi
# Si otro apt tiene el cerrojo, se espera en vez de fallar en seguida.
"${como_root[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
"${como_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${faltan[@]}"
