// SPDX-License-Identifier: GPL-3.0-or-later
// El reductor de imágenes de verdad, en su proceso, con PDF hechos aquí; lo que
// escribe se lee con libqpdf y lo juzga el comprobador.
#include "arbol_prueba.h"
#include "comprobador_prueba.h"
#include "pdf_imagenes.h"
#include "pdf_prueba.h"
#include "pdf_rasgos.h"
#include "perfil_prueba.h"
#include "protocolo_reductor.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif
#include <memory>
#include <string>

Q_DECLARE_METATYPE(VarianteImagen)

namespace {
using Objeto = QPDFObjectHandle;

QString ruta_reductor()
{
#ifdef Q_OS_WIN
    // Bajo wine, junto a las pruebas, como el comprobador.
    return QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath("quelmar-reductor.exe"));
#else
    return QStringLiteral(QUELMAR_REDUCTOR);
#endif
}

SalidaPrograma reducir(const QString& origen, const QString& salida)
{
    return ejecutar_programa(ruta_reductor(), {QDir::toNativeSeparators(origen), QDir::toNativeSeparators(salida)});
}

QString comparar(const QString& origen, const QString& resultado)
{
    return ejecutar_comprobador({QStringLiteral("comparar"), origen, resultado}).primera;
}

QByteArray leer(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Un PDF leído de sus bytes con libqpdf, que no los copia: viven con él.
struct PdfLeido {
    std::string bytes;
    QPDF pdf;

    explicit PdfLeido(const QByteArray& contenido) : bytes(contenido.constData(), static_cast<size_t>(contenido.size()))
    {
        pdf.processMemoryFile("leido.pdf", bytes.data(), bytes.size());
    }
};

QByteArray a_bytes(const std::shared_ptr<Buffer>& datos)
{
    return QByteArray(reinterpret_cast<const char*>(datos->getBuffer()), static_cast<qsizetype>(datos->getSize()));
}

QByteArray crudo(Objeto flujo)
{
    return flujo.isStream() ? a_bytes(flujo.getRawStreamData()) : QByteArray("sin flujo");
}

// El contenido de cada página, descomprimido: el texto y el dibujo, tal cual.
QList<QByteArray> contenidos(QPDF& pdf)
{
    QList<QByteArray> todos;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        Pl_Buffer destino("contenido");
        pagina.pipeContents(&destino);
        todos.append(a_bytes(destino.getBufferSharedPointer()));
    }
    return todos;
}

// Los datos cifrados de un JPEG secuencial: lo que sigue a la cabecera de su barrido.
qsizetype bytes_cifrados(const QByteArray& jpeg)
{
    const qsizetype barrido = jpeg.indexOf("\xFF\xDA");
    if (barrido < 0 || barrido + 4 > jpeg.size())
        return -1;
    const qsizetype largo = (static_cast<unsigned char>(jpeg[barrido + 2]) << 8) | static_cast<unsigned char>(jpeg[barrido + 3]);
    return jpeg.size() - (barrido + 2 + largo);
}

// Lo que escribe jpegtran con esas opciones a partir de ese JPEG; vacío si falló.
QByteArray por_jpegtran(const QString& jpegtran, const QStringList& opciones, const QByteArray& jpeg)
{
    QProcess proceso;
    proceso.start(jpegtran, opciones);
    if (!proceso.waitForStarted())
        return {};
    proceso.write(jpeg);
    proceso.closeWriteChannel();
    if (!proceso.waitForFinished() || proceso.exitCode() != 0)
        return {};
    return proceso.readAllStandardOutput();
}

// El mismo PDF con espacios delante de todo lo demás (un flujo sin filtro que cuelga del
// catálogo), tantos que su primer /DCT empiece en la posición dada.
QByteArray con_dct_en(const QByteArray& pdf, qsizetype posicion)
{
    qsizetype relleno = 0;
    QByteArray escrito = pdf;
    for (int intento = 0; intento < 4 && escrito.indexOf("/DCT") != posicion; ++intento) {
        relleno += posicion - escrito.indexOf("/DCT");
        PdfLeido leido(pdf);
        leido.pdf.getRoot().replaceKey(
            "/AARelleno", leido.pdf.newStream(std::string(static_cast<size_t>(std::max<qsizetype>(relleno, 0)), ' ')));
        QPDFWriter escritor(leido.pdf);
        escritor.setCompressStreams(false);
        escritor.setDecodeLevel(qpdf_dl_none);
        escrito = escribir_en_memoria(escritor);
    }
    return escrito;
}

// Los intentos de salida: cada uno con su tipo, su condición y los bytes de su perfil.
QStringList intentos(QPDF& pdf)
{
    QStringList lista;
    Objeto todos = pdf.getRoot().getKey("/OutputIntents");
    if (!todos.isArray())
        return lista;
    for (Objeto& intento : todos.aitems())
        lista.append(QString::fromStdString(intento.getKey("/S").unparse() + intento.getKey("/OutputConditionIdentifier").unparse())
                     + QString::fromLatin1(QCryptographicHash::hash(crudo(intento.getKey("/DestOutputProfile")),
                                                                    QCryptographicHash::Sha256).toHex()));
    return lista;
}

// El árbol de estructura en orden: el tipo de cada elemento, su texto alternativo y sus
// contenidos marcados.
QStringList estructura(QPDF& pdf)
{
    QStringList elementos;
    QList<Objeto> pendientes{pdf.getRoot().getKey("/StructTreeRoot")};
    while (!pendientes.isEmpty()) {
        Objeto elemento = pendientes.takeFirst();
        if (elemento.isInteger()) {
            elementos.append(QStringLiteral("MCID %1").arg(elemento.getIntValue()));
            continue;
        }
        if (!elemento.isDictionary())
            continue;
        elementos.append(QString::fromStdString(elemento.getKey("/S").unparse() + elemento.getKey("/Alt").unparse()));
        Objeto hijos = elemento.getKey("/K");
        if (hijos.isArray())
            for (int n = hijos.getArrayNItems() - 1; n >= 0; --n)
                pendientes.prepend(hijos.getArrayItem(n));
        else
            pendientes.prepend(hijos);
    }
    return elementos;
}

QStringList capas(QPDF& pdf)
{
    QStringList nombres;
    Objeto propiedades = pdf.getRoot().getKey("/OCProperties");
    if (propiedades.isDictionary())
        for (Objeto& capa : propiedades.getKey("/OCGs").aitems())
            nombres.append(QString::fromStdString(capa.getKey("/Name").getUTF8Value()));
    return nombres;
}

std::string resuelto(Objeto objeto)
{
    return objeto.isNull() ? "nada" : objeto.unparseResolved();
}

// La única imagen XObject que tienen las páginas.
Objeto imagen_de(QPDF& pdf)
{
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto& [nombre, imagen] : pagina.getImages())
            return imagen;
    return Objeto::newNull();
}

// La media de cada componente de una imagen, tal cual están guardadas sus muestras
// (antes de /Decode); de 16 bits cuenta el byte alto.
QList<double> medias_por_componente(Objeto imagen)
{
    Objeto diccionario = imagen.getDict();
    const QByteArray muestras = a_bytes(imagen.getStreamData(qpdf_dl_all));
    const qsizetype pixeles =
        static_cast<qsizetype>(diccionario.getKey("/Width").getIntValue() * diccionario.getKey("/Height").getIntValue());
    const qsizetype paso = diccionario.getKey("/BitsPerComponent").getIntValue() == 16 ? 2 : 1;
    if (pixeles == 0 || muestras.size() % (pixeles * paso) != 0)
        return {};
    const qsizetype componentes = muestras.size() / (pixeles * paso);
    QList<double> medias(componentes, 0);
    for (qsizetype n = 0; n < muestras.size(); n += paso)
        medias[(n / paso) % componentes] += static_cast<unsigned char>(muestras[n]);
    for (double& media : medias)
        media /= static_cast<double>(pixeles);
    return medias;
}

// Las imágenes XObject de cada página, en orden de página y de nombre.
QList<Objeto> imagenes_por_pagina(QPDF& pdf)
{
    QList<Objeto> imagenes;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto& [nombre, imagen] : pagina.getImages())
            imagenes.append(imagen);
    return imagenes;
}

// Un diccionario de flujo sin su /Length, que cambia con los bytes.
std::string sin_largo(Objeto diccionario)
{
    Objeto copia = diccionario.shallowCopy();
    copia.removeKey("/Length");
    return copia.unparseResolved();
}

int entero(Objeto diccionario, const char* clave)
{
    Objeto valor = diccionario.getKey(clave);
    return valor.isInteger() ? static_cast<int>(valor.getIntValue()) : -1;
}

// Cada prueba en su carpeta: el original, la salida y nada más.
struct Caso {
    QTemporaryDir carpeta;
    QString origen;
    QString salida;

    explicit Caso(const QByteArray& pdf, const QString& nombre = QStringLiteral("origen.pdf"),
                  const QString& nombre_salida = QStringLiteral("salida.pdf"))
        : origen(carpeta.filePath(nombre)), salida(carpeta.filePath(nombre_salida))
    {
        escribir_archivo(origen, pdf);
    }

    SalidaPrograma reducir() const { return ::reducir(origen, salida); }
};
}

class TestReductor : public QObject {
    Q_OBJECT
private slots:
    // Un JPEG que en su cabecera dice ser mayor que en su diccionario no se lee: antes se
    // reservaban sus 400 millones de muestras (leídas a la mitad). La primera prueba: el mayor hijo hasta
    // aquí es este reductor.
    void un_jpeg_mayor_que_su_diccionario_no_se_lee()
    {
        Caso caso(crear_pdf_con_imagen(VarianteImagen::jpeg_mayor));
        const SalidaPrograma respuesta = caso.reducir();
        QCOMPARE(respuesta.primera, QStringLiteral("no_reducidas\timagen_ilegible"));
        QCOMPARE(respuesta.codigo, protocolo_reductor::impedido::imagen_ilegible);
#ifdef Q_OS_LINUX
        rusage uso{};
        QCOMPARE(getrusage(RUSAGE_CHILDREN, &uso), 0);
        // En kB: muy por debajo de los 400 MB que pediría la cabecera.
        QVERIFY2(uso.ru_maxrss < 150 * 1024, qPrintable(QString::number(uso.ru_maxrss)));
#endif
    }

    // Los JPEG que escribe no se pueden hacer más pequeños sin pérdida: jpegtran, con
    // tablas óptimas y en progresivo, no gana ni un 1 %.
    void sus_jpeg_no_se_pueden_hacer_menores()
    {
        const QString jpegtran = QStandardPaths::findExecutable(QStringLiteral("jpegtran"));
        if (jpegtran.isEmpty())
            QSKIP("Sin jpegtran (libjpeg-turbo-progs), como bajo wine.");
        Caso caso(crear_pdf_con_imagen(VarianteImagen::reducible));
        QCOMPARE(caso.reducir().codigo, protocolo_reductor::reducido);
        PdfLeido despues(leer(caso.salida));
        const QByteArray suyo = crudo(imagen_de(despues.pdf));
        for (const QStringList& opciones : {QStringList{"-optimize"}, QStringList{"-optimize", "-progressive"}}) {
            QProcess proceso;
            proceso.start(jpegtran, opciones + QStringList{"-copy", "all"});
            QVERIFY(proceso.waitForStarted());
            proceso.write(suyo);
            proceso.closeWriteChannel();
            QVERIFY(proceso.waitForFinished());
            const QByteArray otro = proceso.readAllStandardOutput();
            QVERIFY(!otro.isEmpty());
            QVERIFY2(otro.size() * 100 > suyo.size() * 99,
                     qPrintable(QStringLiteral("%1 → %2 con %3").arg(suyo.size()).arg(otro.size()).arg(opciones.join(' '))));
        }
    }

    // Lo que Ghostscript no sabe conservar: todo sigue igual salvo la imagen.
    void reduce_y_conserva_lo_demas_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::newRow("etiquetado con una foto JPEG") << crear_pdf_etiquetado_con_foto() << 750 << 500;
        QTest::newRow("PDF/A escaneado con texto de OCR") << crear_pdf_a_escaneado() << 600 << 750;
        QTest::newRow("con capas") << crear_pdf_con_capas_e_imagen() << 600 << 450;
        QTest::newRow("exportación con una foto en Flate") << crear_exportacion_con_foto_flate() << 600 << 450;
        // Enlaces, destinos con nombre, marcadores, una nota, un adjunto, /Info, PDF/UA...:
        // lo que el comprobador mira, con una imagen sin comprimir a 300 ppp en la página 2.
        QTest::newRow("con todo lo que un lector notaría") << crear_pdf_con_rasgos(Rasgos::todos()) << 300 << 300;
    }

    void reduce_y_conserva_lo_demas()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, ancho);
        QFETCH(int, alto);
        Caso caso(pdf);
        const SalidaPrograma respuesta = caso.reducir();
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        QCOMPARE(respuesta.primera, QStringLiteral("reducido\t1\t1"));
        QCOMPARE(leer(caso.origen), pdf);
        const QByteArray reducido = leer(caso.salida);
        QVERIFY2(reducido.size() < pdf.size() / 2,
                 qPrintable(QStringLiteral("%1 → %2 bytes").arg(pdf.size()).arg(reducido.size())));

        PdfLeido antes(pdf);
        PdfLeido despues(reducido);
        QCOMPARE(despues.pdf.getPDFVersion(), antes.pdf.getPDFVersion());
        QCOMPARE(crudo(despues.pdf.getRoot().getKey("/Metadata")), crudo(antes.pdf.getRoot().getKey("/Metadata")));
        QCOMPARE(intentos(despues.pdf), intentos(antes.pdf));
        QCOMPARE(estructura(despues.pdf), estructura(antes.pdf));
        QCOMPARE(resuelto(despues.pdf.getRoot().getKey("/Lang")), resuelto(antes.pdf.getRoot().getKey("/Lang")));
        QCOMPARE(resuelto(despues.pdf.getRoot().getKey("/MarkInfo")), resuelto(antes.pdf.getRoot().getKey("/MarkInfo")));
        QCOMPARE(capas(despues.pdf), capas(antes.pdf));
        QCOMPARE(resuelto(despues.pdf.getTrailer().getKey("/Info")), resuelto(antes.pdf.getTrailer().getKey("/Info")));
        QCOMPARE(despues.bytes.find("/ObjStm") != std::string::npos, antes.bytes.find("/ObjStm") != std::string::npos);
        QCOMPARE(contenidos(despues.pdf), contenidos(antes.pdf));

        Objeto vieja = imagen_de(antes.pdf).getDict();
        Objeto nueva = imagen_de(despues.pdf).getDict();
        QCOMPARE(nueva.getKey("/Filter").unparse(), std::string("/DCTDecode"));
        QCOMPARE(entero(nueva, "/Width"), ancho);
        QCOMPARE(entero(nueva, "/Height"), alto);
        QCOMPARE(entero(nueva, "/BitsPerComponent"), 8);
        QCOMPARE(nueva.getKey("/ColorSpace").unparse(), vieja.getKey("/ColorSpace").unparse());
        QVERIFY(!nueva.hasKey("/DecodeParms"));

        QCOMPARE(comparar(caso.origen, caso.salida), QStringLiteral("fiel"));
    }

    // Cada forma en que los programas de verdad guardan una imagen se reduce, con su
    // espacio de color y su /Decode, y los colores siguen siendo los mismos: la media
    // de cada componente, leída tal cual está guardada, no se mueve.
    void reduce_cada_forma_guardada_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<bool>("marca_adobe");
        const auto fila = [](const char* nombre, FormaGuardada forma, bool marca_adobe = false) {
            QTest::newRow(nombre) << crear_pdf_con_forma(forma) << marca_adobe;
        };
        fila("JPEG bajo Flate", FormaGuardada::jpeg_bajo_flate);
        fila("JPEG bajo ASCIIHex y Flate", FormaGuardada::jpeg_bajo_hex_y_flate);
        fila("Flate con predictor", FormaGuardada::flate_con_predictor);
        fila("RunLength en gris", FormaGuardada::runlength_en_gris);
        fila("CMYK en Flate", FormaGuardada::cmyk_flate);
        fila("JPEG CMYK de Adobe, invertido", FormaGuardada::cmyk_jpeg_invertido, true);
        fila("ICCBased de 4 componentes en JPEG", FormaGuardada::icc_cmyk_jpeg, true);
        fila("16 bits", FormaGuardada::dieciseis_bits);
        fila("CalRGB", FormaGuardada::cal_rgb);
        fila("CalGray", FormaGuardada::cal_gray);
        fila("cifrado, sin contraseña para abrirlo", FormaGuardada::cifrada_sin_contrasena);
    }

    void reduce_cada_forma_guardada()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(bool, marca_adobe);
        Caso caso(pdf);
        const SalidaPrograma respuesta = caso.reducir();
        QCOMPARE(respuesta.primera, QStringLiteral("reducido\t1\t1"));
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        PdfLeido antes(pdf);
        PdfLeido despues(leer(caso.salida));
        Objeto vieja = imagen_de(antes.pdf);
        Objeto nueva = imagen_de(despues.pdf);
        QCOMPARE(nueva.getDict().getKey("/Filter").unparse(), std::string("/DCTDecode"));
        QCOMPARE(entero(nueva.getDict(), "/Width"), 600);
        QCOMPARE(entero(nueva.getDict(), "/BitsPerComponent"), 8);
        QVERIFY(!nueva.getDict().hasKey("/DecodeParms"));
        // El mismo cifrado, con sus claves y sus permisos, y el mismo documento.
        QCOMPARE(resuelto(despues.pdf.getTrailer().getKey("/Encrypt")), resuelto(antes.pdf.getTrailer().getKey("/Encrypt")));
        QCOMPARE(despues.pdf.getTrailer().getKey("/ID").getArrayItem(0).unparse(),
                 antes.pdf.getTrailer().getKey("/ID").getArrayItem(0).unparse());
        QCOMPARE(despues.pdf.isEncrypted(), antes.pdf.isEncrypted());
        QCOMPARE(resuelto(nueva.getDict().getKey("/ColorSpace")), resuelto(vieja.getDict().getKey("/ColorSpace")));
        QCOMPARE(resuelto(nueva.getDict().getKey("/Decode")), resuelto(vieja.getDict().getKey("/Decode")));
        // La marca de Adobe, como en el original: hay lectores que leen según ella un CMYK.
        QCOMPARE(crudo(nueva).contains("Adobe"), marca_adobe);
        const QList<double> medias_antes = medias_por_componente(vieja);
        const QList<double> medias_despues = medias_por_componente(nueva);
        QCOMPARE(medias_despues.size(), medias_antes.size());
        for (qsizetype n = 0; n < medias_antes.size(); ++n)
            QVERIFY2(std::abs(medias_despues[n] - medias_antes[n]) < 3,
                     qPrintable(QStringLiteral("componente %1: %2 → %3").arg(n).arg(medias_antes[n]).arg(medias_despues[n])));
        QCOMPARE(comparar(caso.origen, caso.salida), QStringLiteral("fiel"));
    }

    // El paso tras Ghostscript: cada JPEG de su resultado, vuelto a escribir de sus
    // coeficientes, da las mismas muestras en menos bytes; lo demás queda igual y el
    // comprobador lo acepta como aceptaba el de Ghostscript.
    void reempaquetar_da_las_mismas_muestras_en_menos_bytes_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("veredicto");  // el de lo que escribió Ghostscript
        QTest::newRow("foto en color") << crear_pdf_con_imagen(VarianteImagen::reducible) << "fiel";
        QTest::newRow("JPEG bajo Flate") << crear_pdf_con_forma(FormaGuardada::jpeg_bajo_flate) << "fiel";
        QTest::newRow("CMYK de Adobe") << crear_pdf_con_forma(FormaGuardada::cmyk_jpeg_invertido)
                                       << QStringLiteral("infiel\tla página 1 cambiaba de aspecto");
        QTest::newRow("PDF/A escaneado con OCR") << crear_pdf_a_escaneado()
                                                 << QStringLiteral("infiel\tel resultado perdía la identificación PDF/A");
    }

    void reempaquetar_da_las_mismas_muestras_en_menos_bytes()
    {
        QFETCH(QByteArray, pdf);
        Caso caso(pdf);
        const QString de_ghostscript = caso.carpeta.filePath(QStringLiteral("ghostscript.pdf"));
        QCOMPARE(reducir_con_ghostscript(caso.origen, de_ghostscript), QString());
        const SalidaPrograma respuesta =
            ejecutar_programa(ruta_reductor(), {QStringLiteral("reempaquetar"), QDir::toNativeSeparators(de_ghostscript),
                                                QDir::toNativeSeparators(caso.salida)});
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        QVERIFY(respuesta.primera.startsWith(QStringLiteral("reempaquetado\t")));
        const QByteArray antes_bytes = leer(de_ghostscript);
        const QByteArray despues_bytes = leer(caso.salida);
        QVERIFY2(despues_bytes.size() < antes_bytes.size(),
                 qPrintable(QStringLiteral("%1 → %2").arg(antes_bytes.size()).arg(despues_bytes.size())));
        PdfLeido antes(antes_bytes);
        PdfLeido despues(despues_bytes);
        QCOMPARE(contenidos(despues.pdf), contenidos(antes.pdf));
        // QPDFWriter numera de nuevo los objetos: las imágenes se emparejan por página y nombre.
        QList<Objeto> viejas = imagenes_por_pagina(antes.pdf);
        QList<Objeto> nuevas = imagenes_por_pagina(despues.pdf);
        QCOMPARE(nuevas.size(), viejas.size());
        int jpeg = 0;
        for (qsizetype n = 0; n < viejas.size(); ++n) {
            QCOMPARE(sin_largo(nuevas[n].getDict()), sin_largo(viejas[n].getDict()));
            // Las muestras que lee un lector, byte a byte.
            QCOMPARE(a_bytes(nuevas[n].getStreamData(qpdf_dl_all)), a_bytes(viejas[n].getStreamData(qpdf_dl_all)));
            if (viejas[n].getDict().getKey("/Filter").isNameAndEquals("/DCTDecode"))
                ++jpeg;
        }
        QVERIFY(jpeg > 0);
        QTEST(comparar(caso.origen, de_ghostscript), "veredicto");
        QTEST(comparar(caso.origen, caso.salida), "veredicto");
    }

    // Las tablas del paso tras Ghostscript son las óptimas: jpegtran -optimize, con los
    // mismos coeficientes, no cifra ninguna imagen en menos bytes. En gris y en color, con
    // MCU a medias en los bordes (600 × 600).
    void reempaquetar_escribe_tablas_optimas_data() { reempaquetar_da_las_mismas_muestras_en_menos_bytes_data(); }

    void reempaquetar_escribe_tablas_optimas()
    {
        QFETCH(QByteArray, pdf);
        const QString jpegtran = QStandardPaths::findExecutable(QStringLiteral("jpegtran"));
        if (jpegtran.isEmpty())
            QSKIP("Sin jpegtran (libjpeg-turbo-progs), como bajo wine.");
        Caso caso(pdf);
        const QString de_ghostscript = caso.carpeta.filePath(QStringLiteral("ghostscript.pdf"));
        QCOMPARE(reducir_con_ghostscript(caso.origen, de_ghostscript), QString());
        QCOMPARE(ejecutar_programa(ruta_reductor(), {QStringLiteral("reempaquetar"), QDir::toNativeSeparators(de_ghostscript),
                                                     QDir::toNativeSeparators(caso.salida)})
                     .codigo,
                 protocolo_reductor::reducido);
        PdfLeido antes(leer(de_ghostscript));
        PdfLeido despues(leer(caso.salida));
        QList<Objeto> viejas = imagenes_por_pagina(antes.pdf);
        QList<Objeto> nuevas = imagenes_por_pagina(despues.pdf);
        QCOMPARE(nuevas.size(), viejas.size());
        int comparadas = 0;
        for (qsizetype n = 0; n < viejas.size(); ++n) {
            if (!viejas[n].getDict().getKey("/Filter").isNameAndEquals("/DCTDecode"))
                continue;
            QProcess proceso;
            proceso.start(jpegtran, {QStringLiteral("-optimize"), QStringLiteral("-copy"), QStringLiteral("all")});
            QVERIFY(proceso.waitForStarted());
            proceso.write(crudo(viejas[n]));
            proceso.closeWriteChannel();
            QVERIFY(proceso.waitForFinished());
            const qsizetype suyos = bytes_cifrados(crudo(nuevas[n]));
            const qsizetype de_jpegtran = bytes_cifrados(proceso.readAllStandardOutput());
            QVERIFY(de_jpegtran > 0);
            QVERIFY2(suyos > 0 && suyos <= de_jpegtran,
                     qPrintable(QStringLiteral("imagen %1 (%2 × %3, %4): %5 bytes cifrados, jpegtran %6")
                                    .arg(n)
                                    .arg(entero(viejas[n].getDict(), "/Width"))
                                    .arg(entero(viejas[n].getDict(), "/Height"))
                                    .arg(QString::fromStdString(viejas[n].getDict().getKey("/ColorSpace").unparse()))
                                    .arg(suyos)
                                    .arg(de_jpegtran)));
            ++comparadas;
        }
        QVERIFY(comparadas > 0);
    }

    // Lo que Ghostscript no escribe pero otro programa sí: reinicios (cada MCU, cada fila
    // de MCU), un barrido por componente, coeficientes de más de 8 bits (un tablero en
    // blanco y negro a calidad 100). Se cifra de nuevo con todo eso en su sitio: las
    // mismas muestras, los mismos barridos y reinicios, en menos bytes. Y uno que ningún
    // lector abre se deja como está: cortado a la mitad, o con una tabla DC que nombra un
    // símbolo imposible (libjpeg la rechaza aunque no se use).
    void reempaquetar_conserva_reinicios_y_barridos_data()
    {
        QTest::addColumn<QStringList>("opciones");  // las de jpegtran; "guion" es el archivo de barridos
        QTest::addColumn<int>("barridos");
        QTest::addColumn<int>("reinicios");
        QTest::newRow("reinicio tras cada MCU") << QStringList{"-restart", "1B"} << 1 << 1;
        QTest::newRow("reinicio tras cada fila de MCU") << QStringList{"-restart", "1"} << 1 << 1;
        QTest::newRow("un barrido por componente, con reinicios") << QStringList{"-restart", "2", "-scans", "guion"} << 3 << 1;
        QTest::newRow("tablero a calidad 100") << QStringList{"tablero"} << 1 << 0;
        QTest::newRow("cortado a la mitad") << QStringList{"cortar"} << 0 << 0;
        QTest::newRow("tabla DC con un símbolo de más de 15") << QStringList{"dc_imposible"} << 0 << 0;
    }

    void reempaquetar_conserva_reinicios_y_barridos()
    {
        QFETCH(QStringList, opciones);
        QFETCH(int, barridos);
        QFETCH(int, reinicios);
        const QString jpegtran = QStandardPaths::findExecutable(QStringLiteral("jpegtran"));
        if (jpegtran.isEmpty())
            QSKIP("Sin jpegtran (libjpeg-turbo-progs), como bajo wine.");
        Caso caso(crear_pdf_con_imagen(VarianteImagen::reducible));
        const QString de_ghostscript = caso.carpeta.filePath(QStringLiteral("ghostscript.pdf"));
        QCOMPARE(reducir_con_ghostscript(caso.origen, de_ghostscript), QString());
        PdfLeido leido(leer(de_ghostscript));
        Objeto imagen = imagen_de(leido.pdf);
        QVERIFY(imagen.getDict().getKey("/Filter").isNameAndEquals("/DCTDecode"));
        const QByteArray jpeg = crudo(imagen);
        QByteArray otro;
        if (opciones == QStringList{"cortar"}) {
            otro = jpeg.left(jpeg.size() / 2);
        } else if (opciones == QStringList{"dc_imposible"}) {
            // En la primera tabla DC, el símbolo 11 (que ninguna diferencia de esta foto usa)
            // pasa a ser 231.
            otro = jpeg;
            const qsizetype dht = otro.indexOf("\xFF\xC4");
            QVERIFY(dht > 0 && (static_cast<unsigned char>(otro[dht + 4]) >> 4) == 0);
            int cuantos = 0;
            for (int l = 0; l < 16; ++l)
                cuantos += static_cast<unsigned char>(otro[dht + 5 + l]);
            const qsizetype once = otro.indexOf(char(11), dht + 21);
            QVERIFY(once > 0 && once < dht + 21 + cuantos);
            otro[once] = char(231);
        } else if (opciones == QStringList{"tablero"}) {
            const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
            QVERIFY(!cjpeg.isEmpty());
            // Del tamaño de la imagen de Ghostscript, en cuadros de 8 × 8: de un bloque al
            // siguiente, el DC salta de negro a blanco.
            const int lado = entero(imagen.getDict(), "/Width");
            QCOMPARE(entero(imagen.getDict(), "/Height"), lado);
            QByteArray ppm = QStringLiteral("P6 %1 %1 255\n").arg(lado).toLatin1();
            for (int y = 0; y < lado; ++y)
                for (int x = 0; x < lado; ++x)
                    ppm.append(3, ((x / 8 + y / 8) % 2) != 0 ? char(255) : char(0));
            otro = por_jpegtran(cjpeg, {QStringLiteral("-quality"), QStringLiteral("100")}, ppm);
        } else {
            const QString guion = caso.carpeta.filePath(QStringLiteral("barridos.txt"));
            escribir_archivo(guion, "0: 0 63 0 0;\n1: 0 63 0 0;\n2: 0 63 0 0;\n");
            opciones.replaceInStrings(QStringLiteral("guion"), guion);
            otro = por_jpegtran(jpegtran, opciones, jpeg);
        }
        QVERIFY(!otro.isEmpty());
        QCOMPARE(otro.count("\xFF\xDA"), qsizetype(std::max(barridos, 1)));
        imagen.replaceStreamData(std::string(otro.constData(), static_cast<size_t>(otro.size())),
                                 imagen.getDict().getKey("/Filter"), Objeto::newNull());
        QPDFWriter escritor(leido.pdf);
        const QString preparado = caso.carpeta.filePath(QStringLiteral("preparado.pdf"));
        escribir_archivo(preparado, escribir_en_memoria(escritor));
        const SalidaPrograma respuesta = ejecutar_programa(
            ruta_reductor(),
            {QStringLiteral("reempaquetar"), QDir::toNativeSeparators(preparado), QDir::toNativeSeparators(caso.salida)});
        if (barridos == 0) {
            QCOMPARE(respuesta.codigo, protocolo_reductor::sin_imagenes);
            QVERIFY(!QFile::exists(caso.salida));
            return;
        }
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        PdfLeido antes(leer(preparado));
        PdfLeido despues(leer(caso.salida));
        const QByteArray nuevo = crudo(imagen_de(despues.pdf));
        QVERIFY2(nuevo.size() < otro.size(), qPrintable(QStringLiteral("%1 → %2").arg(otro.size()).arg(nuevo.size())));
        QCOMPARE(nuevo.count("\xFF\xDA"), qsizetype(barridos));
        // Los mismos reinicios, en el mismo orden.
        for (int n = 0; n < 8; ++n) {
            const QByteArray marca = QByteArray("\xFF") + static_cast<char>(0xD0 + n);
            QCOMPARE(nuevo.count(marca), otro.count(marca));
            QVERIFY(reinicios == 0 || otro.count(marca) > 0);
        }
        QCOMPARE(a_bytes(imagen_de(despues.pdf).getStreamData(qpdf_dl_all)), a_bytes(imagen_de(antes.pdf).getStreamData(qpdf_dl_all)));
    }

    // Donde sus JPEG no son la mayor parte de los flujos del archivo (aquí un flujo de
    // relleno hace de texto y fuentes) y el PDF es 1.3 o posterior, el paso tras
    // Ghostscript escribe en progresivo la foto con grano (como la de una cámara), que
    // tiene mucho en las frecuencias altas: de los mismos coeficientes, las mismas
    // muestras en menos bytes que con las tablas óptimas de un solo barrido, y el
    // comprobador lo da por fiel. La foto lisa que escribe Ghostscript de la misma
    // (poco más allá de la primera banda) no se intenta; tampoco donde los JPEG son la
    // mayor parte (un escaneo) ni en PDF 1.2.
    void reempaquetar_en_progresivo_donde_los_jpeg_son_minoria_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<double>("relleno");  // veces el tamaño del JPEG
        QTest::addColumn<bool>("con_grano");
        QTest::addColumn<bool>("progresivo");
        QTest::newRow("un tercio, en PDF 1.4") << QByteArray("1.4") << 2.0 << true << true;
        QTest::newRow("algo menos de la mitad, en PDF 1.4") << QByteArray("1.4") << 1.2 << true << true;
        QTest::newRow("un tercio, foto lisa") << QByteArray("1.4") << 2.0 << false << false;
        QTest::newRow("un tercio, en PDF 1.2") << QByteArray("1.2") << 2.0 << true << false;
        QTest::newRow("algo más de la mitad, en PDF 1.4") << QByteArray("1.4") << 0.7 << true << false;
        QTest::newRow("casi todo, en PDF 1.4") << QByteArray("1.4") << 0.0 << true << false;
    }

    void reempaquetar_en_progresivo_donde_los_jpeg_son_minoria()
    {
        QFETCH(QByteArray, version);
        QFETCH(double, relleno);
        QFETCH(bool, con_grano);
        QFETCH(bool, progresivo);
        const QString jpegtran = QStandardPaths::findExecutable(QStringLiteral("jpegtran"));
        if (jpegtran.isEmpty())
            QSKIP("Sin jpegtran (libjpeg-turbo-progs), como bajo wine.");
        Caso caso(crear_pdf_con_imagen(VarianteImagen::reducible));
        const QString de_ghostscript = caso.carpeta.filePath(QStringLiteral("ghostscript.pdf"));
        QCOMPARE(reducir_con_ghostscript(caso.origen, de_ghostscript), QString());
        PdfLeido leido(leer(de_ghostscript));
        Objeto imagen = imagen_de(leido.pdf);
        QCOMPARE(resuelto(imagen.getDict().getKey("/ColorSpace")), std::string("/DeviceRGB"));
        if (con_grano) {
            // Del tamaño de la de Ghostscript, con tablas de Huffman de las de siempre.
            const int ancho = entero(imagen.getDict(), "/Width");
            const int alto = entero(imagen.getDict(), "/Height");
            imagen.replaceStreamData(jpeg(pixeles_foto(ancho, alto, 3), ancho, alto, 3),
                                     imagen.getDict().getKey("/Filter"), Objeto::newNull());
        }
        const QByteArray foto = crudo(imagen);
        QVERIFY(foto.startsWith("\xFF\xD8") && foto.contains("\xFF\xC0"));
        // Un flujo sin filtro que cuelga del catálogo, con /Length de un número.
        const auto bytes_relleno = static_cast<size_t>(relleno * static_cast<double>(foto.size()));
        leido.pdf.getRoot().replaceKey("/AARelleno", leido.pdf.newStream(std::string(bytes_relleno, ' ')));
        QPDFWriter escritor(leido.pdf);
        escritor.setCompressStreams(false);
        escritor.setDecodeLevel(qpdf_dl_none);
        escritor.forcePDFVersion(version.toStdString());
        const QString preparado = caso.carpeta.filePath(QStringLiteral("preparado.pdf"));
        escribir_archivo(preparado, escribir_en_memoria(escritor));
        const SalidaPrograma respuesta = ejecutar_programa(
            ruta_reductor(),
            {QStringLiteral("reempaquetar"), QDir::toNativeSeparators(preparado), QDir::toNativeSeparators(caso.salida)});
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        PdfLeido antes(leer(preparado));
        PdfLeido despues(leer(caso.salida));
        QCOMPARE(despues.pdf.getPDFVersion(), version.toStdString());
        const QByteArray nuevo = crudo(imagen_de(despues.pdf));
        // SOF2 es el marco progresivo; SOF0, el secuencial.
        QCOMPARE(nuevo.contains("\xFF\xC2"), progresivo);
        QCOMPARE(nuevo.contains("\xFF\xC0"), !progresivo);
        const QByteArray optimo = por_jpegtran(jpegtran, {QStringLiteral("-optimize")}, foto);
        QVERIFY(!optimo.isEmpty());
        if (progresivo)
            QVERIFY2(nuevo.size() < optimo.size(), qPrintable(QStringLiteral("%1 → progresivo %2, secuencial óptimo %3")
                                                                  .arg(foto.size())
                                                                  .arg(nuevo.size())
                                                                  .arg(optimo.size())));
        else
            QVERIFY(nuevo.size() < foto.size());
        QCOMPARE(a_bytes(imagen_de(despues.pdf).getStreamData(qpdf_dl_all)),
                 a_bytes(imagen_de(antes.pdf).getStreamData(qpdf_dl_all)));
        QCOMPARE(comparar(preparado, caso.salida), QStringLiteral("fiel"));
    }

    // El JPEG se halla esté donde esté su nombre en el archivo: partido entre dos trozos de
    // 64 KB de lectura o pasado el primero (el motor busca así el nombre /DCT antes de arrancarlo).
    void reempaquetar_halla_el_jpeg_en_cualquier_parte_del_archivo_data()
    {
        QTest::addColumn<qsizetype>("posicion");
        QTest::newRow("partido entre el primer trozo y el segundo") << qsizetype(64 * 1024 - 2);
        QTest::newRow("en el cuarto trozo") << qsizetype(3 * 64 * 1024 + 100);
    }

    void reempaquetar_halla_el_jpeg_en_cualquier_parte_del_archivo()
    {
        QFETCH(qsizetype, posicion);
        Caso caso(crear_pdf_con_imagen(VarianteImagen::reducible));
        const QString de_ghostscript = caso.carpeta.filePath(QStringLiteral("ghostscript.pdf"));
        QCOMPARE(reducir_con_ghostscript(caso.origen, de_ghostscript), QString());
        const QByteArray relleno = con_dct_en(leer(de_ghostscript), posicion);
        QCOMPARE(relleno.indexOf("/DCT"), posicion);
        const QString rellenado = caso.carpeta.filePath(QStringLiteral("rellenado.pdf"));
        escribir_archivo(rellenado, relleno);
        const SalidaPrograma respuesta = ejecutar_programa(
            ruta_reductor(),
            {QStringLiteral("reempaquetar"), QDir::toNativeSeparators(rellenado), QDir::toNativeSeparators(caso.salida)});
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        PdfLeido antes(relleno);
        PdfLeido despues(leer(caso.salida));
        QList<Objeto> viejas = imagenes_por_pagina(antes.pdf);
        QList<Objeto> nuevas = imagenes_por_pagina(despues.pdf);
        QCOMPARE(nuevas.size(), viejas.size());
        QVERIFY(!viejas.isEmpty());
        QVERIFY(crudo(nuevas[0]).size() < crudo(viejas[0]).size());
        QCOMPARE(a_bytes(nuevas[0].getStreamData(qpdf_dl_all)), a_bytes(viejas[0].getStreamData(qpdf_dl_all)));
    }

    // Sin un JPEG que ganar no escribe nada.
    void reempaquetar_sin_jpeg_no_escribe_nada()
    {
        Caso caso(crear_pdf_de_paginas(1, 50));
        const SalidaPrograma respuesta = ejecutar_programa(
            ruta_reductor(),
            {QStringLiteral("reempaquetar"), QDir::toNativeSeparators(caso.origen), QDir::toNativeSeparators(caso.salida)});
        QCOMPARE(respuesta.codigo, protocolo_reductor::sin_imagenes);
        QVERIFY(!QFile::exists(caso.salida));
    }

    // Un resultado sin el cifrado del original, o con otros permisos, no es fiel.
    void sin_el_mismo_cifrado_no_es_fiel_data()
    {
        QTest::addColumn<bool>("cifrar");
        QTest::newRow("sin cifrado") << false;
        QTest::newRow("con todos los permisos") << true;
    }

    void sin_el_mismo_cifrado_no_es_fiel()
    {
        QFETCH(bool, cifrar);
        Caso caso(crear_pdf_con_forma(FormaGuardada::cifrada_sin_contrasena));
        QCOMPARE(caso.reducir().codigo, protocolo_reductor::reducido);
        QCOMPARE(comparar(caso.origen, caso.salida), QStringLiteral("fiel"));
        PdfLeido reducido(leer(caso.salida));
        QPDFWriter escritor(reducido.pdf);
        escritor.setPreserveEncryption(false);
        if (cifrar)
            escritor.setR6EncryptionParameters("", "propietario", true, true, true, true, true, true, qpdf_r3p_full, true);
        const QString otro = caso.carpeta.filePath(QStringLiteral("otro.pdf"));
        escribir_archivo(otro, escribir_en_memoria(escritor));
        QCOMPARE(comparar(caso.origen, otro), QStringLiteral("infiel\tel resultado no tenía el mismo cifrado y los mismos permisos"));
    }

    // El tamaño nuevo sale del mayor uso, con la matriz entera: cm anidados, giros y
    // la /Matrix de un formulario.
    void tamano_del_mayor_uso_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::newRow("a 300 ppp") << crear_pdf_con_imagen(VarianteImagen::reducible) << 600 << 600;
        QTest::newRow("girada un cuarto de vuelta")
            << crear_pdf_con_foto_dibujada("q 0 288 -288 0 360 400 cm /Foto Do Q\n", 1200, 1200) << 600 << 600;
        QTest::newRow("apaisada") << crear_pdf_con_foto_dibujada("q 288 0 0 144 72 400 cm /Foto Do Q\n", 1200, 600)
                                  << 600 << 300;
        QTest::newRow("a 450 ppp") << crear_pdf_con_foto_dibujada("q 288 0 0 288 72 400 cm /Foto Do Q\n", 1800, 1800)
                                   << 600 << 600;
        QTest::newRow("cm dentro de cm")
            << crear_pdf_con_foto_dibujada("q 2 0 0 2 0 0 cm q 144 0 0 144 36 200 cm /Foto Do Q Q\n", 1200, 1200)
            << 600 << 600;
        QTest::newRow("formulario con /Matrix")
            << crear_pdf_con_foto_dibujada("q 576 0 0 576 18 100 cm /Marco Do Q\n", 1200, 1200, "0.5 0 0 0.5 0 0")
            << 600 << 600;
        // A 432 y a 250 ppp: la mayor, a 250, baja a 150 y se queda en 720 píxeles.
        QTest::newRow("dos veces, la mayor a 250 ppp")
            << crear_pdf_con_foto_dibujada("q 200 0 0 200 72 560 cm /Foto Do Q q 345.6 0 0 345.6 72 100 cm /Foto Do Q\n",
                                           1200, 1200)
            << 720 << 720;
    }

    void tamano_del_mayor_uso()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, ancho);
        QFETCH(int, alto);
        Caso caso(pdf);
        QCOMPARE(caso.reducir().codigo, protocolo_reductor::reducido);
        PdfLeido despues(leer(caso.salida));
        Objeto nueva = imagen_de(despues.pdf).getDict();
        QCOMPARE(nueva.getKey("/Filter").unparse(), std::string("/DCTDecode"));
        QCOMPARE(entero(nueva, "/Width"), ancho);
        QCOMPARE(entero(nueva, "/Height"), alto);
    }

    // Sin nada que cambiar, o sin poder leerlo, no escribe nada, y dice por qué: sin
    // imágenes que se vean con más resolución de la que hace falta, o lo que dejó las
    // que sí. Cada imagen que se deja es la reducible de arriba con una sola cosa cambiada.
    void no_escribe_nada_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("linea");
        const auto sin_imagenes = [](const char* nombre, const QByteArray& pdf) {
            QTest::newRow(nombre) << pdf << protocolo_reductor::sin_imagenes << QStringLiteral("sin_imagenes");
        };
        const auto impedida = [](const char* nombre, const QByteArray& pdf, int codigo, const char* motivo) {
            QTest::newRow(nombre) << pdf << codigo << QStringLiteral("no_reducidas\t") + QLatin1String(motivo);
        };
        const auto ilegible = [](const char* nombre, const QByteArray& pdf) {
            QTest::newRow(nombre) << pdf << protocolo_reductor::ilegible << QStringLiteral("ilegible");
        };
        namespace i = protocolo_reductor::impedido;
        impedida("1 bit", crear_pdf_con_imagen(VarianteImagen::un_bit), i::un_bit, "un_bit");
        impedida("máscara de color por claves", crear_pdf_con_imagen(VarianteImagen::mascara_de_color),
                 i::transparencia, "transparencia");
        sin_imagenes("a 200 ppp", crear_pdf_con_imagen(VarianteImagen::a_200_ppp));
        sin_imagenes("a 400 ppp pequeña y a 180 ppp grande", crear_pdf_con_imagen(VarianteImagen::dos_tamanos));
        impedida("también en un patrón", crear_pdf_con_imagen(VarianteImagen::en_patron), i::uso_aparte, "uso_aparte");
        impedida("también en una apariencia de anotación", crear_pdf_con_imagen(VarianteImagen::en_apariencia),
                 i::uso_aparte, "uso_aparte");
        impedida("también en un glifo Type 3", crear_pdf_con_imagen(VarianteImagen::en_glifo_type3), i::uso_aparte,
                 "uso_aparte");
        impedida("también en un glifo Type 3 sin recursos propios",
                 crear_pdf_con_imagen(VarianteImagen::en_glifo_sin_recursos), i::uso_aparte, "uso_aparte");
        impedida("también en una máscara de transparencia", crear_pdf_con_imagen(VarianteImagen::en_grupo_de_mascara),
                 i::uso_aparte, "uso_aparte");
        impedida("demasiado grande", crear_pdf_con_imagen(VarianteImagen::demasiado_grande), i::demasiado_grande,
                 "demasiado_grande");
        impedida("indexada", crear_pdf_con_imagen(VarianteImagen::indexada), i::indexada, "indexada");
        // El recorrido no mira las imágenes en línea: para él la página no tiene ninguna.
        sin_imagenes("en línea", crear_pdf_con_imagen(VarianteImagen::en_linea));
        impedida("JPX", crear_pdf_con_imagen(VarianteImagen::jpx), i::jpeg2000, "jpeg2000");
        impedida("máscara suave con /Matte", crear_pdf_con_imagen(VarianteImagen::mascara_con_matte), i::transparencia,
                 "transparencia");
        sin_imagenes("sin dibujar", crear_pdf_con_imagen(VarianteImagen::sin_dibujar));
        impedida("JPEG con /ColorTransform", crear_pdf_con_imagen(VarianteImagen::jpeg_sin_transformacion),
                 i::otro_color, "otro_color");
        impedida("datos dañados", crear_pdf_con_imagen(VarianteImagen::datos_danados), i::imagen_ilegible,
                 "imagen_ilegible");
        // Lo que se puede leer lo dice libqpdf, que es quien lo lee.
        impedida("Flate con un predictor que libqpdf no deshace", crear_pdf_con_imagen(VarianteImagen::predictor_desconocido),
                 i::imagen_ilegible, "imagen_ilegible");
        impedida("bajo /Crypt", crear_pdf_con_imagen(VarianteImagen::bajo_crypt), i::imagen_ilegible,
                 "imagen_ilegible");
        impedida("JPEG mayor que su diccionario", crear_pdf_con_imagen(VarianteImagen::jpeg_mayor), i::imagen_ilegible,
                 "imagen_ilegible");
        impedida("en JPEG no sale menor", crear_pdf_con_imagen(VarianteImagen::no_sale_menor), i::no_sale_menor,
                 "no_sale_menor");
        sin_imagenes("a 300 ppp de ancho y 180 de alto",
                     crear_pdf_con_foto_dibujada("q 288 0 0 480 72 200 cm /Foto Do Q\n", 1200, 1200));
        sin_imagenes("en un formulario a 200 ppp",
                     crear_pdf_con_foto_dibujada("/Marco Do\n", 1200, 1200, "432 0 0 432 72 200"));
        sin_imagenes("sin imágenes", crear_pdf_de_paginas(1, 50));
        // Lo encontró el fuzzer: libqpdf lanza al leer una versión que no cabe en un entero.
        QByteArray version_enorme = crear_pdf_de_paginas(1, 50);
        version_enorme.replace(0, version_enorme.indexOf('\n'), "%PDF-1.99999999999999999999999999999");
        sin_imagenes("con una versión que no es un número", version_enorme);
        // Tan hondo no se sabe a qué tamaño se dibuja: no se toca nada.
        impedida("formularios anidados 70 niveles", crear_pdf_interminable_con_foto(70), i::inabarcable, "inabarcable");
        ilegible("no es un PDF", QByteArray("esto no es un pdf"));
        ilegible("dañado", crear_pdf_danado());
        ilegible("con contraseña para abrirlo", crear_pdf_con_contrasena_de_usuario());
        sin_imagenes("cifrado, sin contraseña para abrirlo y sin imágenes", crear_pdf_con_contrasena_de_propietario());
    }

    void no_escribe_nada()
    {
        QFETCH(QByteArray, pdf);
        Caso caso(pdf);
        const SalidaPrograma respuesta = caso.reducir();
        QTEST(respuesta.codigo, "codigo");
        QTEST(respuesta.primera, "linea");
        QVERIFY(!QFile::exists(caso.salida));
        QCOMPARE(leer(caso.origen), pdf);
    }

    // La máscara suave, al mismo tamaño y sin pérdida, con su /Decode invertido.
    void mascara_suave_al_mismo_tamano()
    {
        Caso caso(crear_pdf_con_mascara_suave());
        QCOMPARE(caso.reducir().codigo, protocolo_reductor::reducido);
        PdfLeido despues(leer(caso.salida));
        Objeto imagen = imagen_de(despues.pdf);
        QCOMPARE(entero(imagen.getDict(), "/Width"), 600);
        QVERIFY(!imagen.getDict().hasKey("/Decode"));
        Objeto mascara = imagen.getDict().getKey("/SMask");
        QVERIFY(mascara.isStream());
        QCOMPARE(mascara.getDict().getKey("/Filter").unparse(), std::string("/FlateDecode"));
        QCOMPARE(mascara.getDict().getKey("/Decode").unparse(), std::string("[ 1 0 ]"));
        QCOMPARE(entero(mascara.getDict(), "/Width"), 600);
        QCOMPARE(entero(mascara.getDict(), "/Height"), 600);
        const QByteArray muestras = a_bytes(mascara.getStreamData(qpdf_dl_generalized));
        QCOMPARE(muestras.size(), 600 * 600);
        // Lejos del borde entre las dos mitades, las muestras siguen exactas.
        QCOMPARE(static_cast<unsigned char>(muestras[300 * 600 + 100]), 0);
        QCOMPARE(static_cast<unsigned char>(muestras[300 * 600 + 500]), 255);
    }

    // Sin recordar cada formulario por escala serían 2^40 dibujos; la pila de 100 000
    // q no puede costar más que leerla. El límite es el de ctest. (El comprobador no
    // los juzga aquí: Poppler dibuja los 2^40 y no acaba.)
    void acaba_pronto_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("formularios que se dibujan dos veces, 40 niveles") << crear_pdf_interminable_con_foto();
        QTest::newRow("100 000 q") << crear_pdf_de_cien_mil_q();
        QTest::newRow("un formulario que se dibuja a sí mismo") << crear_pdf_con_formulario_que_se_dibuja();
    }

    void acaba_pronto()
    {
        QFETCH(QByteArray, pdf);
        Caso caso(pdf);
        const SalidaPrograma respuesta = caso.reducir();
        QCOMPARE(respuesta.codigo, protocolo_reductor::reducido);
        QCOMPARE(respuesta.primera, QStringLiteral("reducido\t1\t1"));
        PdfLeido despues(leer(caso.salida));
        PdfLeido antes(pdf);
        QCOMPARE(contenidos(despues.pdf), contenidos(antes.pdf));
    }

    // Las rutas llegan enteras: con letras de cualquier idioma y de más de 260
    // caracteres, como las de una carpeta de oficina con "_reduced" al final.
    void rutas_enteras_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<int>("largo_minimo");
        QTest::newRow("letras de cualquier idioma") << QStringLiteral("Año 五 ü.pdf") << QStringLiteral("reducido ñ 五.pdf")
                                                    << 0;
        const QString carpeta = QStringLiteral("Departamento de administración y contabilidad general 2024 ");
        const QString larga = carpeta + "1/" + carpeta + "2/" + carpeta + "3/" + carpeta + "4/" + carpeta + "5/";
        QTest::newRow("más de 300 caracteres") << larga + "Año.pdf" << larga + "reducido.pdf" << 300;
    }

    void rutas_enteras()
    {
        QFETCH(QString, origen);
        QFETCH(QString, salida);
        Caso caso(crear_pdf_con_imagen(VarianteImagen::reducible), origen, salida);
        QFETCH(int, largo_minimo);
        QVERIFY(QDir::toNativeSeparators(caso.origen).size() > largo_minimo);
        QCOMPARE(caso.reducir().codigo, protocolo_reductor::reducido);
        QVERIFY(QFile::exists(caso.salida));
    }

    // Si no puede escribir, falla sin dejar nada y sin decir que redujo.
    void sin_poder_escribir_no_deja_nada()
    {
        Caso caso(crear_pdf_con_imagen(VarianteImagen::reducible));
        const QString salida = QDir(caso.carpeta.path()).filePath(QStringLiteral("no existe/salida.pdf"));
        const SalidaPrograma respuesta = reducir(caso.origen, salida);
        QVERIFY(respuesta.codigo != protocolo_reductor::reducido && respuesta.codigo != -1);
        QVERIFY(!respuesta.primera.startsWith(QStringLiteral("reducido")));
        QVERIFY(!QFile::exists(salida));
    }
};

QTEST_GUILESS_MAIN(TestReductor)
#include "test_reductor.moc"
