// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reduccion_archivo.h"

#include <QString>

#include <memory>
#include <optional>

class Cancelacion;
class ComprobadorVivo;

// Un PDF cuyo primer resultado espera el veredicto del comprobador. La comparación
// sale con enviar(), justo antes de que otro hijo se ponga a escribir, y acabar()
// recoge el veredicto (dentro del límite del archivo, contado desde el envío) y
// acaba el archivo como si se hubiera comparado en el acto. Mientras espera, el
// tiempo del archivo no corre; lo que tardó su comparación se le carga al recogerla.
class ComparacionPendiente {
public:
    ComparacionPendiente(std::unique_ptr<ReduccionPdf> reduccion, ComprobadorVivo& comprobador,
                         Cancelacion& cancelacion);

    void enviar();
    // Envía si aún no salió y espera el veredicto; con una cancelación, mata al
    // comprobador y no deja nada del archivo.
    ResultadoArchivo acabar();

    const QString& original() const { return reduccion_->original(); }

private:
    std::unique_ptr<ReduccionPdf> reduccion_;
    ComprobadorVivo& comprobador_;
    Cancelacion& cancelacion_;
    const qint64 limite_ms_;  // el que tendría la comparación en el acto
    bool enviada_ = false;
    std::optional<Comprobacion> fallo_envio_;
};
