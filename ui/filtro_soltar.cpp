// SPDX-License-Identifier: GPL-3.0-or-later
#include "filtro_soltar.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// The filter is parented to the panel, so it is destroyed with it.
FiltroSoltar::FiltroSoltar(QWidget* panel, std::function<bool()> atiende)
    : QObject(panel), atiende_(std::move(atiende))
{
    panel->setAcceptDrops(true);
    panel->installEventFilter(this);
}

bool FiltroSoltar::eventFilter(QObject* objeto, QEvent* evento)
{
    // While atiende() says no, every event passes on unchanged, as if the filter were not
    // installed.
    if (!atiende_())
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* arrastre = static_cast<QDragMoveEvent*>(evento);
        if (arrastre->mimeData()->hasUrls())
            arrastre->acceptProposedAction();
        // Drag events are consumed even without URLs, so the panel never handles them itself.
        // Unless accepted above, the drag is refused.
        return true;
    }
    case QEvent::Drop: {
        auto* soltado = static_cast<QDropEvent*>(evento);
        if (soltado->mimeData()->hasUrls()) {
            soltado->acceptProposedAction();
            // All dropped URLs are emitted as they come; the receiver decides what to do with
            // several.
            emit this->soltado(soltado->mimeData()->urls());
        }
        return true;
    }
    default:
        return QObject::eventFilter(objeto, evento);
    }
}
