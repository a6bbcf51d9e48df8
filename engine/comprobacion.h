// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motivo.h"
#include "protocolo_comprobador.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class Cancelacion;
class HijoPropio;

// Lo que dice el comprobador, el programa aparte que lee los PDF: este proceso no
// analiza nunca un PDF ajeno, así que uno dañado no lo cuelga ni lo tumba.
struct Comprobacion {
    enum class Estado {
        respondio,  // con su respuesta, tal como llegó
        fallo,      // el comprobador no dio veredicto (motivo_fallo)
        cancelado,
    };
    Estado estado = Estado::fallo;
    protocolo_comprobador::Respuesta respuesta;  // con respondio
    Motivo motivo_fallo;                         // con fallo

    // Por qué el original se deja como está o el resultado no vale: el motivo de la
    // respuesta (conservar, ilegible, infiel) o el del fallo.
    Motivo motivo() const
    {
        return estado == Estado::respondio && respuesta.motivo ? *respuesta.motivo : motivo_fallo;
    }
};

// El comprobador vive toda una reducción y atiende una petición tras otra: arrancar
// un programa que lee PDF cuesta tanto como leer uno pequeño. Cada petición tiene su
// propio límite de tiempo; si el comprobador cae, cuelga o no da un veredicto, esa
// petición falla, se le mata y la siguiente arranca uno nuevo. Muere con este proceso
// y tiene su propia carpeta temporal. Uno que no saluda con la versión de este
// programa no recibe peticiones.
class ComprobadorVivo {
public:
    explicit ComprobadorVivo(const QString& programa);
    ~ComprobadorVivo();
    ComprobadorVivo(const ComprobadorVivo&) = delete;
    ComprobadorVivo& operator=(const ComprobadorVivo&) = delete;

    // Antes de reducirlo por ningún camino: qué es el original.
    Comprobacion examinar(const QString& original, Cancelacion& cancelacion, qint64 limite_ms);
    // El original que se examinará después: el comprobador ya vivo lo empieza a leer
    // mientras atiende lo demás. No espera nada ni tiene respuesta.
    void anunciar_siguiente(const QString& original);

    // Después: si el resultado conserva todo lo que un lector ve, busca y usa del
    // original; con comparar_imagenes, además, ni una palabra cambia.
    Comprobacion comparar(protocolo_comprobador::Verbo verbo, const QString& original, const QString& resultado,
                          Cancelacion& cancelacion, qint64 limite_ms);

    // La comparación en dos tiempos, para que el comprobador juzgue mientras otro hijo
    // escribe: sale con enviar_comparacion (da el fallo si no pudo salir) y su veredicto
    // llega con recoger. El límite cuenta desde el envío; entre los dos no cabe otra
    // petición.
    std::optional<Comprobacion> enviar_comparacion(protocolo_comprobador::Verbo verbo, const QString& original,
                                                   const QString& resultado, Cancelacion& cancelacion,
                                                   qint64 limite_ms);
    Comprobacion recoger(Cancelacion& cancelacion);
    // Lo que tardó la última respuesta recogida, desde su envío hasta que llegó.
    qint64 duracion_ms() const { return duracion_ms_; }

private:
    // La petición que espera respuesta.
    struct EnVuelo {
        protocolo_comprobador::Verbo verbo;
        qint64 limite_ms;
        QElapsedTimer reloj;               // desde el envío
        std::optional<qint64> llegada_ms;  // cuándo estuvo entera la respuesta
    };

    Comprobacion pedir(const protocolo_comprobador::Peticion& peticion, Cancelacion& cancelacion, qint64 limite_ms);
    std::optional<Comprobacion> enviar(const protocolo_comprobador::Peticion& peticion, Cancelacion& cancelacion,
                                       qint64 limite_ms);
    // Anota cuándo llegó la respuesta entera, aunque nadie la esté esperando aún.
    void anotar_llegada();
    // La siguiente línea del hijo, o por qué no llegó antes de limite_ms contados por el reloj.
    std::optional<Comprobacion> leer_linea(QByteArray& linea, Cancelacion& cancelacion, const QElapsedTimer& reloj,
                                           qint64 limite_ms);
    bool arrancar();
    void parar();

    const QString programa_;
    std::unique_ptr<HijoPropio> hijo_;  // vacío hasta la primera petición y tras un fallo
    bool saludado_ = false;             // ya dijo su versión
    std::optional<EnVuelo> en_vuelo_;
    qint64 duracion_ms_ = 0;
};
