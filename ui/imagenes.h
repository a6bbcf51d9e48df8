#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Lee un PNG y lo da al tamaño pedido. Si falta o no se puede leer, lo dice en la
// salida de errores y da una imagen vacía: su sitio queda en blanco.
QPixmap cargar_imagen(const QString& ruta, QSize tamano);
