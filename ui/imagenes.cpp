#include "imagenes.h"

#include "consola.h"

QPixmap cargar_imagen(const QString& ruta, QSize tamano)
{
    // Primero la de la carpeta de trabajo; si no está, la copia que lleva el programa.
    QPixmap imagen(ruta, "PNG");
    if (imagen.isNull())
        imagen = QPixmap(QStringLiteral(":/") + ruta, "PNG");
    if (imagen.isNull()) {
        escribir_error_estandar(QStringLiteral("No se pudo cargar la imagen ") + ruta + QLatin1Char('.'));
        return {};
    }
    if (imagen.size() == tamano)
        return imagen;
    return imagen.scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
