// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QUrl>

// El único sitio de la ventana que acepta que se suelten carpetas.
class ZonaSoltar : public QFrame {
    Q_OBJECT
public:
    explicit ZonaSoltar(QWidget* padre = nullptr);

signals:
    void soltado(const QList<QUrl>& urls);

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
};
