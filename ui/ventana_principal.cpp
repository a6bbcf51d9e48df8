// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventana_principal.h"

#include "estilos.h"
#include "etiqueta_recortada.h"
#include "filtro_soltar.h"
#include "hoja_estilos.h"
#include "imagenes.h"
#include "posicion_ventana.h"

#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Property name stamped on every page; mostrar_pagina and obtener_pagina find pages by this
// property rather than by index, so the order in which pages are added does not matter.
const char* const propiedad_pagina = "pagina";

// Installs a vertical layout on padre with the given margins and no spacing, so every gap has to
// come from explicit margins or addSpacing.
QVBoxLayout* crear_columna(QWidget* padre, int izquierda = 0, int arriba = 0, int derecha = 0, int abajo = 0)
{
    auto* columna = new QVBoxLayout(padre);
    columna->setContentsMargins(izquierda, arriba, derecha, abajo);
    columna->setSpacing(0);
    return columna;
}

// The stack becomes the page's parent, and the page is appended in call order and tagged with the
// name of its Pagina value.
QWidget* crear_pagina(QStackedWidget* pila, const QString& nombre_objeto, Pagina cual)
{
    auto* pagina = new QWidget(pila);
    pagina->setObjectName(nombre_objeto);
    pagina->setProperty(propiedad_pagina, obtener_nombre_pagina(cual));
    pila->addWidget(pagina);
    return pagina;
}

// Una pila de páginas de Qt no enseña selector: la página actual ocupa toda la pila.
QStackedWidget* crear_pila(QWidget* padre, const QString& nombre)
{
    auto* pila = new QStackedWidget(padre);
    pila->setObjectName(nombre);
    return pila;
}

// What poner_imagen_con_texto returns: the image label, the text box and the frame's column, which
// callers can use to add more widgets under the text.
struct ImagenConTexto {
    QLabel* imagen;
    QLabel* caja;
    QVBoxLayout* columna;
};

// Un marco a su tamaño natural, centrado en la página: imagen de 60 y, debajo, una caja de texto.
ImagenConTexto poner_imagen_con_texto(QWidget* pagina, QWidget* marco, const QString& nombre_imagen,
                                      const QPixmap& imagen, const QString& nombre_caja, const QList<Tramo>& tramos,
                                      const QFont& fuente)
{
    // Stretch 1 lets the frame's item take the page's free space, while AlignCenter keeps the
    // frame itself at its size hint inside that space.
    auto* columna_pagina = crear_columna(pagina);
    columna_pagina->addWidget(marco, 1, Qt::AlignCenter);
    auto* columna = crear_columna(marco);
    QLabel* etiqueta = crear_etiqueta_imagen(marco, nombre_imagen, imagen, {60, 60});
    columna->addWidget(etiqueta, 0, Qt::AlignHCenter);
    columna->addSpacing(10);
    QLabel* caja = crear_caja_texto(marco, nombre_caja, tramos, 50, fuente);
    // The frame's natural width follows from this: max(60 for the image, 200 for the box) = 200.
    caja->setFixedWidth(200);
    columna->addWidget(caja);
    return {etiqueta, caja, columna};
}
}

// The order of steps matters: fonts and pixmaps must exist before the builders read them, and each
// builder assigns the member pointers that the next step places in a layout.
VentanaPrincipal::VentanaPrincipal()
{
    root.setObjectName(QStringLiteral("root"));
    root.setWindowTitle(QStringLiteral("Quelmar"));
    // The window is fixed at 960 × 540, so every proportion below is worked out once inside that
    // box.
    root.setFixedSize(app_ancho, app_alto);
    // The style sheet is set before any child exists; Qt style sheets cascade to descendants, so
    // widgets created later are styled too.
    root.setStyleSheet(componer_hoja_estilos());
    root.setAutoFillBackground(true);
    QPalette paleta = root.palette();
    paleta.setColor(QPalette::Window, QColor(colores::fondo));
    root.setPalette(paleta);
    colocar_en_pantalla();

    fuente_elegida = QFont(QStringLiteral("Calibri"), 12);
    // QFontInfo gives the family that was actually resolved, which may be a substitute if Calibri
    // is missing; the bold title font reuses it so both fonts match.
    fuente_elegida_familia = QFontInfo(fuente_elegida).family();
    cargar_imagenes();

    auto* columna_root = crear_columna(&root);
    auto* margen_principal = new QVBoxLayout;
    // Zero outer margins plus 100 at each side leave the main frame 760 of the 960 width; stretch
    // 1 against the footer's 0 gives it all the height the footer does not need.
    margen_principal->setContentsMargins(100, 25, 100, 25);
    columna_root->addLayout(margen_principal, 1);

    widget_frame_principal = crear_marco(&root, QStringLiteral("widget_frame_principal"));
    margen_principal->addWidget(widget_frame_principal);
    auto* columna_principal = crear_columna(widget_frame_principal);

    widget_frame_grid = new QWidget(widget_frame_principal);
    widget_frame_grid->setObjectName(QStringLiteral("widget_frame_grid"));
    auto* margen_grid = new QVBoxLayout;
    // The bottom margin is 0 because the status area starts with its own top margin of 25, so the
    // two are 25 apart, not 50.
    margen_grid->setContentsMargins(25, 25, 25, 0);
    margen_grid->addWidget(widget_frame_grid);
    columna_principal->addLayout(margen_grid, 1);

    auto* rejilla = new QGridLayout(widget_frame_grid);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(0);
    // With both cells size-ignored, the width inside the grid's 25 side margins (about 710 before
    // style-sheet borders) splits roughly into 304 and 406.
    rejilla->setColumnStretch(0, 3);
    rejilla->setColumnStretch(1, 4);
    rejilla->setRowStretch(0, 1);

    // This call is what assigns widget_frame_izquierda, so it must come before the cell is filled.
    construir_panel_izquierdo(widget_frame_grid);
    rejilla->addWidget(widget_frame_izquierda, 0, 0);

    // La celda derecha deja 25 de hueco a la izquierda del panel.
    auto* celda_derecha = new QWidget(widget_frame_grid);
    celda_derecha->setObjectName(QStringLiteral("celda_derecha"));
    // An Ignored horizontal policy, as on the left panel, keeps the content width of either panel
    // from skewing the 3 : 4 split.
    celda_derecha->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The 25 comes out of the right column's share, leaving about 406 − 25 = 381 for the panel.
    auto* margen_derecho = crear_columna(celda_derecha, 25, 0, 0, 0);
    // widget_frame_derecha is null until this call returns.
    construir_panel_derecho(celda_derecha);
    margen_derecho->addWidget(widget_frame_derecha);
    rejilla->addWidget(celda_derecha, 0, 1);

    construir_estado(widget_frame_principal);
    auto* margen_estado = new QVBoxLayout;
    margen_estado->setContentsMargins(25, 25, 25, 25);
    margen_estado->addWidget(widget_frame_estado);
    // Stretch 0 keeps the status area at its natural height, and the grid above absorbs the rest.
    columna_principal->addLayout(margen_estado);

    construir_pie();
    columna_root->addWidget(widget_frame_footer);
    // Runs last because it dereferences widgets from every builder, including the footer logo.
    poner_nombres_accesibles();
}

// Lo que un lector de pantalla dice de cada imagen y de la entrada. La línea de
// estado no lleva nombre fijo: su nombre es su texto, que cambia con cada archivo.
void VentanaPrincipal::poner_nombres_accesibles()
{
    widget_label_xeb->setAccessibleName(QStringLiteral("Logotipo de Quelmar"));
    widget_label_soltar->setAccessibleName(QStringLiteral("Carpeta para soltar"));
    widget_label_fin->setAccessibleName(QStringLiteral("Proceso finalizado"));
    widget_label_ormika->setAccessibleName(QStringLiteral("Logotipo de ORMIKA"));
    // The buttons keep their visible text for a screen reader and only get a description.
    widget_button_seleccionar->setAccessibleDescription(QStringLiteral("Abre el selector de carpetas"));
    widget_button_volver->setAccessibleDescription(QStringLiteral("Vuelve al primer paso"));
    widget_entry_directorio->setAccessibleName(QStringLiteral("Directorio seleccionado"));
    widget_progressbar_estado->setAccessibleName(QStringLiteral("Progreso de la reducción"));
}

// Linear search for the first page whose property matches; if two pages shared a name, the later
// one could never be shown.
void VentanaPrincipal::mostrar_pagina(QStackedWidget* pila, Pagina pagina)
{
    const QString nombre = obtener_nombre_pagina(pagina);
    for (int n = 0; n < pila->count(); ++n) {
        if (pila->widget(n)->property(propiedad_pagina).toString() == nombre) {
            pila->setCurrentIndex(n);
            return;
        }
    }
    // Las dos pilas se construyen con las tres páginas: que falte una es un fallo del programa.
    qFatal("La pila %s no tiene la página %s", qPrintable(pila->objectName()), qPrintable(nombre));
}

// Inverse of mostrar_pagina; when there is no current widget, an empty QString is compared instead
// of dereferencing null.
Pagina VentanaPrincipal::obtener_pagina(const QStackedWidget* pila)
{
    const QString nombre = pila->currentWidget() ? pila->currentWidget()->property(propiedad_pagina).toString() : QString();
    // Only these three values are tried, so a page tagged with any other Pagina value makes this
    // call abort.
    for (const Pagina pagina : {Pagina::tab_1, Pagina::tab_2, Pagina::tab_3}) {
        if (obtener_nombre_pagina(pagina) == nombre)
            return pagina;
    }
    qFatal("La pila %s muestra una página sin nombre", qPrintable(pila->objectName()));
}

// Loaded once, before any builder runs; the labels built below show each image at the size it was
// loaded, such as 100 × 100 for the logo.
void VentanaPrincipal::cargar_imagenes()
{
    image_xeb = cargar_imagen(QStringLiteral("images/xeb.png"), {100, 100});
    image_seleccionar = cargar_imagen(QStringLiteral("images/seleccionar.png"), {16, 16});
    image_volver = cargar_imagen(QStringLiteral("images/volver.png"), {16, 16});
    image_agregar = cargar_imagen(QStringLiteral("images/agregar.png"), {60, 60});
    image_fin = cargar_imagen(QStringLiteral("images/fin.png"), {60, 60});
    image_ormika = cargar_imagen(QStringLiteral("images/ormika.png"), {208, 50});
}

// From top to bottom come the logo, the title and a stack with one page per step; stretch 1 gives
// the stack the height left under the fixed items.
void VentanaPrincipal::construir_panel_izquierdo(QWidget* padre)
{
    widget_frame_izquierda = new QWidget(padre);
    widget_frame_izquierda->setObjectName(QStringLiteral("widget_frame_izquierda"));
    // Sin tamaño propio: así las columnas guardan exactamente la proporción 3 : 4.
    widget_frame_izquierda->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* columna = crear_columna(widget_frame_izquierda);

    widget_label_xeb = crear_etiqueta_imagen(widget_frame_izquierda, QStringLiteral("widget_label_xeb"), image_xeb, {100, 100});
    columna->addWidget(widget_label_xeb, 0, Qt::AlignLeft | Qt::AlignTop);

    QFont fuente_titulo(fuente_elegida_familia, 20, QFont::Bold);
    // Each pair is a piece of text and its tags; the \n ends the first piece, so the title takes
    // two lines.
    widget_textbox_titulo = crear_caja_texto(widget_frame_izquierda, QStringLiteral("widget_textbox_titulo"),
                                             {{QStringLiteral("REDUCIR TAMAÑO\n"), {}},
                                              {QStringLiteral("ARCHIVOS PDF"), {QStringLiteral("rosado")}}},
                                             75, fuente_titulo);
    columna->addSpacing(10);
    columna->addWidget(widget_textbox_titulo);

    widget_tabview_izquierda = crear_pila(widget_frame_izquierda, QStringLiteral("widget_tabview_izquierda"));
    // Lets the stack shrink below its tallest page's minimum, so the fixed window height wins.
    widget_tabview_izquierda->setMinimumHeight(0);
    columna->addWidget(widget_tabview_izquierda, 1);

    widget_tab_izquierda_1 = crear_pagina(widget_tabview_izquierda, QStringLiteral("widget_tab_izquierda_1"), Pagina::tab_1);
    auto* pagina_1 = crear_columna(widget_tab_izquierda_1);
    widget_textbox_saludo = crear_caja_texto(
        widget_tab_izquierda_1, QStringLiteral("widget_textbox_saludo"),
        {{QStringLiteral("Bienvenido al sistema de reducción de archivos ORMIKA. "), {}},
         {QStringLiteral("Seleccione o arrastre"), {QStringLiteral("morado")}},
         {QStringLiteral(" la carpeta que desea reducir."), {}}},
        75, fuente_elegida);
    pagina_1->addWidget(widget_textbox_saludo);
    // The stretch keeps the button at the page bottom, whatever the height of the greeting.
    pagina_1->addStretch(1);
    widget_button_seleccionar = crear_boton(widget_tab_izquierda_1, QStringLiteral("widget_button_seleccionar"),
                                            QStringLiteral("Seleccionar carpeta"), image_seleccionar, fuente_elegida);
    pagina_1->addWidget(widget_button_seleccionar);

    widget_tab_izquierda_2 = crear_pagina(widget_tabview_izquierda, QStringLiteral("widget_tab_izquierda_2"), Pagina::tab_2);
    auto* pagina_2 = crear_columna(widget_tab_izquierda_2);
    widget_textbox_tiempo = crear_caja_texto(widget_tab_izquierda_2, QStringLiteral("widget_textbox_tiempo"),
                                             {{QStringLiteral("El proceso podría tardar "), {}},
                                              {QStringLiteral("unos minutos..."), {QStringLiteral("morado")}}},
                                             75, fuente_elegida);
    pagina_2->addWidget(widget_textbox_tiempo);
    // There is no button here; the stretch only holds the text at the top.
    pagina_2->addStretch(1);

    widget_tab_izquierda_3 = crear_pagina(widget_tabview_izquierda, QStringLiteral("widget_tab_izquierda_3"), Pagina::tab_3);
    auto* pagina_3 = crear_columna(widget_tab_izquierda_3);
    widget_textbox_reinicio = crear_caja_texto(
        widget_tab_izquierda_3, QStringLiteral("widget_textbox_reinicio"),
        {{QStringLiteral("¡Felicidades! Sus archivos fueron reducidos. Si desea seguir reduciendo, presione el botón de abajo."), {}}},
        75, fuente_elegida);
    pagina_3->addWidget(widget_textbox_reinicio);
    pagina_3->addStretch(1);
    widget_button_volver = crear_boton(widget_tab_izquierda_3, QStringLiteral("widget_button_volver"),
                                       QStringLiteral("Volver a empezar"), image_volver, fuente_elegida);
    pagina_3->addWidget(widget_button_volver);
}

void VentanaPrincipal::construir_panel_derecho(QWidget* padre)
{
    widget_frame_derecha = crear_marco(padre, QStringLiteral("widget_frame_derecha"));
    auto* columna = crear_columna(widget_frame_derecha, 25, 25, 25, 25);
    widget_tabview_derecha = crear_pila(widget_frame_derecha, QStringLiteral("widget_tabview_derecha"));
    columna->addWidget(widget_tabview_derecha);
    // Needs widget_tabview_derecha, which is why the stack is created first.
    construir_paginas_derechas();
    // Todo el panel recibe lo que se suelta, no solo el marco que invita a soltar.
    filtro_soltar = new FiltroSoltar(widget_frame_derecha,
                                     [this] { return obtener_pagina(widget_tabview_derecha) == Pagina::tab_1; });
}

void VentanaPrincipal::construir_paginas_derechas()
{
    widget_tab_derecha_1 = crear_pagina(widget_tabview_derecha, QStringLiteral("widget_tab_derecha_1"), Pagina::tab_1);
    widget_frame_soltar = new QFrame(widget_tab_derecha_1);
    widget_frame_soltar->setObjectName(QStringLiteral("widget_frame_soltar"));
    const ImagenConTexto soltar = poner_imagen_con_texto(
        widget_tab_derecha_1, widget_frame_soltar, QStringLiteral("widget_label_soltar"), image_agregar,
        QStringLiteral("widget_textbox_soltar"),
        {{QStringLiteral("Subir o soltar carpeta "), {QStringLiteral("center")}},
         {QStringLiteral("aquí"), {QStringLiteral("center"), QStringLiteral("morado")}}},
        fuente_elegida);
    // Only the image and the text are kept; nothing else goes under the drop text, so its column
    // is not used.
    widget_label_soltar = soltar.imagen;
    widget_textbox_soltar = soltar.caja;

    widget_tab_derecha_2 = crear_pagina(widget_tabview_derecha, QStringLiteral("widget_tab_derecha_2"), Pagina::tab_2);
    auto* pagina_2 = crear_columna(widget_tab_derecha_2);
    widget_label_directorio = new QLabel(QStringLiteral("Directorio seleccionado:"), widget_tab_derecha_2);
    widget_label_directorio->setObjectName(QStringLiteral("widget_label_directorio"));
    widget_label_directorio->setFont(fuente_elegida);
    // The label and the entry share a height of 28, so they read as two equal rows.
    widget_label_directorio->setFixedHeight(28);
    pagina_2->addWidget(widget_label_directorio, 0, Qt::AlignLeft);
    widget_entry_directorio = new QLineEdit(widget_tab_derecha_2);
    widget_entry_directorio->setObjectName(QStringLiteral("widget_entry_directorio"));
    widget_entry_directorio->setFont(fuente_elegida);
    widget_entry_directorio->setFixedHeight(28);
    pagina_2->addWidget(widget_entry_directorio);
    pagina_2->addStretch(1);
    widget_frame_opciones = new QWidget(widget_tab_derecha_2);
    widget_frame_opciones->setObjectName(QStringLiteral("widget_frame_opciones"));
    auto* opciones = new QHBoxLayout(widget_frame_opciones);
    opciones->setContentsMargins(0, 0, 0, 0);
    opciones->setSpacing(5);
    widget_button_cancelar = crear_boton(widget_frame_opciones, QStringLiteral("widget_button_cancelar"),
                                         QStringLiteral("Cancelar"), QPixmap(), fuente_elegida);
    widget_button_reducir = crear_boton(widget_frame_opciones, QStringLiteral("widget_button_reducir"),
                                        QStringLiteral("Reducir"), QPixmap(), fuente_elegida);
    // Two buttons at 140 with spacing 5 make a row 285 wide, which AlignRight then places at the
    // right edge.
    for (QPushButton* boton : {widget_button_cancelar, widget_button_reducir}) {
        boton->setFixedWidth(140);
        opciones->addWidget(boton);
    }
    pagina_2->addWidget(widget_frame_opciones, 0, Qt::AlignRight);

    widget_tab_derecha_3 = crear_pagina(widget_tabview_derecha, QStringLiteral("widget_tab_derecha_3"), Pagina::tab_3);
    widget_frame_fin = new QWidget(widget_tab_derecha_3);
    widget_frame_fin->setObjectName(QStringLiteral("widget_frame_fin"));
    const ImagenConTexto fin = poner_imagen_con_texto(
        widget_tab_derecha_3, widget_frame_fin, QStringLiteral("widget_label_fin"), image_fin,
        QStringLiteral("widget_textbox_fin"),
        {{QStringLiteral("Proceso finalizado\nTu carpeta quedó "), {QStringLiteral("center")}},
         {QStringLiteral("aquí"), {QStringLiteral("center"), QStringLiteral("morado"), QStringLiteral("vinculo")}}},
        fuente_elegida);
    // Unlike on the drop page, the returned column is used here to add two more labels under the
    // text.
    widget_label_fin = fin.imagen;
    widget_textbox_fin = fin.caja;
    widget_label_tamano = new QLabel(widget_frame_fin);
    widget_label_tamano->setObjectName(QStringLiteral("widget_label_tamano"));
    widget_label_tamano->setFont(fuente_elegida);
    widget_label_tamano->setAlignment(Qt::AlignCenter);
    // These labels go into the frame's column, so they stay inside the centered frame; both are
    // created with no text.
    fin.columna->addWidget(widget_label_tamano);
    widget_label_copiados = new QLabel(widget_frame_fin);
    widget_label_copiados->setObjectName(QStringLiteral("widget_label_copiados"));
    widget_label_copiados->setFont(fuente_elegida);
    widget_label_copiados->setAlignment(Qt::AlignCenter);
    fin.columna->addWidget(widget_label_copiados);
}

void VentanaPrincipal::construir_estado(QWidget* padre)
{
    widget_frame_estado = new QWidget(padre);
    widget_frame_estado->setObjectName(QStringLiteral("widget_frame_estado"));
    auto* columna = crear_columna(widget_frame_estado);
    widget_progressbar_estado = new QProgressBar(widget_frame_estado);
    widget_progressbar_estado->setObjectName(QStringLiteral("widget_progressbar_estado"));
    // A range of 1000 gives steps of a tenth of a percent: a value of 375 fills 37.5 % of the bar.
    widget_progressbar_estado->setRange(0, 1000);
    widget_progressbar_estado->setTextVisible(false);
    widget_progressbar_estado->setFixedHeight(25);
    widget_progressbar_estado->setValue(0);
    columna->addWidget(widget_progressbar_estado);
    widget_label_estado = new EtiquetaRecortada(widget_frame_estado);
    widget_label_estado->setObjectName(QStringLiteral("widget_label_estado"));
    widget_label_estado->setFont(fuente_elegida);
    // Like the bar, the label is 25 tall, so the status area is always 25 + 25 plus 25 margins
    // above and below, 100 in total.
    widget_label_estado->setFixedHeight(25);
    widget_label_estado->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Una ruta larga se recorta por el medio en lugar de ensanchar la ventana.
    widget_label_estado->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    columna->addWidget(widget_label_estado);
}

void VentanaPrincipal::construir_pie()
{
    // Parented to root and added after the main margins, so it spans the full 960 width.
    widget_frame_footer = crear_marco(&root, QStringLiteral("widget_frame_footer"));
    auto* fila = new QHBoxLayout(widget_frame_footer);
    fila->setContentsMargins(50, 0, 50, 0);
    fila->setSpacing(0);
    widget_label_noru = new QLabel(QStringLiteral("Desarrollado en NORU v1.0"), widget_frame_footer);
    widget_label_noru->setObjectName(QStringLiteral("widget_label_noru"));
    widget_label_noru->setFont(fuente_elegida);
    fila->addWidget(widget_label_noru);
    // Side margins of 50 inset both ends; the stretch pushes the logo to the right.
    fila->addStretch(1);
    widget_label_ormika = crear_etiqueta_imagen(widget_frame_footer, QStringLiteral("widget_label_ormika"), image_ormika, {208, 50});
    fila->addWidget(widget_label_ormika);
}

void VentanaPrincipal::colocar_en_pantalla()
{
    // With no primary screen, the window is left where the system places it.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    // Qt ya mide en unidades independientes del dispositivo: el factor que centra es 1.
    const QSize tamano = pantalla->geometry().size();
    root.move(calcular_posicion_ventana(tamano.width(), tamano.height(), app_ancho, app_alto, 1.0));
}
