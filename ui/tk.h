// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

// La ventana principal. Solo añade una pregunta antes de cerrarse, porque
// cerrar durante una reducción primero la cancela.
class Tk : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Devuelve falso para aplazar el cierre.
    std::function<bool()> al_cerrar;

protected:
    void closeEvent(QCloseEvent* evento) override;
};
