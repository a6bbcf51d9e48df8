// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace colores {
inline constexpr char fondo[] = "#EEF8FF";
inline constexpr char tarjeta[] = "#FFFFFF";
inline constexpr char panel_derecho[] = "#FFF6ED";
inline constexpr char pie[] = "#BBDFF9";
inline constexpr char texto[] = "#1B1F49";
inline constexpr char estado[] = "#8D8FA4";
inline constexpr char turquesa[] = "#74CEC4";
inline constexpr char azul[] = "#3C64A5";
inline constexpr char rosado[] = "#F2567A";
inline constexpr char morado[] = "#B68EF4";
inline constexpr char blanco[] = "#FFFFFF";
}

// Un tramo de texto con sus etiquetas: "rosado", "morado", "center", "vinculo".
struct Tramo {
    QString texto;
    QStringList etiquetas;
};

// El texto enriquecido de una caja hecha de tramos.
QString componer_tramos(const QList<Tramo>& tramos);

// Caja de texto de solo lectura, transparente, con ajuste por palabras.
QLabel* crear_caja_texto(QWidget* padre, const QString& nombre, const QList<Tramo>& tramos, int altura,
                         const QFont& fuente);

// Los colores de botones, marcos y cajas están en la hoja de estilos, por su nombre.
QPushButton* crear_boton(QWidget* padre, const QString& nombre, const QString& texto, const QPixmap& imagen,
                         const QFont& fuente);

QFrame* crear_marco(QWidget* padre, const QString& nombre);

// Etiqueta de imagen del tamaño dado; si la imagen falta, su sitio queda vacío.
QLabel* crear_etiqueta_imagen(QWidget* padre, const QString& nombre, const QPixmap& imagen, QSize tamano);
