// SPDX-License-Identifier: GPL-3.0-or-later
#include "salida_reductor.h"

#include <qpdf/PDFVersion.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <cstdio>
#include <exception>
#include <new>

int responder(int codigo, const std::string& linea)
{
    std::fputs((linea + "\n").c_str(), stdout);
    std::fflush(stdout);
    return codigo;
}

namespace {
void borrar(const std::string& ruta)
{
    try {
        QUtil::remove_file(ruta.c_str());
    } catch (const std::exception&) {
        // Si ni se llegó a crear, no hay nada que borrar.
    }
}
}

bool escribir_pdf(QPDF& pdf, const std::string& salida)
{
    try {
        QPDFWriter escritor(pdf, salida.c_str());
        escritor.setCompressStreams(false);
        escritor.setDecodeLevel(qpdf_dl_none);
        escritor.setRecompressFlate(false);
        escritor.setObjectStreamMode(qpdf_o_preserve);
        // PDF/A pide un salto de línea antes de endstream.
        escritor.setNewlineBeforeEndstream(true);
        escritor.write();
        return true;
    } catch (const std::bad_alloc&) {
        borrar(salida);
        throw;
    } catch (const std::exception& fallo) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", salida.c_str(), fallo.what());
    }
    borrar(salida);
    return false;
}

bool admite_progresivo(QPDF& pdf)
{
    try {
        return !(pdf.getVersionAsPDFVersion() < PDFVersion(1, 3, 0));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // Una versión que no es un número (%PDF-1.999…): sin progresivo, que es lo seguro.
        return false;
    }
}
