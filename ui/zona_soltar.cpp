// SPDX-License-Identifier: GPL-3.0-or-later
#include "zona_soltar.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

ZonaSoltar::ZonaSoltar(QWidget* padre) : QFrame(padre)
{
    setAcceptDrops(true);
}

void ZonaSoltar::dragEnterEvent(QDragEnterEvent* evento)
{
    if (evento->mimeData()->hasUrls())
        evento->acceptProposedAction();
}

void ZonaSoltar::dragMoveEvent(QDragMoveEvent* evento)
{
    if (evento->mimeData()->hasUrls())
        evento->acceptProposedAction();
}

void ZonaSoltar::dropEvent(QDropEvent* evento)
{
    if (!evento->mimeData()->hasUrls())
        return;
    evento->acceptProposedAction();
    emit soltado(evento->mimeData()->urls());
}
