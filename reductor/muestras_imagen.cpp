// SPDX-License-Identifier: GPL-3.0-or-later
#include "muestras_imagen.h"

#include "compresion_jpeg.h"

std::optional<Muestras> leer_muestras(QPDFObjectHandle imagen, const FormaImagen& forma, int ancho_minimo,
                                      int alto_minimo)
{
    if (forma.jpeg) {
        const int denominador = denominador_jpeg(forma.ancho, forma.alto, ancho_minimo, alto_minimo);
        const std::shared_ptr<Buffer> jpeg = imagen.getRawStreamData();
        auto muestras = descomprimir_jpeg(jpeg->getBuffer(), jpeg->getSize(), forma.componentes, denominador);
        // Un JPEG de otro tamaño que el que dice el diccionario se deja como está.
        if (!muestras || muestras->ancho != (forma.ancho + denominador - 1) / denominador
            || muestras->alto != (forma.alto + denominador - 1) / denominador)
            return std::nullopt;
        return muestras;
    }
    Muestras muestras;
    muestras.ancho = forma.ancho;
    muestras.alto = forma.alto;
    muestras.componentes = forma.componentes;
    muestras.datos = imagen.getStreamData(qpdf_dl_specialized);
    // Lo que sobre al final no se ve; lo que falte, sí.
    if (muestras.datos->getSize() < muestras.tamano())
        return std::nullopt;
    return muestras;
}
