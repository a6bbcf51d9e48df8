// SPDX-License-Identifier: GPL-3.0-or-later
#include "zona_soltar.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

bool atender_arrastre(QEvent* evento, const std::function<void(const QList<QUrl>&)>& al_soltar)
{
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* arrastre = static_cast<QDragMoveEvent*>(evento);
        if (arrastre->mimeData()->hasUrls())
            arrastre->acceptProposedAction();
        // Returning true keeps drags without URLs from QFrame; since they are not accepted, Qt
        // treats the frame as refusing them.
        return true;
    }
    case QEvent::Drop: {
        auto* soltado = static_cast<QDropEvent*>(evento);
        if (soltado->mimeData()->hasUrls()) {
            soltado->acceptProposedAction();
            al_soltar(soltado->mimeData()->urls());
        }
        return true;
    }
    default:
        return false;
    }
}

ZonaSoltar::ZonaSoltar(QWidget* padre) : QFrame(padre)
{
    // Without this, Qt delivers no drag or drop events to the frame.
    setAcceptDrops(true);
}

bool ZonaSoltar::event(QEvent* evento)
{
    // Drag events stop here, and every other event falls through to QFrame's own handling.
    return atender_arrastre(evento, [this](const QList<QUrl>& urls) { emit soltado(urls); })
           || QFrame::event(evento);
}
