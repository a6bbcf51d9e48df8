// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagenes_dibujadas.h"

#include "contenido_acotado.h"
#include "jpeg_legible.h"
#include "matriz_contenido.h"
#include "topes_lectura.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string_view>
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

// Una imagen dibujada en el espacio de quien dibuja el contenido que la dibuja.
struct UsoRelativo {
    int ancho_pixeles = 0;
    int alto_pixeles = 0;
    QPDFMatrix matriz;
};

// Lo que dibuja un contenido, relativo a la matriz con la que se dibuja.
struct Dibujado {
    int cuantas = 0;
    double area = 0;
    std::vector<UsoRelativo> usos;
};

// Un /Width o un /Height: 0 si no es un número entero positivo que quepa.
int pixeles(Objeto valor)
{
    if (!valor.isInteger())
        return 0;
    const long long n = valor.getIntValue();
    return n > 0 && n <= 1'000'000 ? static_cast<int>(n) : 0;
}

// Una imagen dibujada con la matriz de quien la dibuja.
Dibujado una_imagen(Objeto ancho, Objeto alto)
{
    return {1, 1, {UsoRelativo{pixeles(ancho), pixeles(alto), QPDFMatrix()}}};
}

UsoImagen en_la_pagina(const UsoRelativo& uso)
{
    const QPDFMatrix& m = uso.matriz;
    const auto caja = m.transformRectangle(QPDFObjectHandle::Rectangle(0, 0, 1, 1));
    return {uso.ancho_pixeles, uso.alto_pixeles, std::hypot(m.a, m.b), std::hypot(m.c, m.d),
            caja.llx, caja.lly, caja.urx, caja.ury};
}

bool es_de_tipo(Objeto objeto, const char* subtipo)
{
    return objeto.isStream() && objeto.getDict().getKey("/Subtype").isNameAndEquals(subtipo);
}

class Recorrido;

// Sigue q, Q, cm, Do y las imágenes en línea de un contenido, en el espacio de quien lo
// dibuja: lo que cubre se suma relativo a esa matriz, y cada imagen, con su matriz relativa.
class Analizador : public Objeto::ParserCallbacks {
public:
    Analizador(Recorrido& recorrido, Objeto recursos, const QPDFMatrix& ctm, int profundidad)
        : recorrido_(recorrido), recursos_(recursos), matriz_(ctm), profundidad_(profundidad)
    {
    }
    void handleObject(Objeto objeto) override;
    void handleEOF() override {}
    // Suma lo que dibuja un XObject o una imagen en línea con la matriz de ahora.
    void sumar(const Dibujado& parte);

    Dibujado dibujado;

private:
    void operador(const std::string& nombre);

    Recorrido& recorrido_;
    Objeto recursos_;
    MatrizContenido matriz_;
    std::vector<Objeto> operandos_;
    int profundidad_;
    // Los píxeles de la imagen en línea que empieza, leídos de su diccionario en ID.
    Dibujado en_linea_;
};

class Recorrido {
public:
    explicit Recorrido(QPDF& pdf) : pdf_(pdf) {}

    void contar_operador()
    {
        if (--operadores_restantes_ < 0)
            throw Inabarcable();
    }

    // Falso si ya no caben más usos: desde entonces no se anota ninguno.
    bool caben_usos(std::size_t cuantos)
    {
        if (!usos_completos_ || cuantos > usos_restantes_) {
            usos_completos_ = false;
            return false;
        }
        usos_restantes_ -= cuantos;
        return true;
    }
    bool usos_completos() const { return usos_completos_; }

    ImagenesPagina pagina(QPDFPageObjectHelper& pagina)
    {
        Objeto recursos = pagina.getAttribute("/Resources", false);
        const QPDFMatrix ctm = matriz_de_pagina(pagina);
        if (!es_finita(ctm))
            throw Inabarcable();
        Analizador analizador(*this, recursos, ctm, 0);
        analizar(pagina.getObjectHandle().getKey("/Contents"), analizador);
        ImagenesPagina dibujadas{analizador.dibujado.cuantas, analizador.dibujado.area, {}};
        dibujadas.usos.reserve(analizador.dibujado.usos.size());
        for (const UsoRelativo& uso : analizador.dibujado.usos)
            dibujadas.usos.push_back(en_la_pagina(uso));
        return dibujadas;
    }

    // Suma a quien lo dibuja lo que dibuja un XObject. Lo de un formulario ya recorrido
    // se suma desde lo recordado, sin copiarlo.
    void dibujar(Objeto xobjeto, Objeto recursos, int profundidad, Analizador& quien)
    {
        if (es_de_tipo(xobjeto, "/Image")) {
            imagenes_.insert(xobjeto.getObjGen());
            Objeto diccionario = xobjeto.getDict();
            quien.sumar(una_imagen(diccionario.getKey("/Width"), diccionario.getKey("/Height")));
            return;
        }
        if (!es_de_tipo(xobjeto, "/Form"))
            return;
        if (profundidad >= topes_recorrido::profundidad)
            throw Inabarcable();
        const QPDFObjGen clave = xobjeto.getObjGen();
        // Un formulario que se dibuja a sí mismo no acaba nunca: ningún lector lo sigue.
        if (std::find(en_curso_.begin(), en_curso_.end(), clave) != en_curso_.end())
            return;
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
            if (visto != recordados_.end()) {
                quien.sumar(visto->second);
                return;
            }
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
            quien.sumar(recordados_.emplace(indice, std::move(analizador.dibujado)).first->second);
        else
            quien.sumar(analizador.dibujado);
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
    std::map<std::pair<QPDFObjGen, QPDFObjGen>, Dibujado> recordados_;
    std::set<QPDFObjGen> imagenes_;
    std::size_t usos_restantes_ = topes_recorrido::usos;
    bool usos_completos_ = true;
};

void Analizador::handleObject(Objeto objeto)
{
    if (objeto.isInlineImage()) {
        sumar(en_linea_);
    } else if (objeto.isOperator()) {
        recorrido_.contar_operador();
        operador(objeto.getOperatorValue());
        operandos_.clear();
    } else {
        operandos_.push_back(objeto);
    }
}

// Una imagen que no cubre nada no la ve nadie: no cuenta.
void Analizador::sumar(const Dibujado& parte)
{
    const QPDFMatrix& ctm = matriz_.actual();
    const double area = area_de(ctm) * parte.area;
    if (!std::isfinite(area))
        throw Inabarcable();
    if (area <= 0)
        return;
    dibujado.cuantas += parte.cuantas;
    dibujado.area += area;
    if (!recorrido_.caben_usos(parte.usos.size()))
        return;
    for (const UsoRelativo& uso : parte.usos) {
        UsoRelativo aqui = uso;
        aqui.matriz = ctm;
        aqui.matriz.concat(uso.matriz);
        dibujado.usos.push_back(aqui);
    }
}

// El diccionario de una imagen en línea llega como operandos de ID: claves y valores.
Dibujado imagen_en_linea(std::vector<Objeto>& operandos)
{
    Objeto ancho;
    Objeto alto;
    for (std::size_t i = 0; i + 1 < operandos.size(); i += 2) {
        Objeto& clave = operandos[i];
        if (clave.isNameAndEquals("/W") || clave.isNameAndEquals("/Width"))
            ancho = operandos[i + 1];
        else if (clave.isNameAndEquals("/H") || clave.isNameAndEquals("/Height"))
            alto = operandos[i + 1];
    }
    return una_imagen(ancho, alto);
}

void Analizador::operador(const std::string& nombre)
{
    if (matriz_.aplicar(nombre, operandos_)) {
        if (!es_finita(matriz_.actual()))
            throw Inabarcable();
    } else if (nombre == "ID") {
        en_linea_ = imagen_en_linea(operandos_);
    } else if (nombre == "Do") {
        if (operandos_.size() != 1 || !operandos_[0].isName() || !recursos_.isDictionary())
            return;
        Objeto xobjetos = recursos_.getKey("/XObject");
        if (xobjetos.isDictionary())
            recorrido_.dibujar(xobjetos.getKey(operandos_[0].getName()), recursos_, profundidad_, *this);
    }
}

// Solo /DCTDecode, sin más filtros: sus datos son el JPEG. libqpdf no descodifica uno
// con /DecodeParms (tiff2pdf escribe /ColorTransform), pero libjpeg lo lee igual.
bool solo_dct(QPDFObjectHandle imagen)
{
    Objeto filtro = imagen.getDict().getKey("/Filter");
    if (filtro.isArray() && filtro.getArrayNItems() == 1)
        filtro = filtro.getArrayItem(0);
    return filtro.isNameAndEquals("/DCTDecode");
}

// Se descodifica a ninguna parte: una imagen que su descodificador rechaza (un error,
// no un aviso) no la dibuja ningún lector igual. Un JPEG se lee con libjpeg como lo
// lee libqpdf, pero sin rehacer sus píxeles, que en un escaneo es casi todo el examen.
// Un filtro que libqpdf no sabe deshacer (JPEG 2000, JBIG2, CCITT) no dice nada.
bool se_descodifica(QPDFObjectHandle imagen)
{
    try {
        if (solo_dct(imagen)) {
            const std::shared_ptr<Buffer> jpeg = imagen.getRawStreamData();
            return jpeg_se_lee_entero(jpeg->getBuffer(), jpeg->getSize());
        }
        Pl_Discard nada;
        return imagen.pipeStreamData(&nada, nullptr, 0, qpdf_dl_all, true, false);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}
}

namespace {
bool es_separador(char c)
{
    return std::string_view(" \t\r\n\f\v()<>[]{}/%").find(c) != std::string_view::npos || c == '\0';
}

// «BI» como operador: entre separadores, o al principio o al final. Un texto con «BI»
// dentro de una palabra no cuenta; uno con «BI» suelto, sí, y entonces se recorre.
bool puede_llevar_imagen_en_linea(const std::string& contenido)
{
    for (std::size_t i = contenido.find("BI"); i != std::string::npos; i = contenido.find("BI", i + 1)) {
        const bool antes = i == 0 || es_separador(contenido[i - 1]);
        const bool despues = i + 2 == contenido.size() || es_separador(contenido[i + 2]);
        if (antes && despues)
            return true;
    }
    return false;
}

// Verdadero si se sabe, sin analizar ningún contenido, que nada dibuja una imagen: no hay
// ninguna imagen XObject y ni el contenido de una página ni el de un formulario lleva
// el operador «BI», con que empieza toda imagen en línea. Leer los contenidos cuesta poco frente a
// analizarlos, que es casi todo el recorrido de un libro de texto. Lo que no se puede
// leer, o pasa del presupuesto, queda para el recorrido, que dirá por qué.
bool nada_dibuja_imagenes(QPDF& pdf)
{
    std::size_t restantes = topes_recorrido::bytes;
    const auto sin_bi = [&restantes](Objeto contenidos) {
        const auto datos = leer_contenido_acotado(contenidos, std::min(topes_lectura::contenido, restantes));
        if (!datos)
            return false;
        restantes -= datos->size();
        return !puede_llevar_imagen_en_linea(*datos);
    };
    std::vector<Objeto> formularios;
    for (Objeto& objeto : pdf.getAllObjects()) {
        if (es_de_tipo(objeto, "/Image"))
            return false;
        if (es_de_tipo(objeto, "/Form"))
            formularios.push_back(objeto);
    }
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        if (!sin_bi(pagina.getObjectHandle().getKey("/Contents")))
            return false;
    for (Objeto& formulario : formularios)
        if (!sin_bi(formulario))
            return false;
    return true;
}
}

ImagenesDibujadas recorrer_imagenes_dibujadas(QPDF& pdf, bool descodificar)
{
    ImagenesDibujadas dibujadas;
    if (nada_dibuja_imagenes(pdf)) {
        dibujadas.paginas.resize(QPDFPageDocumentHelper(pdf).getAllPages().size());
        dibujadas.completo = true;
        dibujadas.usos_completos = true;
        return dibujadas;
    }
    Recorrido recorrido(pdf);
    try {
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
            dibujadas.paginas.push_back(recorrido.pagina(pagina));
        dibujadas.completo = true;
        dibujadas.usos_completos = recorrido.usos_completos();
        if (!dibujadas.usos_completos)
            for (ImagenesPagina& dibujada : dibujadas.paginas)
                std::vector<UsoImagen>().swap(dibujada.usos);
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
