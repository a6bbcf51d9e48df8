// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class Cancelacion;
class HijoPropio;

// Lo que dice el comprobador, el programa aparte que lee los PDF: este proceso no
// analiza nunca un PDF ajeno, así que uno dañado no lo cuelga ni lo tumba.
struct Comprobacion {
    enum class Estado {
        apto,       // el original se puede dar a Ghostscript
        protegido,  // cifrado, firmado o con formulario: no se toca
        conservar,  // Ghostscript perdería algo de él: se copia tal cual (motivo)
        fiel,       // el resultado puede sustituir al original
        infiel,     // no puede (motivo)
        fallo,      // el comprobador no dio veredicto (motivo)
        cancelado,
    };
    Estado estado = Estado::fallo;
    QString motivo;
};

// El comprobador vive toda una reducción y atiende una petición tras otra: arrancar
// un programa que lee PDF cuesta tanto como leer uno pequeño. Cada petición tiene su
// propio límite de tiempo; si el comprobador cae, cuelga o no da un veredicto, esa
// petición falla, se le mata y la siguiente arranca uno nuevo. Muere con este proceso
// y tiene su propia carpeta temporal.
class ComprobadorVivo {
public:
    explicit ComprobadorVivo(const QString& programa);
    ~ComprobadorVivo();
    ComprobadorVivo(const ComprobadorVivo&) = delete;
    ComprobadorVivo& operator=(const ComprobadorVivo&) = delete;

    // Antes de Ghostscript: qué es el original.
    Comprobacion examinar(const QString& original, Cancelacion& cancelacion, qint64 limite_ms);

    // Después: si el resultado conserva todo lo que un lector ve, busca y usa del original.
    Comprobacion comparar(const QString& original, const QString& resultado, Cancelacion& cancelacion,
                          qint64 limite_ms);

private:
    Comprobacion pedir(const QByteArray& peticion, bool examen, Cancelacion& cancelacion, qint64 limite_ms);
    bool arrancar();
    void parar();

    const QString programa_;
    std::unique_ptr<HijoPropio> hijo_;  // vacío hasta la primera petición y tras un fallo
};
