// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparacion_pendiente.h"

#include "comprobacion.h"

namespace {
// El límite se fija al pausar: el mismo que daría una comparación en el acto.
qint64 pausar_y_medir(ReduccionPdf& reduccion)
{
    // Pausing at construction keeps time spent waiting in the queue from being charged to the
    // file.
    reduccion.presupuesto().pausar();
    return reduccion.presupuesto().para_paso();
}
}

ComparacionPendiente::ComparacionPendiente(std::unique_ptr<ReduccionPdf> reduccion, ComprobadorVivo& comprobador,
                                           Cancelacion& cancelacion)
    : reduccion_(std::move(reduccion)), comprobador_(comprobador), cancelacion_(cancelacion),
      limite_ms_(pausar_y_medir(*reduccion_))
{
}

void ComparacionPendiente::enviar()
{
    if (enviada_)
        return;
    enviada_ = true;
    // A failure to send is kept and later returned by acabar instead of a verdict.
    fallo_envio_ = comprobador_.enviar_comparacion(reduccion_->regla(), reduccion_->original(),
                                                   reduccion_->resultado(), cancelacion_, limite_ms_);
}

ResultadoArchivo ComparacionPendiente::acabar()
{
    // The enviada_ guard makes this a no-op when enviar was already called, so the request is
    // never sent twice.
    enviar();
    const Comprobacion veredicto = fallo_envio_ ? *fallo_envio_ : comprobador_.recoger(cancelacion_);
    // After a failed send nothing is charged. Otherwise the duration is charged, which recoger
    // capped at the limit.
    reduccion_->presupuesto().reanudar(fallo_envio_ ? 0 : comprobador_.duracion_ms());
    return reduccion_->acabar(veredicto);
}
