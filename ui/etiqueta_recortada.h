// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// Una línea de texto llano que, si no cabe, se dibuja recortada por el medio: en la
// línea de estado queda a la vista el nombre del archivo, al final de la ruta. El
// texto no cambia: un lector de pantalla lo lee entero, y sale entero en su globo de
// ayuda.
class EtiquetaRecortada : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaRecortada(QWidget* padre = nullptr);

    // Lo que se dibuja: el texto, o el texto con "…" en el medio si no cabe.
    QString texto_dibujado() const;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
};
