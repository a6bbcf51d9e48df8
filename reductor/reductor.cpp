// SPDX-License-Identifier: GPL-3.0-or-later
#include "reductor.h"

#include "apertura_pdf.h"
#include "protocolo_reductor.h"
#include "reduccion_imagen.h"
#include "usos_imagenes.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <cstdio>
#include <exception>
#include <new>
#include <set>
#include <string>

namespace {
void escribir_linea(const std::string& linea)
{
    std::fputs((linea + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int responder(int codigo, const std::string& linea)
{
    escribir_linea(linea);
    return codigo;
}

void borrar(const std::string& ruta)
{
    try {
        QUtil::remove_file(ruta.c_str());
    } catch (const std::exception&) {
        // Si ni se llegó a crear, no hay nada que borrar.
    }
}

// Todo lo demás tal cual: los flujos que no se tocaron, sin descomprimir ni
// recomprimir (también el XMP, byte a byte), los flujos de objetos como estaban, sin
// linealizar y con la versión del original. Lo que se escribe a medias se borra.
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

int reducir_pdf(const std::string& origen, const std::string& salida)
{
    QPDF pdf;
    UsosImagenes usos;
    try {
        // Se lee como el comprobador lee un original: con reparación, pero acotada.
        abrir_pdf_acotado(pdf, origen, true);
        if (pdf.isEncrypted())
            return responder(protocolo_reductor::ilegible, "ilegible");
        usos = recorrer_usos_imagenes(pdf);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return responder(protocolo_reductor::ilegible, "ilegible");
    }
    std::set<QPDFObjGen> vistas = usos.intocables;
    int cambiadas = 0;
    for (const auto& [clave, uso] : usos.dibujadas) {
        vistas.insert(clave);
        if (usos.intocables.count(clave))
            continue;
        try {
            if (reducir_imagen(pdf, pdf.getObject(clave), uso))
                ++cambiadas;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            // Una imagen que libqpdf no sabe leer se deja como está.
        }
    }
    if (cambiadas == 0)
        return responder(protocolo_reductor::sin_imagenes, "sin_imagenes");
    if (!escribir_pdf(pdf, salida))
        return 1;
    return responder(protocolo_reductor::reducido,
                     "reducido\t" + std::to_string(cambiadas) + "\t" + std::to_string(vistas.size()));
}
}

int ejecutar_reductor(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("Uso: quelmar-reductor ORIGEN SALIDA\n", stderr);
        return 2;
    }
    const std::string salida = argv[2];
    try {
        return reducir_pdf(argv[1], salida);
    } catch (const std::bad_alloc&) {
        // Lo que se haya escrito ya está borrado; el motor sigue con el siguiente archivo.
        return responder(protocolo_reductor::sin_memoria, "sin_memoria");
    }
}
