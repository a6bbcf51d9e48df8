// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"
#include "lectura_visible.h"

#include <QString>

#include <memory>

// Los dos últimos originales leídos se guardan para las peticiones siguientes sobre
// ellos: el examen y las comparaciones de un archivo lo leen una sola vez, aunque
// entre ellos llegue el examen del archivo siguiente (el motor examina el siguiente
// antes de pedir la comparación del anterior). Tras el examen, lo que ve un lector
// se puede ir leyendo en otro hilo mientras Ghostscript o el reductor escriben el
// resultado, hasta que llega el examen del siguiente; un solo hilo a la vez.
class OriginalLeido {
public:
    OriginalLeido();
    OriginalLeido(const OriginalLeido&) = delete;
    OriginalLeido& operator=(const OriginalLeido&) = delete;
    ~OriginalLeido();

    // La huella de ruta; si no es ninguno de los dos guardados o cambió, se lee de nuevo
    // y sustituye al más antiguo.
    const HuellaPdf& obtener(const QString& ruta);
    // Lo que ve un lector de uno ya obtenido, con lo que se anticipó hasta ahora.
    OriginalVisto& visto(const QString& ruta);
    // Pide leer en otro hilo lo que ve un lector del último obtenido; si otro hilo lee
    // aún, empieza cuando acabe el que se espera al comparar.
    void anticipar();
    // Lo anticipado de ruta no hace falta por ahora: el hilo para tras su página y lo ya
    // leído queda para otra comparación.
    void detener_anticipo(const QString& ruta);
    // El motor examinará ruta después: su huella se lee ya en otro hilo, mientras este
    // compara el anterior, y obtener la toma si el archivo no cambió entretanto.
    void leer_siguiente(const QString& ruta);

private:
    // Los hilos que leen de antemano y lo que leen.
    struct Guardados;
    std::unique_ptr<Guardados> guardados_;
};
