// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desenlace.h"
#include "motivo.h"
#include "protocolo_comprobador.h"

#include <QString>

class Cancelacion;

// Lo que dejó un intento de reducir un PDF en el temporal.
struct Intento {
    enum class Estado {
        escrito,    // hay un PDF en el temporal, aún sin juzgar
        nada,       // no había nada que reducir (motivo)
        fallo,      // no se pudo, o no acabó a tiempo (motivo)
        cancelado,
    };
    Estado estado = Estado::fallo;
    Motivo motivo;
};

// Un programa aparte que escribe una versión reducida de un PDF; nunca la juzga.
class Reductor {
public:
    virtual ~Reductor() = default;

    virtual Intento reducir(const QString& entrada, const QString& salida, Cancelacion& cancelacion,
                            qint64 limite_ms) = 0;

    // Cómo se compara lo que escribe con el original.
    virtual protocolo_comprobador::Verbo regla() const = 0;
    virtual Camino camino() const = 0;
};

// Ghostscript con el ajuste «ebook»: lo reescribe entero. Después, si lo dejó menor y
// en lo que quede de su límite, el reductor de imágenes vuelve a escribir sin pérdida
// sus JPEG, más pequeños (quelmar-reductor reempaquetar); si eso falla, queda lo de
// Ghostscript.
class ReductorGhostscript final : public Reductor {
public:
    ReductorGhostscript(const QString& programa, const QString& reductor) : programa_(programa), reductor_(reductor)
    {
    }
    Intento reducir(const QString& entrada, const QString& salida, Cancelacion& cancelacion,
                    qint64 limite_ms) override;
    protocolo_comprobador::Verbo regla() const override { return protocolo_comprobador::Verbo::comparar; }
    Camino camino() const override { return Camino::ghostscript; }

private:
    // Falso solo si se pidió cancelar.
    bool reempaquetar(const QString& salida, Cancelacion& cancelacion, qint64 limite_ms) const;

    const QString programa_;
    const QString reductor_;
};

// El reductor de imágenes: solo cambia las imágenes de más resolución de la que se
// ve; lo demás del archivo queda como estaba, así que ni una palabra puede cambiar.
class ReductorImagenes final : public Reductor {
public:
    explicit ReductorImagenes(const QString& programa) : programa_(programa) {}
    Intento reducir(const QString& entrada, const QString& salida, Cancelacion& cancelacion,
                    qint64 limite_ms) override;
    protocolo_comprobador::Verbo regla() const override { return protocolo_comprobador::Verbo::comparar_imagenes; }
    Camino camino() const override { return Camino::imagenes; }

private:
    const QString programa_;
};
