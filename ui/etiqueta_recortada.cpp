// SPDX-License-Identifier: GPL-3.0-or-later
#include "etiqueta_recortada.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

EtiquetaRecortada::EtiquetaRecortada(QWidget* padre) : QLabel(padre)
{
    // Una ruta es texto llano aunque parezca HTML ("<b>.pdf").
    setTextFormat(Qt::PlainText);
}

QString EtiquetaRecortada::texto_dibujado() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool EtiquetaRecortada::event(QEvent* evento)
{
    // El globo se compone al pedirlo: así dice siempre el texto de ese momento.
    if (evento->type() == QEvent::ToolTip) {
        if (text().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(evento);
}

void EtiquetaRecortada::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    drawFrame(&pintor);
    style()->drawItemText(&pintor, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), texto_dibujado(), foregroundRole());
}
