// SPDX-License-Identifier: GPL-3.0-or-later
#include "apertura_pdf.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFLogger.hh>

#include <algorithm>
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
}

void abrir_pdf_acotado(QPDF& pdf, const std::string& ruta, bool reparar)
{
    const auto registro = QPDFLogger::create();
    registro->setWarn(std::make_shared<AvisosContados>());
    pdf.setLogger(registro);
    pdf.setAttemptRecovery(reparar);
    pdf.processFile(ruta.c_str());
}
