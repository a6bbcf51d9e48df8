// SPDX-License-Identifier: GPL-3.0-or-later
#include "muestras_imagen.h"

#include "compresion_jpeg.h"

#include <qpdf/Pipeline.hh>

#include <algorithm>
#include <cstring>

namespace {
// Las muestras descomprimidas van derechas a su sitio, del tamaño justo: sin el
// búfer que crece ni la copia de getStreamData, que doblarían la memoria de un
// escaneo de 600 ppp guardado en Flate.
class MuestrasEnSitio : public Pipeline {
public:
    explicit MuestrasEnSitio(Buffer& destino) : Pipeline("muestras", nullptr), destino_(destino) {}
    void write(unsigned char const* datos, size_t tamano) override
    {
        // Lo que sobre al final no se ve.
        const size_t cabe = std::min(tamano, destino_.getSize() - escritos_);
        std::memcpy(destino_.getBuffer() + escritos_, datos, cabe);
        escritos_ += cabe;
    }
    void finish() override {}
    size_t escritos() const { return escritos_; }

private:
    Buffer& destino_;
    size_t escritos_ = 0;
};
}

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
    muestras.datos = std::make_shared<Buffer>(muestras.tamano());
    MuestrasEnSitio destino(*muestras.datos);
    bool intentado = false;
    // Lo que falte sí se vería: entonces no se toca.
    if (!imagen.pipeStreamData(&destino, &intentado, 0, qpdf_dl_specialized, true) || destino.escritos() < muestras.tamano())
        return std::nullopt;
    return muestras;
}
