#!/usr/bin/env bash
# Hace el paquete Debian, lo desempaqueta en una raíz temporal, valida su entrada de
# escritorio y arranca el programa instalado desde la carpeta que dice su Path=.
set -euo pipefail
compilacion=$1
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

cpack -G DEB --config "$compilacion/CPackConfig.cmake" -B "$temporal/paquete" > /dev/null
paquete=$(ls "$temporal"/paquete/quelmar_*.deb)
# Se lee el campo entero antes de buscar en él: un grep que acaba pronto no debe romper la tubería.
dependencias=$(dpkg-deb -f "$paquete" Depends)
for necesaria in ghostscript libqpdf; do
    [[ "$dependencias" == *"$necesaria"* ]] || { echo "El paquete no depende de $necesaria: $dependencias" >&2; exit 1; }
done
dpkg-deb -x "$paquete" "$temporal/raiz"

entrada="$temporal/raiz/usr/share/applications/quelmar.desktop"
desktop-file-validate "$entrada"
[[ -f "$temporal/raiz/usr/share/icons/hicolor/scalable/apps/quelmar.svg" ]] || { echo "Falta el icono." >&2; exit 1; }
carpeta=$(sed -n 's/^Path=//p' "$entrada")
programa=$(sed -n 's/^Exec=//p' "$entrada")

mkdir -m 700 "$temporal/xdg"
cd "$temporal/raiz$carpeta"
XDG_RUNTIME_DIR="$temporal/xdg" QT_QPA_PLATFORM=offscreen "$temporal/raiz$programa" \
    > "$temporal/salida" 2> "$temporal/errores" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2> /dev/null; then
    echo "El programa instalado terminó antes de tiempo:" >&2
    cat "$temporal/errores" >&2
    exit 1
fi
kill "$pid"
wait "$pid" 2> /dev/null || true

salida=$(cat "$temporal/salida")
if [[ "$salida" != "Sistema operativo detectado: Linux." ]]; then
    echo "Salida inesperada: $salida" >&2
    exit 1
fi
if [[ -s "$temporal/errores" ]]; then
    echo "El programa instalado escribió errores:" >&2
    cat "$temporal/errores" >&2
    exit 1
fi
echo "Paquete correcto: $(basename "$paquete")"
