// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cancelacion.h"
#include "operaciones.h"
#include "pagina.h"
#include "perfil_plataforma.h"
#include "puertas_escritorio.h"

#include <QList>
#include <QObject>
#include <QUrl>

class VentanaPrincipal;

// Los tres pasos de la ventana y sus órdenes: elegir, confirmar y terminar. Es
// también quien atiende al trabajo mientras corre.
class FlujoPasos : public QObject, public OperacionesTrabajo {
    Q_OBJECT
public:
    FlujoPasos(VentanaPrincipal& ventana, const PerfilPlataforma& perfil, PuertasEscritorio puertas);

    void tab_1();
    void tab_2();
    void tab_3();
    void reiniciar_estado();
    void establecer_estado_label(const QString& texto) override;
    void establecer_estado_progressbar(double porcentaje) override;
    void mostrar_error(const QString& mensaje) override;
    void escribir_consola(const QString& linea) override;
    void escribir_consola_error(const QString& linea) override;
    Cancelacion& cancelacion() override { return cancelacion_; }
    void seleccionar_directorio(const QString& ruta);
    void command_seleccionar();
    void command_reducir();
    void command_cancelar();
    void bind_soltar(const QList<QUrl>& urls);
    void bind_explorador();

    bool reduciendo() const { return reduciendo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrar_paginas(Pagina pagina);
    void marcar_reduccion(bool en_curso);
    bool pedir_cierre();

    VentanaPrincipal& ventana_;
    const PerfilPlataforma perfil_;
    const PuertasEscritorio puertas_;
    Cancelacion cancelacion_;
    bool reduciendo_ = false;
    bool cerrar_al_terminar_ = false;
};
