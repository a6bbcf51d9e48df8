// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagenes_dibujadas.h"

#include "contenido_acotado.h"
#include "matriz_contenido.h"
#include "topes_lectura.h"

#include <qpdf/Pl_DCT.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <set>
#include <utility>
#include <vector>

namespace {
using Objeto = QPDFObjectHandle;

// Se lanza al pasar del presupuesto o con una matriz que no es finita.
struct Inabarcable {};

// Lo que cubre el cuadrado unidad de una imagen bajo la matriz.
double area_de(const QPDFMatrix& m)
{
    return std::abs(m.a * m.d - m.b * m.c);
}

bool es_de_tipo(Objeto objeto, const char* subtipo)
{
    return objeto.isStream() && objeto.getDict().getKey("/Subtype").isNameAndEquals(subtipo);
}

class Recorrido;

// Sigue q, Q, cm, Do y las imágenes en línea de un contenido, en el espacio de quien lo
// dibuja: lo que cubre se suma relativo a esa matriz.
class Analizador : public Objeto::ParserCallbacks {
public:
    Analizador(Recorrido& recorrido, Objeto recursos, const QPDFMatrix& ctm, int profundidad)
        : recorrido_(recorrido), recursos_(recursos), matriz_(ctm), profundidad_(profundidad)
    {
    }
    void handleObject(Objeto objeto) override;
    void handleEOF() override {}

    ImagenesPagina dibujado;

private:
    void operador(const std::string& nombre);
    void sumar(const ImagenesPagina& parte, const QPDFMatrix& ctm);

    Recorrido& recorrido_;
    Objeto recursos_;
    MatrizContenido matriz_;
    std::vector<Objeto> operandos_;
    int profundidad_;
};

class Recorrido {
public:
    explicit Recorrido(QPDF& pdf) : pdf_(pdf) {}

    void contar_operador()
    {
        if (--operadores_restantes_ < 0)
            throw Inabarcable();
    }

    ImagenesPagina pagina(QPDFPageObjectHelper& pagina)
    {
        Objeto recursos = pagina.getAttribute("/Resources", false);
        const QPDFMatrix ctm = matriz_de_pagina(pagina);
        if (!es_finita(ctm))
            throw Inabarcable();
        Analizador analizador(*this, recursos, ctm, 0);
        analizar(pagina.getObjectHandle().getKey("/Contents"), analizador);
        return analizador.dibujado;
    }

    // Lo que dibuja un XObject, relativo a la matriz con la que se dibuja.
    ImagenesPagina dibujar(Objeto xobjeto, Objeto recursos, int profundidad)
    {
        if (es_de_tipo(xobjeto, "/Image")) {
            imagenes_.insert(xobjeto.getObjGen());
            return {1, 1};
        }
        if (!es_de_tipo(xobjeto, "/Form"))
            return {};
        if (profundidad >= topes_recorrido::profundidad)
            throw Inabarcable();
        const QPDFObjGen clave = xobjeto.getObjGen();
        // Un formulario que se dibuja a sí mismo no acaba nunca: ningún lector lo sigue.
        if (std::find(en_curso_.begin(), en_curso_.end(), clave) != en_curso_.end())
            return {};
        Objeto diccionario = xobjeto.getDict();
        Objeto propios = diccionario.getKey("/Resources");
        if (propios.isDictionary())
            recursos = propios;
        // Lo que cubre un formulario se multiplica por el determinante de quien lo dibuja:
        // se recorre una vez por cada par (formulario, recursos) si los recursos se pueden
        // distinguir, y no una vez por cada dibujo.
        const bool recordable = propios.isDictionary() || recursos.isIndirect();
        const auto indice = std::make_pair(clave, recursos.getObjGen());
        if (recordable) {
            const auto visto = recordados_.find(indice);
            if (visto != recordados_.end())
                return visto->second;
        }
        QPDFMatrix matriz;
        Objeto propia = diccionario.getKey("/Matrix");
        if (propia.isMatrix())
            matriz = QPDFMatrix(propia.getArrayAsMatrix());
        if (!es_finita(matriz))
            throw Inabarcable();
        en_curso_.push_back(clave);
        Analizador analizador(*this, recursos, matriz, profundidad + 1);
        analizar(xobjeto, analizador);
        en_curso_.pop_back();
        if (recordable)
            recordados_.emplace(indice, analizador.dibujado);
        return analizador.dibujado;
    }

    const std::set<QPDFObjGen>& imagenes() const { return imagenes_; }

private:
    void analizar(Objeto contenidos, Analizador& analizador)
    {
        auto datos = leer_contenido_acotado(contenidos, std::min(topes_lectura::contenido, bytes_restantes_));
        if (!datos)
            throw Inabarcable();
        bytes_restantes_ -= datos->size();
        analizar_contenido(pdf_, std::move(*datos), analizador);
    }

    QPDF& pdf_;
    std::size_t bytes_restantes_ = topes_recorrido::bytes;
    long long operadores_restantes_ = topes_recorrido::operadores;
    std::vector<QPDFObjGen> en_curso_;
    std::map<std::pair<QPDFObjGen, QPDFObjGen>, ImagenesPagina> recordados_;
    std::set<QPDFObjGen> imagenes_;
};

void Analizador::handleObject(Objeto objeto)
{
    if (objeto.isInlineImage()) {
        sumar({1, 1}, matriz_.actual());
    } else if (objeto.isOperator()) {
        recorrido_.contar_operador();
        operador(objeto.getOperatorValue());
        operandos_.clear();
    } else {
        operandos_.push_back(objeto);
    }
}

// Una imagen que no cubre nada no la ve nadie: no cuenta.
void Analizador::sumar(const ImagenesPagina& parte, const QPDFMatrix& ctm)
{
    const double area = area_de(ctm) * parte.area;
    if (!std::isfinite(area))
        throw Inabarcable();
    if (area <= 0)
        return;
    dibujado.cuantas += parte.cuantas;
    dibujado.area += area;
}

void Analizador::operador(const std::string& nombre)
{
    if (matriz_.aplicar(nombre, operandos_)) {
        if (!es_finita(matriz_.actual()))
            throw Inabarcable();
    } else if (nombre == "Do") {
        if (operandos_.size() != 1 || !operandos_[0].isName() || !recursos_.isDictionary())
            return;
        Objeto xobjetos = recursos_.getKey("/XObject");
        if (xobjetos.isDictionary())
            sumar(recorrido_.dibujar(xobjetos.getKey(operandos_[0].getName()), recursos_, profundidad_), matriz_.actual());
    }
}

// Solo /DCTDecode, sin más filtros: libqpdf no descodifica un DCT con /DecodeParms
// (tiff2pdf escribe /ColorTransform), pero su libjpeg lo lee igual.
bool solo_dct(QPDFObjectHandle imagen)
{
    Objeto filtro = imagen.getDict().getKey("/Filter");
    if (filtro.isArray() && filtro.getArrayNItems() == 1)
        filtro = filtro.getArrayItem(0);
    return filtro.isNameAndEquals("/DCTDecode");
}

// Se descodifica a ninguna parte con el libjpeg de libqpdf: una imagen que su
// descodificador rechaza (un error, no un aviso) no la dibuja ningún lector igual.
// Un filtro que libqpdf no sabe deshacer (JPEG 2000, JBIG2, CCITT) no dice nada.
bool se_descodifica(QPDFObjectHandle imagen)
{
    try {
        Pl_Discard nada;
        bool intentado = false;
        if (!imagen.pipeStreamData(&nada, &intentado, 0, qpdf_dl_all, true, false))
            return false;
        if (intentado || !solo_dct(imagen))
            return true;
        Pl_Discard nada_dct;
        Pl_DCT dct("imagen", &nada_dct);
        return imagen.pipeStreamData(&dct, nullptr, 0, qpdf_dl_none, true, false);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}
}

ImagenesDibujadas recorrer_imagenes_dibujadas(QPDF& pdf, bool descodificar)
{
    ImagenesDibujadas dibujadas;
    Recorrido recorrido(pdf);
    try {
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
            dibujadas.paginas.push_back(recorrido.pagina(pagina));
        dibujadas.completo = true;
    } catch (const Inabarcable&) {
        dibujadas.paginas.clear();
    }
    if (descodificar)
        for (const QPDFObjGen& imagen : recorrido.imagenes())
            if (!se_descodifica(pdf.getObject(imagen))) {
                dibujadas.danada = true;
                break;
            }
    return dibujadas;
}
