#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mira, como la vería una persona, una reducción larga que se deja en segundo plano:
# un escritorio de verdad en Xvfb (openbox, un bus de sesión propio, dunst como
# servicio de notificaciones), el programa compilado, una carpeta de N escaneos (200
# si no se dice otro) en una ruta honda, y otra ventana que se queda con el foco en
# cuanto empieza. Guarda capturas en build/mirar_avisos/ y dice lo que recibió la
# entrada del lanzador, cuántas notificaciones hubo y si pulsar la notificación trajo
# la ventana. Sale con 1 si algo de eso no pasó.
#   bash scripts/mirar_avisos.sh [N]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)

if [[ "${1:-}" != --dentro ]]; then
    archivos=${1:-200}
    bash "$raiz/scripts/instalar_dependencias.sh" escritorio
    [[ -x "$raiz/build/ui/quelmar" ]] || { echo "Falta build/ui/quelmar: compile antes (make compilar)." >&2; exit 1; }
    salida="$raiz/build/mirar_avisos"
    trabajo=$(mktemp -d)
    trap 'rm -rf "$trabajo"' EXIT
    rm -rf "$salida"
    mkdir -p "$salida"
    # Un escaneo de 300 ppp; Ghostscript lo deja en 150.
    convert -size 1240x1754 xc:white -fill black -pointsize 36 -annotate +100+200 "Solicitud de licencia de obra menor" \
        +noise Gaussian -colorspace Gray -quality 92 "$trabajo/escaneo.jpg"
    img2pdf -s 300dpi "$trabajo/escaneo.jpg" -o "$trabajo/escaneo.pdf"
    origen="$trabajo/home/ana/Documentos/Expedientes 2024"
    carpeta="$origen/Registro de entrada/Solicitudes de vecinos/Marzo"
    mkdir -p "$carpeta"
    for n in $(seq -w 1 "$archivos"); do
        cp "$trabajo/escaneo.pdf" "$carpeta/2024-03-15 Solicitud de licencia de obra menor $n.pdf"
    done
    xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
        bash "$0" --dentro "$salida" "$origen" "$archivos" 2> >(grep -v "fd limit" >&2)
    exit
fi

salida=$2
origen=$3
archivos=$4
cd "$raiz"
fallos=0
anotar_fallo() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
# Espera a que una orden tenga éxito, como mucho los segundos dados.
esperar() {
    local segundos=$1
    shift
    local limite=$((SECONDS + segundos))
    until "$@" > /dev/null 2>&1; do
        ((SECONDS < limite)) || return 1
        sleep 0.1
    done
}
hay_gestor_de_ventanas() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window; }
hay_notificaciones() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.Notifications | grep -q true
}
senales_lanzador() { grep -c "member=Update" "$salida/lanzador.log" || true; }
hay_senales() { (($(senales_lanzador) >= $1)); }
sin_selector() { ! xdotool search --onlyvisible --name "Buscar directorio"; }
hay_notificacion_a_la_vista() { (($(dunstctl count displayed) >= 1)); }
activa_es() { [[ "$(xdotool getactivewindow)" == "$1" ]]; }

openbox > "$salida/openbox.log" 2>&1 &
esperar 20 hay_gestor_de_ventanas
dunst > "$salida/dunst.log" 2>&1 &
esperar 20 hay_notificaciones
dbus-monitor --session "type='signal',interface='com.canonical.Unity.LauncherEntry'" > "$salida/lanzador.log" 2>&1 &

./build/ui/quelmar > "$salida/quelmar.log" 2>&1 &
programa=$!
ventana=$(xdotool search --sync --onlyvisible --name '^Quelmar$' | head -1)
xdotool windowactivate --sync "$ventana" key space
xdotool search --sync --onlyvisible --name "Buscar directorio" > /dev/null
xdotool type --delay 10 "$origen"
xdotool key Return
esperar 20 sin_selector
import -window root "$salida/1_carpeta_elegida.png"

# Empieza la reducción y la persona se va a su correo, que se queda con el foco.
xdotool windowactivate --sync "$ventana" key space
esperar 30 hay_senales 1 || anotar_fallo "la entrada del lanzador no recibió el comienzo"
xmessage -geometry 420x120+700+20 "Bandeja de entrada: 3 mensajes nuevos" &
correo=$(xdotool search --sync --onlyvisible --name '^xmessage$' | head -1)
xdotool windowactivate --sync "$correo"
esperar 120 hay_senales $((archivos / 2)) || anotar_fallo "el avance no llegó a la mitad"
import -window root "$salida/2_a_medias.png"
convert "$salida/2_a_medias.png" -crop 730x24+280+566 +repage "$salida/3_linea_de_estado.png"

esperar 900 hay_notificacion_a_la_vista || anotar_fallo "no hubo notificación al acabar"
activa_es "$correo" || anotar_fallo "el correo perdió el foco antes de pulsar la notificación"
import -window root "$salida/4_al_acabar.png"
notificaciones=$(($(dunstctl count displayed) + $(dunstctl count history)))
atencion=$(xprop -id "$ventana" _NET_WM_STATE)
dunstctl action 0
esperar 20 activa_es "$ventana" || anotar_fallo "pulsar la notificación no trajo la ventana"
import -window root "$salida/5_tras_pulsar.png"
kill "$programa"

senales=$(senales_lanzador)
visibles=$(grep -A10 "member=Update" "$salida/lanzador.log" | grep -c "boolean true" || true)
ultima=$(grep -A10 "member=Update" "$salida/lanzador.log" | grep boolean | tail -1 | awk '{print $NF}')
echo "Entrada del lanzador: $senales señales Update, $visibles con el avance a la vista, la última con progress-visible $ultima."
echo "Notificaciones: $notificaciones. La ventana pidió atención: ${atencion#*= }."
echo "Capturas en $salida."
# Con 1000 archivos o menos, cada uno mueve la barra (de 0 a 1000).
if ((archivos <= 1000)); then
    ((senales == archivos + 2)) || anotar_fallo "se esperaban $((archivos + 2)) señales (el comienzo, una por archivo y el final)"
fi
[[ "$ultima" == false ]] || anotar_fallo "la entrada siguió enseñando el avance al acabar"
((notificaciones == 1)) || anotar_fallo "se esperaba una sola notificación"
((fallos == 0))
