// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja_estilos.h"

#include "estilos.h"

#include <QStringList>

namespace {
// Colors for one family of buttons: relleno is the normal background, relleno_encima the :hover
// background and texto the text color; a null borde becomes "border: none" in reglas_boton.
struct EstiloBoton {
    const char* relleno;
    const char* relleno_encima;
    const char* borde;  // nullptr: sin borde
    const char* texto;
};

// Blue buttons keep the same fill on hover and have no border; white buttons turn turquoise on
// hover and carry a turquoise border.
const EstiloBoton boton_azul{colores::azul, colores::azul, nullptr, colores::blanco};
const EstiloBoton boton_blanco{colores::blanco, colores::turquesa, colores::turquesa, colores::texto};

// Joins one "Tipo#nombre" entry per object name, each with the same state appended; e.g.
// ("QPushButton", {a, b}, ":hover") gives "QPushButton#a:hover, QPushButton#b:hover". An empty
// name list gives an empty selector.
QString selector(const char* tipo, const QStringList& nombres, const QString& estado = QString())
{
    QStringList partes;
    for (const QString& nombre : nombres)
        partes.append(QLatin1String(tipo) + QLatin1Char('#') + nombre + estado);
    return partes.join(QStringLiteral(", "));
}

// Each rule ends in a newline, so rules can be concatenated straight into the sheet.
QString regla(const QString& quien, const QString& cuerpo)
{
    return quien + QStringLiteral(" { ") + cuerpo + QStringLiteral(" }\n");
}

// Three rules per group of buttons: the base look, the hover fill, and a fixed grey-blue disabled
// look that is the same for every group whatever its colors.
QString reglas_boton(const QStringList& nombres, const EstiloBoton& estilo)
{
    // A null borde is written as "none" rather than left out, so a white button's border never
    // leaks to a blue one.
    const QString borde = estilo.borde ? QStringLiteral("1px solid %1").arg(estilo.borde) : QStringLiteral("none");
    return regla(selector("QPushButton", nombres),
                 QStringLiteral("background-color: %1; color: %2; border: %3; border-radius: 6px; padding: 0 12px;")
                     .arg(estilo.relleno, estilo.texto, borde))
           + regla(selector("QPushButton", nombres, QStringLiteral(":hover")),
                   QStringLiteral("background-color: %1;").arg(estilo.relleno_encima))
           + regla(selector("QPushButton", nombres, QStringLiteral(":disabled")),
                   QStringLiteral("background-color: #A9B8D2; color: #EEF2F8;"));
}

// A frame's background and corner radius in pixels; a radius of 0 gives the square corners the
// footer uses.
QString regla_marco(const QString& nombre, const char* relleno, int radio)
{
    return regla(selector("QFrame", {nombre}),
                 QStringLiteral("background-color: %1; border-radius: %2px;").arg(relleno).arg(radio));
}

// Sets only the text color, leaving each label's background as it is.
QString regla_color(const QStringList& nombres, const char* color)
{
    return regla(selector("QLabel", nombres), QStringLiteral("color: %1;").arg(color));
}
}

// Selectors match on objectName, so each name here must equal the name given to its widget; a name
// that matches nothing just leaves that widget unstyled.
QString componer_hoja_estilos()
{
    QString hoja;
    // The stacked pages are transparent so the rounded frame color underneath shows through.
    hoja += regla(selector("QStackedWidget", {QStringLiteral("widget_tabview_izquierda"),
                                              QStringLiteral("widget_tabview_derecha")}),
                  QStringLiteral("background: transparent;"));
    // The main card and the right panel get 25px corners; the footer is square.
    hoja += regla_marco(QStringLiteral("widget_frame_principal"), colores::tarjeta, 25);
    hoja += regla_marco(QStringLiteral("widget_frame_derecha"), colores::panel_derecho, 25);
    hoja += regla_marco(QStringLiteral("widget_frame_footer"), colores::pie, 0);
    // Las cajas de texto son transparentes sobre su marco.
    hoja += regla(selector("QLabel", {QStringLiteral("widget_textbox_titulo"), QStringLiteral("widget_textbox_saludo"),
                                      QStringLiteral("widget_textbox_tiempo"), QStringLiteral("widget_textbox_reinicio"),
                                      QStringLiteral("widget_textbox_soltar"), QStringLiteral("widget_textbox_fin")}),
                  QStringLiteral("color: %1; background: transparent;").arg(colores::texto));
    hoja += regla_color({QStringLiteral("widget_label_directorio"), QStringLiteral("widget_label_tamano"),
                         QStringLiteral("widget_label_copiados"), QStringLiteral("widget_label_noru")},
                        colores::texto);
    // The status label gets its own color, distinct from the other labels.
    hoja += regla_color({QStringLiteral("widget_label_estado")}, colores::estado);
    hoja += reglas_boton({QStringLiteral("widget_button_seleccionar")}, boton_blanco);
    hoja += reglas_boton({QStringLiteral("widget_button_volver"), QStringLiteral("widget_button_cancelar"),
                          QStringLiteral("widget_button_reducir")},
                         boton_azul);
    // The folder entry gets a 1px turquoise border and 6px corners on a white background.
    hoja += regla(selector("QLineEdit", {QStringLiteral("widget_entry_directorio")}),
                  QStringLiteral("border: 1px solid %1; border-radius: 6px; padding: 0 6px; background: %2; color: %3;")
                      .arg(colores::turquesa, colores::blanco, colores::texto));
    // Disabled, the entry keeps its border and background; only its text dims to the status color.
    hoja += regla(selector("QLineEdit", {QStringLiteral("widget_entry_directorio")}, QStringLiteral(":disabled")),
                  QStringLiteral("color: %1;").arg(colores::estado));
    // The bar has a 1px border and a 12px radius.
    hoja += regla(selector("QProgressBar", {QStringLiteral("widget_progressbar_estado")}),
                  QStringLiteral("border: 1px solid %1; border-radius: 12px; background-color: %2;")
                      .arg(colores::turquesa, colores::blanco));
    // The filled part uses radius 11, one less than the bar's 12, so its corners sit inside the
    // 1px border.
    hoja += regla(selector("QProgressBar", {QStringLiteral("widget_progressbar_estado")}, QStringLiteral("::chunk")),
                  QStringLiteral("background-color: %1; border-radius: 11px;").arg(colores::turquesa));
    return hoja;
}
