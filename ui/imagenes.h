// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Lee un PNG y lo da al tamaño pedido: el de la carpeta de trabajo o, si falta, la
// copia incluida en el programa. Si no hay ninguno, lo dice en la salida de errores
// y da una imagen vacía: su sitio queda en blanco.
QPixmap cargar_imagen(const QString& ruta, QSize tamano);
