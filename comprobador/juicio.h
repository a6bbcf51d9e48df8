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

// Los dos últimos originales leídos se guardan para las peticiones siguientes sobre
// ellos: el examen y las comparaciones de un archivo lo leen una sola vez, aunque
// entre ellos llegue el examen del archivo siguiente (el motor examina el siguiente
// antes de pedir la comparación del anterior). Tras el examen, lo que ve un lector
// se puede ir leyendo en otro hilo mientras Ghostscript o el reductor escriben el
// resultado, hasta que llega el examen del siguiente; un solo hilo a la vez.
class OriginalLeido {
public:
    OriginalLeido() = default;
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
    struct Leido {
        QString ruta;
        QString sello;  // tamaño y fecha: si el archivo cambia, se vuelve a leer
        HuellaPdf huella;
        std::shared_ptr<OriginalVisto> visto;
        std::optional<Anticipo> anticipo;
        bool anticipo_pedido = false;  // espera a que acabe el hilo de otro
    };
    // La huella de uno que aún no se examinó, que lee otro hilo.
    struct Siguiente {
        struct Lectura {
            HuellaPdf huella;
            bool sin_memoria = false;  // se vuelve a leer al examinarlo
        };
        QString ruta;
        QString sello;
        std::shared_ptr<Lectura> lectura;
        std::thread hilo;
    };
    Leido* buscar(const QString& ruta) const;
    // La huella de ruta leída de antemano, si es de ruta tal como está ahora.
    std::optional<HuellaPdf> tomar_siguiente(const QString& ruta, const QString& sello);
    // Deja el hilo de leido, si lo hay, sin esperarlo: acaba su página solo.
    void abandonar(Leido& leido);
    bool hay_hilo_leyendo() const;
    void lanzar_anticipo_pedido();

    std::unique_ptr<Leido> anterior_;
    std::unique_ptr<Leido> ultimo_;
    // Uno abandonado al dejar un archivo, que acaba su página sin que nadie lo espere.
    std::optional<Anticipo> abandonado_;
    std::optional<Siguiente> siguiente_;
};

struct Juicio {
    protocolo_comprobador::Respuesta respuesta;
    DiferenciaLectura medida;  // lo que se midió (con medir, todo)
};

// Con solo_imagenes, ni una palabra de ninguna página puede cambiar.
Juicio juzgar_resultado(OriginalLeido& original, const QString& ruta_original, const QString& ruta_resultado,
                        bool solo_imagenes, bool medir);
