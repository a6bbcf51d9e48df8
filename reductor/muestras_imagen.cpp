// SPDX-License-Identifier: GPL-3.0-or-later
#include "muestras_imagen.h"

#include "filtros_imagen.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Las muestras descomprimidas van derechas a su sitio, del tamaño justo: sin el
// búfer que crece ni la copia de getStreamData, que doblarían la memoria de un
// escaneo de 600 ppp guardado en Flate. Las de 16 bits pasan a 8 al llegar.
class MuestrasEnSitio : public Pipeline {
public:
    MuestrasEnSitio(Buffer& destino, int bits) : Pipeline("muestras", nullptr), destino_(destino), bits_(bits) {}
    void write(unsigned char const* datos, size_t tamano) override
    {
        if (bits_ == 8) {
            // Lo que sobre al final no se ve.
            const size_t cabe = std::min(tamano, destino_.getSize() - escritos_);
            std::memcpy(destino_.getBuffer() + escritos_, datos, cabe);
            escritos_ += cabe;
            return;
        }
        for (size_t n = 0; n < tamano && escritos_ < destino_.getSize(); ++n) {
            if (alto_ < 0) {
                alto_ = datos[n];
                continue;
            }
            // De 0..65535 a 0..255 redondeando: /Decode dice lo mismo de los dos.
            const unsigned valor = (static_cast<unsigned>(alto_) << 8) | datos[n];
            destino_.getBuffer()[escritos_++] = static_cast<unsigned char>((valor * 255u + 32767u) / 65535u);
            alto_ = -1;
        }
    }
    void finish() override {}
    size_t escritos() const { return escritos_; }

private:
    Buffer& destino_;
    const int bits_;
    size_t escritos_ = 0;
    int alto_ = -1;  // el byte alto de una muestra de 16 bits, mientras falta el bajo
};

// Guarda lo que le llega hasta un tope; pasado, lo da por perdido.
class BytesAcotados : public Pipeline {
public:
    BytesAcotados(std::string& destino, size_t tope) : Pipeline("acotados", nullptr), destino_(destino), tope_(tope) {}
    void write(unsigned char const* datos, size_t tamano) override
    {
        if (excedido_ || tamano > tope_ - destino_.size()) {
            excedido_ = true;
            return;
        }
        destino_.append(reinterpret_cast<const char*>(datos), tamano);
    }
    void finish() override {}
    bool excedido() const { return excedido_; }

private:
    std::string& destino_;
    const size_t tope_;
    bool excedido_ = false;
};

// Los bytes del JPEG: los del flujo, o lo que queda al deshacer los filtros sin
// pérdida de delante (los programas de OCR lo guardan en Flate). Se deshacen en un
// flujo aparte, sin el JPEG del final, que nadie dibuja ni se escribe. Un JPEG de más
// bytes que el doble de sus muestras no es de un escaneo: se deja.
std::optional<std::string> bytes_jpeg(QPDFObjectHandle imagen, const FormaImagen& forma)
{
    if (!forma.bajo_filtros) {
        const std::shared_ptr<Buffer> crudo = imagen.getRawStreamData();
        return std::string(reinterpret_cast<const char*>(crudo->getBuffer()), crudo->getSize());
    }
    QPDFObjectHandle aparte = flujo_previo_al_jpeg(imagen, imagen.getRawStreamData());
    const size_t tope =
        2 * static_cast<size_t>(forma.ancho) * static_cast<size_t>(forma.alto) * static_cast<size_t>(forma.componentes)
        + 1024 * 1024;
    std::string jpeg;
    BytesAcotados destino(jpeg, tope);
    bool intentado = false;
    const bool bien = aparte.pipeStreamData(&destino, &intentado, 0, nivel_sin_perdida, true);
    // El flujo aparte queda sin datos: no se escribe, pero seguiría en memoria.
    aparte.replaceStreamData(std::string(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    if (!bien || destino.excedido())
        return std::nullopt;
    return jpeg;
}

std::optional<MuestrasLeidas> leer_jpeg(QPDFObjectHandle imagen, const FormaImagen& forma, int ancho_minimo, int alto_minimo)
{
    const auto jpeg = bytes_jpeg(imagen, forma);
    if (!jpeg)
        return std::nullopt;
    const int denominador = denominador_jpeg(forma.ancho, forma.alto, ancho_minimo, alto_minimo);
    auto leido = descomprimir_jpeg(reinterpret_cast<const unsigned char*>(jpeg->data()), jpeg->size(), forma.ancho,
                                   forma.alto, forma.componentes, denominador);
    if (!leido || leido->muestras.ancho != (forma.ancho + denominador - 1) / denominador
        || leido->muestras.alto != (forma.alto + denominador - 1) / denominador)
        return std::nullopt;
    return leido;
}
}

std::optional<MuestrasLeidas> leer_muestras(QPDFObjectHandle imagen, const FormaImagen& forma, int ancho_minimo,
                                       int alto_minimo)
{
    if (forma.jpeg)
        return leer_jpeg(imagen, forma, ancho_minimo, alto_minimo);
    MuestrasLeidas leido;
    Muestras& muestras = leido.muestras;
    muestras.ancho = forma.ancho;
    muestras.alto = forma.alto;
    muestras.componentes = forma.componentes;
    muestras.datos = std::make_shared<Buffer>(muestras.tamano());
    MuestrasEnSitio destino(*muestras.datos, forma.bits);
    bool intentado = false;
    // Lo que falte sí se vería: entonces no se toca.
    if (!imagen.pipeStreamData(&destino, &intentado, 0, nivel_sin_perdida, true) || destino.escritos() < muestras.tamano())
        return std::nullopt;
    return leido;
}
