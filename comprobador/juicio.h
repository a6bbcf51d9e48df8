// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "huella_pdf.h"
#include "lectura_visible.h"
#include "protocolo_comprobador.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

// Lo que el comprobador responde, leído el original una vez: el examen antes de
// reducirlo y cada comparación con un resultado.
protocolo_comprobador::Respuesta examinar_huella(const HuellaPdf& original);
// Tras este examen el motor reducirá el original y pedirá comparar lo que salga.
bool llegara_comparacion(const protocolo_comprobador::Respuesta& examen);

// El original ya leído se guarda para la siguiente petición sobre el mismo archivo:
// el examen y las comparaciones de un archivo lo leen una sola vez. Tras el examen,
// lo que ve un lector se puede ir leyendo en otro hilo mientras Ghostscript o el
// reductor escriben el resultado.
class OriginalLeido {
public:
    OriginalLeido() = default;
    OriginalLeido(const OriginalLeido&) = delete;
    OriginalLeido& operator=(const OriginalLeido&) = delete;
    ~OriginalLeido();

    // La huella de ruta; si es otro archivo o el mismo cambió, se lee de nuevo.
    const HuellaPdf& obtener(const QString& ruta);
    // Lo que ve un lector del último obtenido, esperando a lo que se anticipó.
    OriginalVisto& visto();
    // Empieza a leer en otro hilo lo que ve un lector del último obtenido.
    void anticipar();
    // Lo anticipado no hace falta por ahora: el hilo para tras su página y lo ya leído
    // queda para otra comparación.
    void detener_anticipo();

private:
    // Un hilo que lee de antemano: el original leído va con él hasta que acaba o se le
    // pide parar.
    struct Anticipo {
        struct Senales {
            std::atomic<bool> parar{false};
            std::atomic<bool> acabado{false};
            // Lo leído a medias cuando faltó la memoria no sirve: se vuelve a leer.
            std::atomic<bool> sin_memoria{false};
        };
        std::shared_ptr<Senales> senales;
        std::thread hilo;
    };
    void dejar_anticipo();

    QString ruta_;
    QString sello_;  // tamaño y fecha: si el archivo cambia, se vuelve a leer
    HuellaPdf huella_;
    std::shared_ptr<OriginalVisto> visto_;
    std::optional<Anticipo> anticipo_;
    // Uno abandonado al cambiar de archivo, que acaba su página sin que nadie lo espere.
    std::optional<Anticipo> abandonado_;
};

struct Juicio {
    protocolo_comprobador::Respuesta respuesta;
    DiferenciaLectura medida;  // lo que se midió (con medir, todo)
};

// Con solo_imagenes, ni una palabra de ninguna página puede cambiar.
Juicio juzgar_resultado(OriginalLeido& original, const QString& ruta_original, const QString& ruta_resultado,
                        bool solo_imagenes, bool medir);
