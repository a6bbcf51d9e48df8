// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pagina.h"
#include "tk.h"

#include <QFont>
#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;
class EtiquetaRecortada;
class FiltroSoltar;

// La ventana entera, construida de una vez: las dos pilas de páginas con sus tres
// páginas, el área de estado y el pie. Los nombres de los widgets son sus nombres de objeto.
class VentanaPrincipal {
public:
    static constexpr int app_ancho = 960;
    static constexpr int app_alto = 540;

    VentanaPrincipal();

    // Muestra una página en una pila; cada página lleva su nombre ("Tab 1"...).
    static void mostrar_pagina(QStackedWidget* pila, Pagina pagina);
    static Pagina obtener_pagina(const QStackedWidget* pila);

    Tk root;
    QFont fuente_elegida;
    QString fuente_elegida_familia;

    QPixmap image_xeb;
    QPixmap image_seleccionar;
    QPixmap image_volver;
    QPixmap image_agregar;
    QPixmap image_fin;
    QPixmap image_ormika;

    QFrame* widget_frame_principal = nullptr;
    QWidget* widget_frame_grid = nullptr;
    QWidget* widget_frame_izquierda = nullptr;
    QLabel* widget_label_xeb = nullptr;
    QLabel* widget_textbox_titulo = nullptr;
    QStackedWidget* widget_tabview_izquierda = nullptr;
    QWidget* widget_tab_izquierda_1 = nullptr;
    QLabel* widget_textbox_saludo = nullptr;
    QPushButton* widget_button_seleccionar = nullptr;
    QWidget* widget_tab_izquierda_2 = nullptr;
    QLabel* widget_textbox_tiempo = nullptr;
    QWidget* widget_tab_izquierda_3 = nullptr;
    QLabel* widget_textbox_reinicio = nullptr;
    QPushButton* widget_button_volver = nullptr;
    QFrame* widget_frame_derecha = nullptr;
    QStackedWidget* widget_tabview_derecha = nullptr;
    QWidget* widget_tab_derecha_1 = nullptr;
    QFrame* widget_frame_soltar = nullptr;
    QLabel* widget_label_soltar = nullptr;
    QLabel* widget_textbox_soltar = nullptr;
    QWidget* widget_tab_derecha_2 = nullptr;
    QLabel* widget_label_directorio = nullptr;
    QLineEdit* widget_entry_directorio = nullptr;  // su texto es la ruta elegida
    QWidget* widget_frame_opciones = nullptr;
    QPushButton* widget_button_cancelar = nullptr;
    QPushButton* widget_button_reducir = nullptr;
    QWidget* widget_tab_derecha_3 = nullptr;
    QWidget* widget_frame_fin = nullptr;
    QLabel* widget_label_fin = nullptr;
    QLabel* widget_textbox_fin = nullptr;
    QLabel* widget_label_tamano = nullptr;
    QLabel* widget_label_copiados = nullptr;
    QWidget* widget_frame_estado = nullptr;
    QProgressBar* widget_progressbar_estado = nullptr;
    EtiquetaRecortada* widget_label_estado = nullptr;  // su texto es la línea de estado
    QFrame* widget_frame_footer = nullptr;
    QLabel* widget_label_noru = nullptr;
    QLabel* widget_label_ormika = nullptr;

    // Lo que se suelta en el panel derecho de la primera página.
    FiltroSoltar* filtro_soltar = nullptr;

private:
    void cargar_imagenes();
    void construir_panel_izquierdo(QWidget* padre);
    void construir_panel_derecho(QWidget* padre);
    void construir_paginas_derechas();
    void construir_estado(QWidget* padre);
    void construir_pie();
    void colocar_en_pantalla();
    void poner_nombres_accesibles();
};
