// SPDX-License-Identifier: GPL-3.0-or-later
#include "apertura_pdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {
// Un archivo muy dañado da un aviso tras otro mientras libqpdf lo repara, sin fin
// a la vista: pasado este número se deja de leer y el archivo cuenta como ilegible.
constexpr int avisos_maximos = 500;

class AvisosContados : public Pipeline {
public:
    AvisosContados() : Pipeline("avisos", nullptr) {}
    void write(unsigned char const* datos, size_t tamano) override
    {
        // Cada aviso acaba en su salto de línea.
        if (std::count(datos, datos + tamano, '\n') > 0 && ++avisos_ > avisos_maximos)
            throw std::runtime_error("demasiados avisos");
    }
    void finish() override {}

private:
    int avisos_ = 0;
};

// Leído del disco, libqpdf pide al sistema un salto por cada objeto: en un libro de
// texto eso era casi la mitad de abrirlo. Hasta este tamaño se lee entero de una vez
// y se abre de la memoria; uno mayor (un escaneo) se sigue leyendo del disco, sin
// ocupar su tamaño en memoria.
constexpr long tamano_en_memoria_maximo = 32L * 1024 * 1024;

// Todo el archivo, o nada si pasa del tamaño o no se lee entero.
std::unique_ptr<Buffer> leer_entero(const std::string& ruta)
{
    const QUtil::FileCloser cierre(QUtil::safe_fopen(ruta.c_str(), "rb"));
    FILE* archivo = cierre.f;
    std::unique_ptr<Buffer> bytes;
    if (std::fseek(archivo, 0, SEEK_END) == 0) {
        const long tamano = std::ftell(archivo);
        if (tamano >= 0 && tamano <= tamano_en_memoria_maximo && std::fseek(archivo, 0, SEEK_SET) == 0) {
            bytes = std::make_unique<Buffer>(static_cast<size_t>(tamano));
            if (std::fread(bytes->getBuffer(), 1, bytes->getSize(), archivo) != bytes->getSize()
                || std::fgetc(archivo) != EOF)
                bytes.reset();
        }
    }
    return bytes;
}
}

void abrir_pdf_acotado(QPDF& pdf, const std::string& ruta, bool reparar)
{
    const auto registro = QPDFLogger::create();
    registro->setWarn(std::make_shared<AvisosContados>());
    pdf.setLogger(registro);
    pdf.setAttemptRecovery(reparar);
    std::unique_ptr<Buffer> bytes = leer_entero(ruta);
    if (!bytes) {
        pdf.processFile(ruta.c_str());
        return;
    }
    // La fuente se queda con los bytes mientras viva el documento.
    pdf.processInputSource(std::make_shared<BufferInputSource>(ruta, bytes.release(), true));
}
