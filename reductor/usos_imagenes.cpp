// SPDX-License-Identifier: GPL-3.0-or-later
#include "usos_imagenes.h"

#include "contenido_acotado.h"
#include "matriz_contenido.h"
#include "reglas_reduccion.h"
#include "topes_lectura.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {
using Objeto = QPDFObjectHandle;

// Lo que dibuja un contenido: en un dibujo de página cuenta su tamaño; lo que dibuja
// un patrón, un glifo, una apariencia o una máscara solo se aparta.
enum class Modo { pagina, aparte };

// Se lanza al pasar del límite: el recorrido se deja entero.
struct Inabarcable {};

bool es_de_tipo(Objeto objeto, const char* subtipo)
{
    return objeto.isStream() && objeto.getDict().getKey("/Subtype").isNameAndEquals(subtipo);
}

class Recorrido;

// Sigue q, Q, cm y Do en un contenido; lo demás no cambia el tamaño de nada.
class Analizador : public Objeto::ParserCallbacks {
public:
    Analizador(Recorrido& recorrido, Objeto recursos, const QPDFMatrix& ctm, Modo modo, int profundidad)
        : recorrido_(recorrido), recursos_(recursos), matriz_(ctm), modo_(modo), profundidad_(profundidad)
    {
    }
    void handleObject(Objeto objeto) override;
    void handleEOF() override {}

private:
    void operador(const std::string& nombre);

    Recorrido& recorrido_;
    Objeto recursos_;
    MatrizContenido matriz_;
    std::vector<Objeto> operandos_;
    Modo modo_;
    int profundidad_;
};

class Recorrido {
public:
    Recorrido(QPDF& pdf, UsosImagenes& usos) : pdf_(pdf), usos_(usos) {}

    // Cada operador del contenido gasta del mismo presupuesto del archivo entero.
    void contar_operador()
    {
        if (--operadores_restantes_ < 0)
            throw Inabarcable();
    }

    void pagina(QPDFPageObjectHelper& pagina)
    {
        Objeto recursos = pagina.getAttribute("/Resources", false);
        revisar_recursos(recursos, 0);
        const QPDFMatrix ctm = matriz_de_pagina(pagina);
        if (!es_finita(ctm))
            throw Inabarcable();
        Analizador analizador(*this, recursos, ctm, Modo::pagina, 0);
        analizar(pagina.getObjectHandle().getKey("/Contents"), analizador);
        for (QPDFAnnotationObjectHelper& anotacion : pagina.getAnnotations())
            apariencias(anotacion.getObjectHandle(), recursos);
    }

    // Los recursos del formulario interactivo sirven para hacer apariencias nuevas.
    void recursos_formulario(QPDF& pdf)
    {
        Objeto formulario = pdf.getRoot().getKey("/AcroForm");
        if (!formulario.isDictionary())
            return;
        Objeto recursos = formulario.getKey("/DR");
        if (!recursos.isDictionary() || !recursos.getKey("/XObject").isDictionary())
            return;
        for (auto& [nombre, xobjeto] : recursos.getKey("/XObject").ditems())
            dibujar(xobjeto, recursos, QPDFMatrix(), Modo::aparte, 0);
    }

    void dibujar(Objeto xobjeto, Objeto recursos, const QPDFMatrix& ctm, Modo modo, int profundidad)
    {
        if (es_de_tipo(xobjeto, "/Image"))
            registrar_imagen(xobjeto, ctm, modo);
        else if (es_de_tipo(xobjeto, "/Form"))
            dibujar_formulario(xobjeto, recursos, ctm, modo, profundidad);
    }

private:
    void registrar_imagen(Objeto imagen, const QPDFMatrix& ctm, Modo modo)
    {
        const QPDFObjGen clave = imagen.getObjGen();
        if (modo == Modo::aparte) {
            usos_.intocables.insert(clave);
        } else {
            // Los lados del cuadrado unidad de la imagen, una vez puesto en la página.
            UsoImagen& uso = usos_.dibujadas[clave];
            uso.ancho = std::max(uso.ancho, std::hypot(ctm.a, ctm.b));
            uso.alto = std::max(uso.alto, std::hypot(ctm.c, ctm.d));
        }
        for (const char* mascara : {"/SMask", "/Mask"}) {
            Objeto otra = imagen.getDict().getKey(mascara);
            if (otra.isStream())
                usos_.intocables.insert(otra.getObjGen());
        }
    }

    void dibujar_formulario(Objeto formulario, Objeto recursos, QPDFMatrix ctm, Modo modo, int profundidad)
    {
        Objeto diccionario = formulario.getDict();
        Objeto matriz = diccionario.getKey("/Matrix");
        if (matriz.isMatrix())
            ctm.concat(QPDFMatrix(matriz.getArrayAsMatrix()));
        if (!es_finita(ctm))
            throw Inabarcable();
        Objeto propios = diccionario.getKey("/Resources");
        recorrer(formulario, propios.isDictionary() ? propios : recursos, ctm, modo, profundidad + 1);
    }

    // Un contenido con su matriz, una sola vez por escala: lo que se mueve sin cambiar
    // de tamaño no cambia ningún uso. Lo que se dibuja aparte, una sola vez.
    void recorrer(Objeto flujo, Objeto recursos, const QPDFMatrix& ctm, Modo modo, int profundidad)
    {
        if (profundidad > reglas_reduccion::profundidad_maxima)
            throw Inabarcable();
        const QPDFObjGen clave = flujo.getObjGen();
        // Un formulario que se dibuja a sí mismo no acaba nunca: ningún lector lo sigue.
        if (std::find(en_curso_.begin(), en_curso_.end(), clave) != en_curso_.end())
            return;
        // Lo que se dibuja aparte no depende de la escala, pero un formulario sin
        // recursos propios dibuja lo de los recursos de quien lo dibuja.
        const bool pagina = modo == Modo::pagina;
        const Visita visita{clave, recursos.getObjGen(), pagina,
                            pagina ? ctm.a : 0, pagina ? ctm.b : 0, pagina ? ctm.c : 0, pagina ? ctm.d : 0};
        if (!visitados_.insert(visita).second)
            return;
        if (static_cast<int>(visitados_.size()) > reglas_reduccion::visitas_maximas)
            throw Inabarcable();
        revisar_recursos(recursos, profundidad);
        en_curso_.push_back(clave);
        Analizador analizador(*this, recursos, ctm, modo, profundidad);
        analizar(flujo, analizador);
        en_curso_.pop_back();
    }

    // Un contenido se lee entero antes de analizarlo: hasta su tope y hasta lo que
    // quede de los bytes del archivo entero, que un formulario gasta en cada visita.
    void analizar(Objeto contenidos, Analizador& analizador)
    {
        auto datos = leer_contenido_acotado(contenidos, std::min(topes_lectura::contenido, bytes_restantes_));
        if (!datos)
            throw Inabarcable();
        bytes_restantes_ -= datos->size();
        analizar_contenido(pdf_, std::move(*datos), analizador);
    }

    // Lo que unos recursos pueden dibujar sin un Do del contenido: patrones de
    // mosaico, glifos Type 3 y máscaras de transparencia de los estados gráficos.
    void revisar_recursos(Objeto recursos, int profundidad)
    {
        if (!recursos.isDictionary())
            return;
        if (recursos.isIndirect() && !recursos_revisados_.insert(recursos.getObjGen()).second)
            return;
        const auto cada = [&](const char* tipo, const std::function<void(Objeto)>& accion) {
            Objeto grupo = recursos.getKey(tipo);
            if (grupo.isDictionary())
                for (auto& [nombre, valor] : grupo.ditems())
                    accion(valor);
        };
        cada("/Pattern", [&](Objeto patron) {
            if (patron.isStream()) {
                Objeto propios = patron.getDict().getKey("/Resources");
                recorrer(patron, propios.isDictionary() ? propios : recursos, QPDFMatrix(), Modo::aparte,
                         profundidad + 1);
            }
        });
        cada("/Font", [&](Objeto fuente) {
            if (!fuente.isDictionary() || !fuente.getKey("/Subtype").isNameAndEquals("/Type3"))
                return;
            // Sin recursos propios, los glifos usan los del contenido que los escribe:
            // cualquiera de sus XObject puede ser parte de un glifo.
            Objeto propios = fuente.getKey("/Resources");
            if (!propios.isDictionary()) {
                Objeto xobjetos = recursos.getKey("/XObject");
                if (xobjetos.isDictionary())
                    for (auto& [nombre, xobjeto] : xobjetos.ditems())
                        dibujar(xobjeto, recursos, QPDFMatrix(), Modo::aparte, profundidad);
                return;
            }
            Objeto glifos = fuente.getKey("/CharProcs");
            if (glifos.isDictionary())
                for (auto& [nombre, glifo] : glifos.ditems())
                    if (glifo.isStream())
                        recorrer(glifo, propios, QPDFMatrix(), Modo::aparte, profundidad + 1);
        });
        cada("/ExtGState", [&](Objeto estado) {
            Objeto mascara = estado.isDictionary() ? estado.getKey("/SMask") : Objeto::newNull();
            if (mascara.isDictionary())
                dibujar(mascara.getKey("/G"), recursos, QPDFMatrix(), Modo::aparte, profundidad);
        });
    }

    // La apariencia de una anotación y los iconos de un botón: formularios que se
    // dibujan aparte de la página.
    void apariencias(Objeto anotacion, Objeto recursos_pagina)
    {
        std::vector<Objeto> pendientes;
        for (const char* clave : {"/AP", "/MK"}) {
            Objeto grupo = anotacion.getKey(clave);
            if (grupo.isDictionary())
                pendientes.push_back(grupo);
        }
        // Dos niveles: /AP /N puede ser un flujo o un diccionario de estados.
        for (int nivel = 0; nivel < 2; ++nivel) {
            std::vector<Objeto> siguientes;
            for (Objeto& grupo : pendientes)
                for (auto& [nombre, valor] : grupo.ditems()) {
                    if (valor.isStream())
                        dibujar(valor, recursos_pagina, QPDFMatrix(), Modo::aparte, 0);
                    else if (valor.isDictionary())
                        siguientes.push_back(valor);
                }
            pendientes = std::move(siguientes);
        }
    }

    using Visita = std::tuple<QPDFObjGen, QPDFObjGen, bool, double, double, double, double>;

    QPDF& pdf_;
    UsosImagenes& usos_;
    std::size_t bytes_restantes_ = reglas_reduccion::bytes_analizados_maximos;
    long long operadores_restantes_ = reglas_reduccion::operadores_maximos;
    std::set<Visita> visitados_;
    std::set<QPDFObjGen> recursos_revisados_;
    std::vector<QPDFObjGen> en_curso_;
};

void Analizador::handleObject(Objeto objeto)
{
    if (objeto.isOperator()) {
        recorrido_.contar_operador();
        operador(objeto.getOperatorValue());
        operandos_.clear();
    } else {
        operandos_.push_back(objeto);
    }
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
            recorrido_.dibujar(xobjetos.getKey(operandos_[0].getName()), recursos_, matriz_.actual(), modo_, profundidad_);
    }
}
}

UsosImagenes recorrer_usos_imagenes(QPDF& pdf)
{
    UsosImagenes usos;
    Recorrido recorrido(pdf, usos);
    try {
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
            recorrido.pagina(pagina);
        recorrido.recursos_formulario(pdf);
    } catch (const Inabarcable&) {
        usos.dibujadas.clear();
        usos.completo = false;
    }
    return usos;
}
