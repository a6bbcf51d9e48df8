// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QWidget;

// El único sitio donde se atiende lo que se suelta: todo un panel, con la zona que
// invita a soltar dentro, y solo mientras atiende() diga que sí (la ventana lo dice
// en la primera página; en las otras, y durante una reducción, lo soltado no
// cuenta). Acepta los arrastres que traen URL y, al soltar, las entrega.
class FiltroSoltar : public QObject {
    Q_OBJECT
public:
    // Se instala en el panel, que pasa a aceptar lo soltado, y vive con él.
    FiltroSoltar(QWidget* panel, std::function<bool()> atiende);

signals:
    void soltado(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    const std::function<bool()> atiende_;
};
