// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "avance_escritorio.h"
#include "cancelacion.h"
#include "operaciones.h"
#include "pagina.h"
#include "perfil_plataforma.h"
#include "puertas_escritorio.h"

#include <QList>
#include <QObject>
#include <QUrl>

class VentanaPrincipal;
struct ResultadoReduccion;

// Los tres pasos de la ventana y sus órdenes: elegir, confirmar y terminar. Es
// también quien atiende al trabajo mientras corre.
class FlujoPasos : public QObject, public OperacionesConConsolaEstandar {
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
    void seleccionar_directorio(const QString& ruta);
    void command_seleccionar();
    void command_reducir();
    void command_cancelar();
    void bind_soltar(const QList<QUrl>& urls);
    void bind_explorador();

    bool reduciendo() const { return fase_ != Fase::en_reposo; }

private:
    // Dónde está el trabajo; las reglas de lo que puede pasar mientras corre están en operaciones.h.
    enum class Fase {
        en_reposo,
        reduciendo,
        cerrando,  // reduciendo, y la ventana se cierra en cuanto acabe
    };

    void mostrar_paginas(Pagina pagina);
    void marcar_reduccion(Cancelacion* cancelacion);
    bool pedir_cierre();
    void poner_progreso(int valor);
    void mostrar_avance_fuera();
    void avisar_si_no_se_mira(const ResultadoReduccion& resultado);

    VentanaPrincipal& ventana_;
    const PerfilPlataforma perfil_;
    const PuertasEscritorio puertas_;
    Fase fase_ = Fase::en_reposo;
    Cancelacion* cancelacion_ = nullptr;  // la del trabajo en curso, solo mientras corre
    bool quedo_sin_escribir_ = false;  // el último trabajo acabó con archivos sin escribir
    AvanceEscritorio avance_fuera_;  // lo último que se dio al escritorio
};
