// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QUrl>

#include <functional>

class QEvent;

// Atiende un evento de arrastre: acepta los que traen URL y, al soltar, las entrega.
// Falso si el evento no es de arrastre y queda para quien lo recibió.
bool atender_arrastre(QEvent* evento, const std::function<void(const QList<QUrl>&)>& al_soltar);

// El sitio de la ventana que invita a soltar carpetas.
class ZonaSoltar : public QFrame {
    Q_OBJECT
public:
    explicit ZonaSoltar(QWidget* padre = nullptr);

signals:
    void soltado(const QList<QUrl>& urls);

protected:
    bool event(QEvent* evento) override;
};
