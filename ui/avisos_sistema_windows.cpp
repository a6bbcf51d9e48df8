// SPDX-License-Identifier: GPL-3.0-or-later
#include "avisos_sistema.h"

#include "aviso_bandeja.h"
#include "barra_tareas_windows.h"
#include "traer_al_frente.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
// El botón se pide la primera vez que hace falta: entonces la ventana ya tiene el suyo.
class BotonPerezoso {
public:
    explicit BotonPerezoso(QWidget& ventana) : ventana_(&ventana) {}

    void mostrar(const AvanceEscritorio& avance)
    {
        if (!pedido_ && ventana_) {
            pedido_ = true;
            boton_ = crear_boton_barra_tareas(*ventana_);
        }
        if (boton_)
            mostrar_en_boton(avance, *boton_);
    }

private:
    QPointer<QWidget> ventana_;
    bool pedido_ = false;
    std::unique_ptr<BotonBarraTareas> boton_;
};
}

void poner_avisos_del_sistema(PuertasEscritorio& puertas, QWidget& ventana)
{
    const auto boton = std::make_shared<BotonPerezoso>(ventana);
    puertas.mostrar_avance = [boton](const AvanceEscritorio& avance) { boton->mostrar(avance); };
    // Vive con la ventana, que es lo que trae al frente.
    const QPointer<AvisoBandeja> bandeja = new AvisoBandeja([&ventana] { traer_al_frente(ventana); }, &ventana);
    puertas.notificar = [bandeja](const QString& titulo, const QString& texto) {
        if (bandeja)
            bandeja->notificar(titulo, texto);
    };
}
