// SPDX-License-Identifier: GPL-3.0-or-later
#include "estilos.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// The text is escaped first, so a "<" or "&" in it shows literally; only then do newlines become
// <br>. A "vinculo" tramo returns early, so it ignores "morado" and "rosado". With both colors,
// the rosado span wraps the morado one, and the inner morado color is what the text shows.
QString componer_tramo(const Tramo& tramo)
{
    QString html = tramo.texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The href is always the literal "vinculo", so linkActivated reports that string whatever the
    // text says.
    if (tramo.etiquetas.contains(QStringLiteral("vinculo")))
        return QStringLiteral("<a href=\"vinculo\" style=\"color:%1; text-decoration:underline;\">%2</a>")
            .arg(colores::morado, html);
    if (tramo.etiquetas.contains(QStringLiteral("morado")))
        html = QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(colores::morado, html);
    if (tramo.etiquetas.contains(QStringLiteral("rosado")))
        html = QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(colores::rosado, html);
    return html;
}
}

// Tramos are joined in order. If any one of them carries "center", the whole box is centered, not
// just that tramo.
QString componer_tramos(const QList<Tramo>& tramos)
{
    QString html;
    bool centrado = false;
    for (const Tramo& tramo : tramos) {
        html += componer_tramo(tramo);
        centrado = centrado || tramo.etiquetas.contains(QStringLiteral("center"));
    }
    return centrado ? QStringLiteral("<div align=\"center\">") + html + QStringLiteral("</div>") : html;
}

QLabel* crear_caja_texto(QWidget* padre, const QString& nombre, const QList<Tramo>& tramos, int altura,
                         const QFont& fuente)
{
    auto* caja = new QLabel(padre);
    caja->setObjectName(nombre);
    caja->setTextFormat(Qt::RichText);
    caja->setText(componer_tramos(tramos));
    caja->setWordWrap(true);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height stays altura however much text the tramos hold.
    caja->setFixedHeight(altura);
    caja->setFont(fuente);
    caja->setContentsMargins(0, 0, 0, 0);
    // Solo lectura: nada se selecciona ni se edita; un vínculo responde al ratón y al
    // teclado (Tab lo alcanza, Intro lo sigue).
    const bool con_vinculo = std::any_of(tramos.cbegin(), tramos.cend(), [](const Tramo& tramo) {
        return tramo.etiquetas.contains(QStringLiteral("vinculo"));
    });
    // Without a link only mouse link access is set, so the text cannot be selected. A link also
    // gets keyboard access and StrongFocus, so Tab reaches it.
    caja->setTextInteractionFlags(con_vinculo ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                              : Qt::LinksAccessibleByMouse);
    if (con_vinculo)
        caja->setFocusPolicy(Qt::StrongFocus);
    // Activating a link only emits linkActivated; Qt does not try to open "vinculo" as an address.
    caja->setOpenExternalLinks(false);
    return caja;
}

QPushButton* crear_boton(QWidget* padre, const QString& nombre, const QString& texto, const QPixmap& imagen,
                         const QFont& fuente)
{
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    boton->setFont(fuente);
    // A null pixmap leaves the button with text only.
    if (!imagen.isNull()) {
        boton->setIcon(QIcon(imagen));
        // deviceIndependentSize divides by the device pixel ratio: a 64-pixel image at ratio 2
        // takes 32 logical pixels.
        boton->setIconSize(imagen.deviceIndependentSize().toSize());
    }
    boton->setFixedHeight(28);
    boton->setCursor(Qt::PointingHandCursor);
    return boton;
}

QFrame* crear_marco(QWidget* padre, const QString& nombre)
{
    auto* marco = new QFrame(padre);
    marco->setObjectName(nombre);
    marco->setFrameShape(QFrame::NoFrame);
    return marco;
}

// The size is fixed to tamano whatever the pixmap measures, so a missing image still keeps its
// place.
QLabel* crear_etiqueta_imagen(QWidget* padre, const QString& nombre, const QPixmap& imagen, QSize tamano)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setPixmap(imagen);
    etiqueta->setFixedSize(tamano);
    return etiqueta;
}
