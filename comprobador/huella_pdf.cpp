// SPDX-License-Identifier: GPL-3.0-or-later
#include "huella_pdf.h"

#include "apertura_pdf.h"
#include "contenido_acotado.h"
#include "flujo_acotado.h"
#include "flujo_por_partes.h"
#include "huellas_paginas.h"
#include "imagenes_dibujadas.h"
#include "imagenes_xobject.h"
#include "topes_lectura.h"

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <set>
#include <stdexcept>

namespace {
using Paginas = std::map<QPDFObjGen, int>;

QString texto(QPDFObjectHandle objeto)
{
    if (!objeto.isString())
        return {};
    return QString::fromStdString(objeto.getUTF8Value());
}

bool tiene_campos(QPDF& pdf)
{
    QPDFObjectHandle formulario = pdf.getRoot().getKey("/AcroForm");
    if (!formulario.isDictionary())
        return false;
    QPDFObjectHandle campos = formulario.getKey("/Fields");
    return campos.isArray() && campos.getArrayNItems() > 0;
}

bool tiene_firma_con_valor(QPDF& pdf)
{
    QPDFAcroFormDocumentHelper ayudante(pdf);
    for (QPDFFormFieldObjectHelper& campo : ayudante.getFormFields()) {
        if (campo.getFieldType() == "/Sig" && !campo.getValue().isNull())
            return true;
    }
    return false;
}

// Un destino con nombre se busca en el árbol /Names /Dests y en el diccionario /Dests.
QPDFObjectHandle resolver_nombre(QPDF& pdf, QPDFObjectHandle nombre)
{
    QPDFObjectHandle raiz = pdf.getRoot();
    QPDFObjectHandle encontrado = QPDFObjectHandle::newNull();
    if (nombre.isString()) {
        QPDFObjectHandle arbol = raiz.getKey("/Names").isDictionary() ? raiz.getKey("/Names").getKey("/Dests")
                                                                      : QPDFObjectHandle::newNull();
        if (arbol.isDictionary())
            QPDFNameTreeObjectHelper(arbol, pdf, false).findObject(nombre.getUTF8Value(), encontrado);
    } else if (nombre.isName() && raiz.getKey("/Dests").isDictionary()) {
        encontrado = raiz.getKey("/Dests").getKey(nombre.getName());
    }
    if (encontrado.isDictionary())
        encontrado = encontrado.getKey("/D");
    return encontrado;
}

QString destino_de(QPDF& pdf, QPDFObjectHandle destino, const Paginas& paginas)
{
    if (destino.isString() || destino.isName())
        destino = resolver_nombre(pdf, destino);
    if (!destino.isArray() || destino.getArrayNItems() == 0)
        return QStringLiteral("sin destino");
    QPDFObjectHandle pagina = destino.getArrayItem(0);
    if (pagina.isInteger())
        return QStringLiteral("página remota %1").arg(pagina.getIntValue());
    const auto it = paginas.find(pagina.getObjGen());
    return it == paginas.end() ? QStringLiteral("sin destino") : QStringLiteral("página %1").arg(it->second);
}

// El destino de un enlace o de un marcador: su /Dest o lo que hace su acción.
QString objetivo_de(QPDF& pdf, QPDFObjectHandle elemento, const Paginas& paginas)
{
    if (elemento.hasKey("/Dest"))
        return destino_de(pdf, elemento.getKey("/Dest"), paginas);
    QPDFObjectHandle accion = elemento.getKey("/A");
    if (!accion.isDictionary())
        return QStringLiteral("sin destino");
    QPDFObjectHandle tipo = accion.getKey("/S");
    const QString nombre = tipo.isName() ? QString::fromStdString(tipo.getName()) : QString();
    if (nombre == QLatin1String("/URI"))
        return QStringLiteral("uri ") + QString::fromStdString(accion.getKey("/URI").isString()
                                                                   ? accion.getKey("/URI").getStringValue()
                                                                   : std::string());
    if (nombre == QLatin1String("/GoTo"))
        return destino_de(pdf, accion.getKey("/D"), paginas);
    if (nombre == QLatin1String("/GoToR") || nombre == QLatin1String("/Launch"))
        return nombre + QLatin1Char(' ') + texto(accion.getKey("/F"));
    return nombre;
}

// Sin caja ninguna, la página mide 0 × 0.
void caja_visible(QPDFPageObjectHelper& pagina, double& ancho, double& alto)
{
    QPDFObjectHandle caja = pagina.getCropBox();
    if (!caja.isRectangle())
        caja = pagina.getMediaBox();
    if (!caja.isRectangle())
        return;
    const QPDFObjectHandle::Rectangle r = caja.getArrayAsRectangle();
    ancho = std::abs(r.urx - r.llx);
    alto = std::abs(r.ury - r.lly);
    QPDFObjectHandle giro = pagina.getAttribute("/Rotate", false);
    const long long grados = giro.isInteger() ? giro.getIntValue() : 0;
    if (((grados % 360) + 360) % 180 == 90)
        std::swap(ancho, alto);
}

QList<PaginaPdf> leer_paginas(QPDF& pdf, const Paginas& numeros)
{
    QList<PaginaPdf> paginas;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PaginaPdf leida;
        caja_visible(pagina, leida.ancho, leida.alto);
        std::set<QString> subtipos;
        for (QPDFAnnotationObjectHelper& anotacion : pagina.getAnnotations()) {
            QPDFObjectHandle objeto = anotacion.getObjectHandle();
            const QString subtipo = objeto.getKey("/Subtype").isName()
                                        ? QString::fromStdString(objeto.getKey("/Subtype").getName())
                                        : QStringLiteral("?");
            subtipos.insert(subtipo);
            if (subtipo == QLatin1String("/Link"))
                leida.enlaces.append(objetivo_de(pdf, objeto, numeros));
        }
        leida.enlaces.sort();
        leida.anotaciones = QStringList(subtipos.begin(), subtipos.end());
        paginas.append(leida);
    }
    return paginas;
}

QStringList leer_marcadores(QPDF& pdf, const Paginas& paginas)
{
    QStringList marcadores;
    QPDFObjectHandle raiz = pdf.getRoot().getKey("/Outlines");
    if (!raiz.isDictionary())
        return marcadores;
    // Un esquema dañado puede volver sobre sí mismo: cada entrada se visita una vez.
    std::set<QPDFObjGen> vistos;
    struct Pendiente {
        QPDFObjectHandle entrada;
        int nivel;
    };
    QList<Pendiente> pila{{raiz.getKey("/First"), 1}};
    while (!pila.isEmpty()) {
        Pendiente actual = pila.takeLast();
        QPDFObjectHandle entrada = actual.entrada;
        if (!entrada.isDictionary() || !vistos.insert(entrada.getObjGen()).second)
            continue;
        marcadores.append(QStringLiteral("%1 %2 → %3")
                              .arg(actual.nivel)
                              .arg(texto(entrada.getKey("/Title")), objetivo_de(pdf, entrada, paginas)));
        // La siguiente hermana va debajo en la pila: primero se recorren las hijas.
        pila.append({entrada.getKey("/Next"), actual.nivel});
        pila.append({entrada.getKey("/First"), actual.nivel + 1});
    }
    return marcadores;
}

// Un flujo que pasa de su tope no se puede leer entero: el PDF se deja como está.
[[noreturn]] void pasa_del_tope()
{
    throw std::runtime_error("flujo demasiado grande");
}

// La huella se calcula mientras el flujo se descomprime, sin guardarlo; si un filtro
// falla, la de sus bytes tal cual.
QString hash_flujo(QPDFObjectHandle flujo)
{
    if (!flujo.isStream())
        return QStringLiteral("sin datos");
    for (const qpdf_stream_decode_level_e nivel : {qpdf_dl_generalized, qpdf_dl_none}) {
        QCryptographicHash huella(QCryptographicHash::Sha256);
        const FinFlujo fin = pasar_flujo_por_partes(flujo, topes_lectura::adjunto, nivel,
                                                    [&](const char* datos, std::size_t tamano) {
                                                        huella.addData(QByteArrayView(datos, static_cast<qsizetype>(tamano)));
                                                    });
        if (fin == FinFlujo::pasa_del_tope)
            pasa_del_tope();
        if (fin == FinFlujo::entero)
            return QString::fromLatin1(huella.result().toHex());
    }
    throw std::runtime_error("adjunto ilegible");
}

QStringList leer_adjuntos(QPDF& pdf)
{
    QStringList adjuntos;
    QPDFEmbeddedFileDocumentHelper incrustados(pdf);
    for (const auto& [nombre, especificacion] : incrustados.getEmbeddedFiles())
        adjuntos.append(hash_flujo(especificacion->getEmbeddedFileStream()));
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (QPDFAnnotationObjectHelper& anotacion : pagina.getAnnotations("/FileAttachment")) {
            QPDFObjectHandle especificacion = anotacion.getObjectHandle().getKey("/FS");
            if (especificacion.isDictionary())
                adjuntos.append(hash_flujo(QPDFFileSpecObjectHelper(especificacion).getEmbeddedFileStream()));
        }
    }
    adjuntos.sort();
    return adjuntos;
}

// La identificación PDF/A o PDF/UA de los metadatos XMP, como atributo o como elemento.
QString identificacion_xmp(const QByteArray& xmp, const QString& espacio, const QString& clave)
{
    const QRegularExpression patron(espacio + QLatin1Char(':') + clave
                                    + QStringLiteral("(?:\\s*=\\s*[\"']|\\s*>)\\s*([^\"'<\\s]+)"));
    return patron.match(QString::fromUtf8(xmp)).captured(1);
}

void leer_metadatos(QPDF& pdf, HuellaPdf& huella)
{
    QPDFObjectHandle metadatos = pdf.getRoot().getKey("/Metadata");
    if (!metadatos.isStream())
        return;
    const auto datos = leer_flujo_acotado(metadatos, topes_lectura::metadatos);
    if (!datos)
        throw std::runtime_error("metadatos ilegibles o demasiado grandes");
    const QByteArray xmp = QByteArray::fromStdString(*datos);
    const QString parte = identificacion_xmp(xmp, QStringLiteral("pdfaid"), QStringLiteral("part"));
    if (!parte.isEmpty())
        huella.pdfa = parte + identificacion_xmp(xmp, QStringLiteral("pdfaid"), QStringLiteral("conformance"));
    huella.pdfua = identificacion_xmp(xmp, QStringLiteral("pdfuaid"), QStringLiteral("part"));
}

QMap<QString, QString> leer_datos(QPDF& pdf)
{
    QMap<QString, QString> datos;
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (!info.isDictionary())
        return datos;
    for (const char* clave : {"/Title", "/Author", "/Subject", "/Keywords"}) {
        const QString valor = texto(info.getKey(clave)).trimmed();
        if (!valor.isEmpty())
            datos.insert(QString::fromLatin1(clave + 1), valor);
    }
    return datos;
}

// Solo Flate, LZW y RunLength dan más bytes de los que ocupan; un JPEG no se deshace aquí.
bool puede_crecer(QPDFObjectHandle flujo)
{
    QPDFObjectHandle filtros = flujo.getDict().getKey("/Filter");
    if (filtros.isName())
        filtros = QPDFObjectHandle::newArray({filtros});
    if (!filtros.isArray())
        return false;
    for (QPDFObjectHandle& filtro : filtros.aitems())
        for (const char* nombre : {"/FlateDecode", "/Fl", "/LZWDecode", "/LZW", "/RunLengthDecode", "/RL"})
            if (filtro.isNameAndEquals(nombre))
                return true;
    return false;
}

// Lo que hace qpdf --check: escribir todo, con los flujos descomprimidos, a ninguna
// parte, y analizar el contenido de cada página. Quien escribe guarda cada flujo
// descomprimido entero: antes se cuenta, sin guardarlo, cuánto da cada uno.
void leer_todo(QPDF& pdf)
{
    for (QPDFObjectHandle& objeto : pdf.getAllObjects())
        if (objeto.isStream() && puede_crecer(objeto)
            && pasar_flujo_por_partes(objeto, topes_lectura::flujo_entero, qpdf_dl_specialized,
                                      [](const char*, std::size_t) {})
                   == FinFlujo::pasa_del_tope)
            pasa_del_tope();
    Pl_Discard nada;
    QPDFWriter escritor(pdf);
    escritor.setOutputPipeline(&nada);
    escritor.setDecodeLevel(qpdf_dl_specialized);
    // Lo que se escribe se tira: basta con deshacer cada flujo, sin volver a comprimirlo.
    escritor.setCompressStreams(false);
    escritor.setObjectStreamMode(qpdf_o_disable);
    escritor.write();
    struct SinNada : QPDFObjectHandle::ParserCallbacks {
        void handleObject(QPDFObjectHandle) override {}
        void handleEOF() override {}
    } analizador;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        auto contenido = leer_contenido_acotado(pagina.getObjectHandle().getKey("/Contents"), topes_lectura::contenido);
        if (!contenido)
            pasa_del_tope();
        analizar_contenido(pdf, std::move(*contenido), analizador);
    }
}

// Se abrió sin contraseña: lo que un lector ve del cifrado es lo que permite.
QString forma_del_cifrado(QPDF& pdf)
{
    if (!pdf.isEncrypted())
        return {};
    QPDFObjectHandle cifrado = pdf.getTrailer().getKey("/Encrypt");
    QString forma;
    for (const char* clave : {"/Filter", "/V", "/R", "/P", "/Length", "/EncryptMetadata"})
        forma += QString::fromStdString(std::string(clave) + " " + cifrado.getKey(clave).unparse() + " ");
    return forma;
}

// Las imágenes del original se descodifican una vez; las del resultado no: lo que
// dibuja un lector de ellas ya se compara.
void leer_imagenes(QPDF& pdf, HuellaPdf& huella, LecturaPdf lectura)
{
    ImagenesDibujadas dibujadas = recorrer_imagenes_dibujadas(pdf, lectura == LecturaPdf::original);
    huella.imagen_danada = dibujadas.danada;
    huella.imagenes_medidas = dibujadas.completo && dibujadas.paginas.size() == static_cast<size_t>(huella.paginas.size());
    if (!huella.imagenes_medidas)
        return;
    huella.resoluciones_medidas = dibujadas.usos_completos;
    for (qsizetype i = 0; i < huella.paginas.size(); ++i) {
        ImagenesPagina& dibujada = dibujadas.paginas[static_cast<size_t>(i)];
        huella.paginas[i].imagenes = dibujada.cuantas;
        huella.paginas[i].area_imagenes = dibujada.area;
        huella.paginas[i].usos_imagenes = std::move(dibujada.usos);
    }
}

void leer_documento(QPDF& pdf, HuellaPdf& huella, LecturaPdf lectura)
{
    huella.cifrado_abierto = forma_del_cifrado(pdf);
    huella.formulario = tiene_campos(pdf);
    // Una firma es un campo: sin campos no hay que recorrer las anotaciones.
    huella.firmado = huella.formulario && tiene_firma_con_valor(pdf);
    if (huella.protegido())
        return;
    // Antes que nada más: los avisos de libqpdf hasta aquí son solo los de abrirlo.
    huella.huellas_paginas = leer_huellas_paginas(pdf);
    QPDFObjectHandle raiz = pdf.getRoot();
    huella.etiquetas = raiz.getKey("/StructTreeRoot").isDictionary();
    QPDFObjectHandle marcas = raiz.getKey("/MarkInfo");
    huella.marcado = marcas.isDictionary() && marcas.getKey("/Marked").isBool() && marcas.getKey("/Marked").getBoolValue();
    huella.capas = raiz.getKey("/OCProperties").isDictionary();
    leer_metadatos(pdf, huella);
    Paginas numeros;
    for (const QPDFObjectHandle& pagina : pdf.getAllPages())
        numeros.emplace(pagina.getObjGen(), static_cast<int>(numeros.size()) + 1);
    huella.paginas = leer_paginas(pdf, numeros);
    huella.marcadores = leer_marcadores(pdf, numeros);
    huella.idioma = texto(raiz.getKey("/Lang"));
    huella.adjuntos = leer_adjuntos(pdf);
    huella.datos = leer_datos(pdf);
    if (lectura == LecturaPdf::resultado) {
        leer_todo(pdf);
        huella.entero = !pdf.anyWarnings();
    }
    leer_imagenes(pdf, huella, lectura);
    // El recorrido de las imágenes ya leyó todos los objetos: mirarlos otra vez es poco.
    if (lectura == LecturaPdf::original)
        huella.imagenes_xobject = medir_imagenes_xobject(pdf);
}
}

HuellaPdf leer_huella_pdf(const QString& ruta, LecturaPdf lectura)
{
    HuellaPdf huella;
    QPDF pdf;
    try {
        // Un resultado de Ghostscript que hay que reparar ya no vale: no se intenta.
        abrir_pdf_acotado(pdf, ruta.toUtf8().toStdString(), lectura != LecturaPdf::resultado);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const QPDFExc& fallo) {
        // Sin la contraseña de apertura no se puede leer, pero se sabe que está cifrado.
        huella.cifrado = fallo.getErrorCode() == qpdf_e_password;
        return huella;
    } catch (const std::exception&) {
        return huella;
    }
    huella.legible = true;
    huella.bytes_archivo = QFileInfo(ruta).size();
    try {
        leer_documento(pdf, huella, lectura);
    } catch (const std::bad_alloc&) {
        // Sin memoria no se sabe si se puede leer: lo dice quien pidió la lectura.
        throw;
    } catch (const std::exception&) {
        // Lo que se leyó a medias no sirve para comparar; lo de protegido sí.
        huella.legible = false;
        return huella;
    }
    return huella;
}
