// SPDX-License-Identifier: GPL-3.0-or-later
#include "reductor.h"

#include "apertura_pdf.h"
#include "imagenes_xobject.h"
#include "protocolo_reductor.h"
#include "reduccion_imagen.h"
#include "reempaquetado_pdf.h"
#include "salida_reductor.h"
#include "usos_imagenes.h"

#include <qpdf/QPDF.hh>

#include <cstdio>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>

namespace {
struct Respuesta {
    int codigo;
    const char* nombre;  // lo que se lee en su línea
};

Respuesta respuesta_de(Impedimento impedimento)
{
    namespace i = protocolo_reductor::impedido;
    switch (impedimento) {
    case Impedimento::jpeg2000:
        return {i::jpeg2000, "jpeg2000"};
    case Impedimento::un_bit:
        return {i::un_bit, "un_bit"};
    case Impedimento::pocos_bits:
        return {i::pocos_bits, "pocos_bits"};
    case Impedimento::indexada:
        return {i::indexada, "indexada"};
    case Impedimento::otro_color:
        return {i::otro_color, "otro_color"};
    case Impedimento::transparencia:
        return {i::transparencia, "transparencia"};
    case Impedimento::demasiado_grande:
        return {i::demasiado_grande, "demasiado_grande"};
    case Impedimento::ilegible:
        return {i::imagen_ilegible, "imagen_ilegible"};
    case Impedimento::uso_aparte:
        return {i::uso_aparte, "uso_aparte"};
    case Impedimento::no_sale_menor:
        break;
    }
    return {i::no_sale_menor, "no_sale_menor"};
}

// Lo que dejó sin reducir las imágenes que pasan del umbral: el impedimento de las
// que más bytes ocupan juntas, que es lo que la persona echa en falta.
class Impedimentos {
public:
    void anotar(Impedimento impedimento, QPDFObjectHandle imagen)
    {
        QPDFObjectHandle largo = imagen.isStream() ? imagen.getDict().getKey("/Length") : QPDFObjectHandle::newNull();
        bytes_[impedimento] +=
            1 + (largo.isInteger() && largo.getIntValue() > 0 ? static_cast<unsigned long long>(largo.getIntValue()) : 0);
    }
    std::optional<Impedimento> principal() const
    {
        std::optional<Impedimento> mayor;
        unsigned long long bytes = 0;
        for (const auto& [impedimento, suma] : bytes_)
            if (suma > bytes) {
                mayor = impedimento;
                bytes = suma;
            }
        return mayor;
    }

private:
    std::map<Impedimento, unsigned long long> bytes_;
};

int reducir_pdf(const std::string& origen, const std::string& salida)
{
    QPDF pdf;
    UsosImagenes usos;
    try {
        // Se lee como el comprobador lee un original: con reparación, pero acotada.
        // Uno cifrado que pide contraseña no llega a abrirse; el que se abre sin ella se
        // escribe con el mismo cifrado, los mismos permisos y el mismo /ID.
        abrir_pdf_acotado(pdf, origen, true);
        // Sin ninguna no hace falta recorrer el contenido de cada página (lo que más
        // cuesta en un libro de texto).
        if (!medir_imagenes_xobject(pdf).alguna)
            return responder(protocolo_reductor::sin_imagenes, "sin_imagenes");
        usos = recorrer_usos_imagenes(pdf);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return responder(protocolo_reductor::ilegible, "ilegible");
    }
    if (!usos.completo)
        return responder(protocolo_reductor::impedido::inabarcable, "no_reducidas\tinabarcable");
    const bool progresivo = admite_progresivo(pdf);
    std::set<QPDFObjGen> vistas = usos.intocables;
    Impedimentos impedimentos;
    int cambiadas = 0;
    for (const auto& [clave, uso] : usos.dibujadas) {
        vistas.insert(clave);
        QPDFObjectHandle imagen = pdf.getObject(clave);
        try {
            if (usos.intocables.count(clave)) {
                if (supera_umbral(imagen, uso))
                    impedimentos.anotar(Impedimento::uso_aparte, imagen);
                continue;
            }
            const ResultadoImagen resultado = reducir_imagen(pdf, imagen, uso, progresivo);
            if (resultado.tipo == ResultadoImagen::Tipo::reducida)
                ++cambiadas;
            else if (resultado.tipo == ResultadoImagen::Tipo::impedida)
                impedimentos.anotar(resultado.impedimento, imagen);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            // Una imagen que libqpdf no sabe leer se deja como está.
            impedimentos.anotar(Impedimento::ilegible, imagen);
        }
    }
    if (cambiadas == 0) {
        if (const auto impedimento = impedimentos.principal()) {
            const Respuesta respuesta = respuesta_de(*impedimento);
            return responder(respuesta.codigo, std::string("no_reducidas\t") + respuesta.nombre);
        }
        return responder(protocolo_reductor::sin_imagenes, "sin_imagenes");
    }
    if (!escribir_pdf(pdf, salida))
        return 1;
    return responder(protocolo_reductor::reducido,
                     "reducido\t" + std::to_string(cambiadas) + "\t" + std::to_string(vistas.size()));
}
}

int ejecutar_reductor(int argc, char* argv[])
{
    const bool reempaquetar = argc == 4 && std::string(argv[1]) == "reempaquetar";
    if (!reempaquetar && argc != 3) {
        std::fputs("Uso: quelmar-reductor ORIGEN SALIDA\n       quelmar-reductor reempaquetar ORIGEN SALIDA\n", stderr);
        return 2;
    }
    try {
        return reempaquetar ? ejecutar_reempaquetado(argv[2], argv[3]) : reducir_pdf(argv[1], argv[2]);
    } catch (const std::bad_alloc&) {
        // Lo que se haya escrito ya está borrado; el motor sigue con el siguiente archivo.
        return responder(protocolo_reductor::sin_memoria, "sin_memoria");
    }
}
