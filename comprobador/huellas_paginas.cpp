// SPDX-License-Identifier: GPL-3.0-or-later
#include "huellas_paginas.h"

#include "flujo_por_partes.h"
#include "nombres_contenido.h"
#include "topes_lectura.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QCryptographicHash>

#include <algorithm>
#include <climits>
#include <exception>
#include <map>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace {
using Objeto = QPDFObjectHandle;

// Se lanza al pasar del presupuesto o con un objeto que no se puede leer.
struct SinHuella {};

// En una página, una imagen deja solo su marca; dentro de una imagen (su máscara, su
// espacio de color…), todo cuenta.
enum class Modo { pagina, imagen };

// Por dónde se llegó a un objeto: como un diccionario /XObject (sus imágenes solo se
// dibujan si un contenido las nombra), como un flujo que nunca es contenido (una fuente,
// unos metadatos) o de otro modo.
enum class Llegada { otra, xobjetos, sin_contenido };

// Lo que se encuentra bajo un objeto: las imágenes que cuentan siempre, las que solo se
// dibujan por su nombre (con él) y los flujos que pueden ser contenido, que los nombran.
struct Alcanzado {
    std::vector<QPDFObjGen> imagenes;
    std::vector<std::pair<QPDFObjGen, std::string>> nombradas;
    std::vector<QPDFObjGen> flujos;
};

// Lo alcanzado, cada cosa una vez, y el ancestro más alto de la pila al que se vuelve,
// si se vuelve a alguno.
struct Alcance {
    int ancestro = INT_MAX;
    Alcanzado lista;
    std::set<QPDFObjGen> imagenes_vistas;
    std::set<std::pair<QPDFObjGen, std::string>> nombradas_vistas;
    std::set<QPDFObjGen> flujos_vistos;

    void imagen(QPDFObjGen id)
    {
        if (imagenes_vistas.insert(id).second)
            lista.imagenes.push_back(id);
    }
    void nombrada(QPDFObjGen id, const std::string& nombre)
    {
        if (nombradas_vistas.emplace(id, nombre).second)
            lista.nombradas.emplace_back(id, nombre);
    }
    void flujo(QPDFObjGen id)
    {
        if (flujos_vistos.insert(id).second)
            lista.flujos.push_back(id);
    }
    void unir(const Alcanzado& otro)
    {
        for (const QPDFObjGen& id : otro.imagenes)
            imagen(id);
        for (const auto& [id, nombre] : otro.nombradas)
            nombrada(id, nombre);
        for (const QPDFObjGen& id : otro.flujos)
            flujo(id);
    }
};

struct Resumido {
    QByteArray huella;
    Alcanzado lista;
};

// Los flujos que se leen como datos y nunca como contenido.
const std::set<std::string>& claves_sin_contenido()
{
    static const std::set<std::string> claves{"/FontFile", "/FontFile2", "/FontFile3", "/ToUnicode",
                                              "/CIDSet",   "/CIDToGIDMap", "/Metadata"};
    return claves;
}

// Lo del catálogo que no cambia cómo se dibuja ni qué se lee de una página; lo demás,
// conocido o no, entra en la huella de cada una. Las páginas van aparte.
const std::set<std::string>& claves_sin_dibujo()
{
    static const std::set<std::string> claves{
        "/Type",       "/Version",  "/Extensions", "/Pages",        "/PageLabels", "/Names",    "/Dests",
        "/Outlines",   "/Threads",  "/OpenAction", "/AA",           "/URI",        "/Metadata", "/StructTreeRoot",
        "/MarkInfo",   "/Lang",     "/SpiderInfo", "/PieceInfo",    "/Perms",      "/Legal",    "/Requirements",
        "/Collection", "/AF",       "/DSS",        "/ViewerPreferences", "/PageLayout", "/PageMode"};
    return claves;
}

// Lo que una página hereda de su árbol si no lo lleva ella.
constexpr const char* heredables[] = {"/MediaBox", "/CropBox", "/Rotate", "/Resources"};

// Cada dato lleva su etiqueta y su longitud: dos objetos distintos no se escriben igual.
void poner(QCryptographicHash& huella, char etiqueta, QByteArrayView bytes = {})
{
    huella.addData(QByteArrayView(&etiqueta, 1));
    const quint64 tamano = static_cast<quint64>(bytes.size());
    huella.addData(QByteArrayView(reinterpret_cast<const char*>(&tamano), sizeof tamano));
    huella.addData(bytes);
}

void poner(QCryptographicHash& huella, char etiqueta, const std::string& texto)
{
    poner(huella, etiqueta, QByteArrayView(texto.data(), static_cast<qsizetype>(texto.size())));
}

bool es_imagen(Objeto objeto)
{
    return objeto.isStream() && objeto.getDict().getKey("/Subtype").isNameAndEquals("/Image");
}

// De dónde viene un valor: la clave bajo la que está ("" en una lista) y si esa clave
// es de un diccionario /XObject.
struct Via {
    std::string clave;
    bool en_xobjetos = false;
};

Llegada llegada_por(const Via& via)
{
    if (via.clave == "/XObject")
        return Llegada::xobjetos;
    return claves_sin_contenido().count(via.clave) ? Llegada::sin_contenido : Llegada::otra;
}

class Huellas {
public:
    explicit Huellas(QPDF& pdf) : pdf_(pdf)
    {
        for (const Objeto& pagina : pdf.getAllPages())
            paginas_.emplace(pagina.getObjGen(), static_cast<int>(paginas_.size()));
        leer_nodos();
    }

    std::vector<HuellaPagina> todas()
    {
        Alcance del_documento;
        const QByteArray documento = resumir_catalogo(del_documento);
        std::vector<HuellaPagina> huellas;
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf_).getAllPages())
            huellas.push_back(resumir_pagina(pagina, documento, del_documento));
        return huellas;
    }

private:
    // Los nodos del árbol de páginas, de la raíz por sus /Kids: solo de ellos se sabe
    // que no se dibujan. Un diccionario cualquiera con /Type /Pages sí se resume.
    void leer_nodos()
    {
        std::vector<Objeto> pendientes{pdf_.getRoot().getKey("/Pages")};
        while (!pendientes.empty()) {
            Objeto nodo = pendientes.back();
            pendientes.pop_back();
            visitar();
            if (!nodo.isIndirect() || !nodo.isDictionary() || paginas_.count(nodo.getObjGen())
                || !nodos_.insert(nodo.getObjGen()).second)
                continue;
            Objeto hijos = nodo.getKey("/Kids");
            if (hijos.isArray())
                for (Objeto& hijo : hijos.aitems())
                    pendientes.push_back(hijo);
        }
    }

    void visitar(long long cuantas = 1)
    {
        visitas_ += cuantas;
        if (visitas_ > topes_huellas::visitas)
            throw SinHuella();
    }

    QByteArray resumir_catalogo(Alcance& alcance)
    {
        QCryptographicHash huella(QCryptographicHash::Sha256);
        Objeto raiz = pdf_.getRoot();
        escribir_diccionario(huella, raiz, Modo::pagina, alcance, claves_sin_dibujo(), false);
        // De los nombres, solo las apariencias con nombre pueden dibujarse.
        Objeto nombres = raiz.getKey("/Names");
        if (nombres.isDictionary()) {
            poner(huella, 'a');
            escribir(huella, nombres.getKey("/AP"), Modo::pagina, alcance, {"/AP"});
        }
        return huella.result();
    }

    HuellaPagina resumir_pagina(QPDFPageObjectHelper& pagina, const QByteArray& documento, const Alcance& del_documento)
    {
        QCryptographicHash huella(QCryptographicHash::Sha256);
        poner(huella, 'd', documento);
        Alcance alcance = del_documento;
        Objeto diccionario = pagina.getObjectHandle();
        // El padre solo importa por lo heredado, que se resuelve aquí.
        escribir_diccionario(huella, diccionario, Modo::pagina, alcance, {"/Parent"}, false);
        for (const char* clave : heredables) {
            if (diccionario.hasKey(clave))
                continue;
            poner(huella, 'h', std::string(clave));
            escribir(huella, pagina.getAttribute(clave, false), Modo::pagina, alcance, {clave});
        }
        HuellaPagina resumen;
        resumen.dibujo = huella.result();
        for (const QPDFObjGen& imagen : imagenes_usadas(alcance)) {
            Alcance interior;
            resumen.imagenes.push_back(resumir_indirecto(pdf_.getObject(imagen), Modo::imagen, Llegada::otra, interior));
        }
        return resumen;
    }

    // Las que cuentan siempre y, de las que están en un /XObject, las que nombra algún
    // flujo de la página: cada contenido que dibuja (el de la página, sus formularios,
    // patrones, glifos y apariencias) es uno de ellos.
    std::vector<QPDFObjGen> imagenes_usadas(const Alcance& alcance)
    {
        std::vector<QPDFObjGen> usadas = alcance.lista.imagenes;
        if (alcance.lista.nombradas.empty())
            return usadas;
        std::set<std::string> nombres;
        bool todos = false;
        for (const QPDFObjGen& id : alcance.lista.flujos) {
            const std::optional<std::set<std::string>>& suyos = nombres_de(id);
            if (suyos)
                nombres.insert(suyos->begin(), suyos->end());
            todos = todos || !suyos;
        }
        std::set<QPDFObjGen> vistas(usadas.begin(), usadas.end());
        for (const auto& [id, nombre] : alcance.lista.nombradas)
            if ((todos || nombres.count(nombre)) && vistas.insert(id).second)
                usadas.push_back(id);
        return usadas;
    }

    // Un flujo que no se descomprime nombra cualquier cosa.
    const std::optional<std::set<std::string>>& nombres_de(QPDFObjGen id)
    {
        if (const auto hecho = nombres_.find(id); hecho != nombres_.end())
            return hecho->second;
        std::size_t leidos = 0;
        std::optional<std::set<std::string>> nombres =
            nombres_de_flujo(pdf_.getObject(id), std::min(topes_lectura::contenido, topes_huellas::bytes - bytes_), leidos);
        bytes_ += leidos;
        if (bytes_ >= topes_huellas::bytes)
            throw SinHuella();
        return nombres_.emplace(id, std::move(nombres)).first->second;
    }

    void escribir(QCryptographicHash& huella, Objeto objeto, Modo modo, Alcance& alcance, const Via& via = {})
    {
        visitar();
        const Llegada llegada = llegada_por(via);
        if (!objeto.isIndirect()) {
            escribir_directo(huella, objeto, modo, llegada, alcance);
            return;
        }
        // Una página o un nodo del árbol alcanzados desde otra cosa (la /P de una
        // anotación, un destino) no se dibujan ahí: basta con saber cuál es.
        if (const auto pagina = paginas_.find(objeto.getObjGen()); pagina != paginas_.end()) {
            poner(huella, 'P', std::to_string(pagina->second));
            return;
        }
        if (nodos_.count(objeto.getObjGen())) {
            poner(huella, 'N');
            return;
        }
        if (modo == Modo::pagina && es_imagen(objeto)) {
            poner(huella, 'I');
            if (via.en_xobjetos)
                alcance.nombrada(objeto.getObjGen(), via.clave);
            else
                alcance.imagen(objeto.getObjGen());
            return;
        }
        poner(huella, 'O', resumir_indirecto(objeto, modo, llegada, alcance));
    }

    // Cada objeto se resume una vez por modo y llegada, salvo el que vuelve a un ancestro
    // que no es él: su huella depende de desde dónde se llegó. La vuelta se escribe como
    // la distancia en la pila, que no depende de los números de objeto.
    QByteArray resumir_indirecto(Objeto objeto, Modo modo, Llegada llegada, Alcance& alcance)
    {
        const QPDFObjGen id = objeto.getObjGen();
        const auto en_pila = std::find(pila_.begin(), pila_.end(), id);
        if (en_pila != pila_.end()) {
            const int nivel = static_cast<int>(en_pila - pila_.begin());
            alcance.ancestro = std::min(alcance.ancestro, nivel);
            return QByteArray("R") + QByteArray::number(static_cast<qlonglong>(pila_.size()) - nivel);
        }
        const auto clave = std::make_tuple(id, modo, llegada);
        if (const auto hecho = resumidos_.find(clave); hecho != resumidos_.end()) {
            const Alcanzado& lista = hecho->second.lista;
            visitar(static_cast<long long>(lista.imagenes.size() + lista.nombradas.size() + lista.flujos.size()));
            alcance.unir(lista);
            return hecho->second.huella;
        }
        if (pila_.size() >= static_cast<size_t>(topes_huellas::profundidad))
            throw SinHuella();
        const int nivel = static_cast<int>(pila_.size());
        pila_.push_back(id);
        QCryptographicHash huella(QCryptographicHash::Sha256);
        Alcance interior;
        escribir_directo(huella, objeto, modo, llegada, interior);
        pila_.pop_back();
        const QByteArray resultado = huella.result();
        alcance.ancestro = std::min(alcance.ancestro, interior.ancestro);
        alcance.unir(interior.lista);
        if (interior.ancestro >= nivel)
            resumidos_.emplace(clave, Resumido{resultado, std::move(interior.lista)});
        return resultado;
    }

    void escribir_diccionario(QCryptographicHash& huella, Objeto diccionario, Modo modo, Alcance& alcance,
                              const std::set<std::string>& fuera, bool de_xobjetos)
    {
        std::set<std::string> claves = diccionario.getKeys();
        for (const std::string& clave : fuera)
            claves.erase(clave);
        poner(huella, '<', std::to_string(claves.size()));
        for (const std::string& clave : claves) {
            poner(huella, '/', clave);
            escribir(huella, diccionario.getKey(clave), modo, alcance, {clave, de_xobjetos});
        }
        poner(huella, '>');
    }

    void escribir_directo(QCryptographicHash& huella, Objeto objeto, Modo modo, Llegada llegada, Alcance& alcance)
    {
        switch (objeto.getTypeCode()) {
        case ::ot_null:
            poner(huella, 'n');
            return;
        case ::ot_boolean:
            poner(huella, 'b', std::string(objeto.getBoolValue() ? "1" : "0"));
            return;
        case ::ot_integer:
            poner(huella, 'i', std::to_string(objeto.getIntValue()));
            return;
        case ::ot_real:
            poner(huella, 'r', objeto.getRealValue());
            return;
        case ::ot_name:
            poner(huella, '/', objeto.getName());
            return;
        case ::ot_string:
            poner(huella, 's', objeto.getStringValue());
            return;
        case ::ot_array:
            poner(huella, '[', std::to_string(objeto.getArrayNItems()));
            for (Objeto& elemento : objeto.aitems())
                escribir(huella, elemento, modo, alcance);
            poner(huella, ']');
            return;
        case ::ot_dictionary:
            escribir_diccionario(huella, objeto, modo, alcance, {}, llegada == Llegada::xobjetos);
            return;
        case ::ot_stream:
            // /Length dice cuánto ocupa en el archivo, que ya cuentan los datos.
            poner(huella, 'S');
            escribir_diccionario(huella, objeto.getDict(), modo, alcance, {"/Length"}, false);
            poner(huella, 'D', datos_de(objeto));
            // Dentro de una imagen nada se dibuja como contenido.
            if (modo == Modo::pagina && llegada != Llegada::sin_contenido && objeto.isIndirect())
                alcance.flujo(objeto.getObjGen());
            return;
        default:
            throw SinHuella();
        }
    }

    // Los bytes del flujo tal como están (sin cifrado, con sus filtros): con los mismos
    // filtros, los mismos bytes dan lo mismo al descomprimirse, y no hay nada que inflar.
    QByteArray datos_de(Objeto flujo)
    {
        const QPDFObjGen id = flujo.getObjGen();
        if (const auto hecho = datos_.find(id); hecho != datos_.end())
            return hecho->second;
        QCryptographicHash huella(QCryptographicHash::Sha256);
        const FinFlujo fin = pasar_flujo_por_partes(flujo, topes_huellas::bytes - bytes_, qpdf_dl_none,
                                                    [&](const char* datos, std::size_t tamano) {
                                                        bytes_ += tamano;
                                                        huella.addData(QByteArrayView(datos, static_cast<qsizetype>(tamano)));
                                                    });
        if (fin != FinFlujo::entero)
            throw SinHuella();
        const QByteArray resultado = huella.result();
        if (flujo.isIndirect())
            datos_.emplace(id, resultado);
        return resultado;
    }

    QPDF& pdf_;
    std::map<QPDFObjGen, int> paginas_;
    std::set<QPDFObjGen> nodos_;
    std::map<std::tuple<QPDFObjGen, Modo, Llegada>, Resumido> resumidos_;
    std::map<QPDFObjGen, QByteArray> datos_;
    std::map<QPDFObjGen, std::optional<std::set<std::string>>> nombres_;
    std::vector<QPDFObjGen> pila_;  // los objetos que se están resumiendo, del primero al último
    long long visitas_ = 0;
    std::size_t bytes_ = 0;
};
}

std::optional<std::vector<HuellaPagina>> leer_huellas_paginas(QPDF& pdf)
{
    try {
        std::vector<HuellaPagina> huellas = Huellas(pdf).todas();
        if (pdf.anyWarnings())
            return std::nullopt;
        return huellas;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const SinHuella&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
