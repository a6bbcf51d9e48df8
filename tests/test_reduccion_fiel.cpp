// SPDX-License-Identifier: GPL-3.0-or-later
// Un reducido es fiel a su original; lo que Ghostscript perdería se conserva
// reduciendo solo las imágenes, o se queda como estaba, con el motivo a la vista.
// Todo con el Ghostscript, el reductor de imágenes y el comprobador de verdad.
#include "pdf_rasgos.h"
#include "plano_sin_dibujar.h"
#include "comprobador_prueba.h"
#include "pdf_imagenes.h"
#include "prueba_reduccion.h"
#include "protocolo_reductor.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QFile>
#include <QFileInfo>

#include <QTest>

namespace {
// Las muestras de cada imagen de cada página, tal como las lee un lector.
QList<QByteArray> muestras_de_imagenes(const QByteArray& contenido)
{
    const std::string bytes(contenido.constData(), static_cast<size_t>(contenido.size()));
    QPDF pdf;
    pdf.processMemoryFile("pdf", bytes.data(), bytes.size());
    QList<QByteArray> todas;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto& [nombre, imagen] : pagina.getImages()) {
            const std::shared_ptr<Buffer> datos = imagen.getStreamData(qpdf_dl_all);
            todas.append(QByteArray(reinterpret_cast<const char*>(datos->getBuffer()),
                                    static_cast<qsizetype>(datos->getSize())));
        }
    return todas;
}

// Lo que Ghostscript pierde, con el camino que lo descubre: sin pasar por él si
// lo pierde siempre, o al comparar lo que dio. Sin foto, lo que solo se ve al
// comparar no cuenta: Ghostscript no hace más pequeño un documento de solo texto, y
// sin imágenes que reducir se copia sin más.
void filas_de_lo_que_ghostscript_pierde(bool foto, const QString& final)
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("motivo");
    const auto con = [foto](auto campo) {
        Rasgos rasgos;
        rasgos.foto = foto;
        rasgos.*campo = true;
        return crear_pdf_con_rasgos(rasgos);
    };
    const auto fila = [&](const char* nombre, auto campo, const QString& motivo) {
        QTest::newRow(nombre) << con(campo) << motivo + final;
    };
    fila("etiquetas", &Rasgos::etiquetas, "Ghostscript no conserva las etiquetas de accesibilidad");
    fila("marcado", &Rasgos::marcado, "Ghostscript no conserva las etiquetas de accesibilidad");
    fila("pdfa", &Rasgos::pdfa, "Ghostscript no conserva la identificación PDF/A");
    fila("pdfua", &Rasgos::pdfua, "Ghostscript no conserva la identificación PDF/UA");
    fila("capas", &Rasgos::capas, "Ghostscript no conserva las capas");
    if (!foto)
        return;
    fila("marcadores", &Rasgos::marcadores, "el resultado perdía marcadores");
    fila("adjunto", &Rasgos::adjunto, "el resultado perdía adjuntos");
    fila("idioma", &Rasgos::idioma, "el resultado perdía el idioma del documento");
}
}

class TestReduccionFiel : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        preparar();
    }

    void sin_imagenes_que_reducir_deja_el_original_con_su_motivo_data()
    {
        filas_de_lo_que_ghostscript_pierde(false, " y no tiene imágenes que reducir");
    }

    void sin_imagenes_que_reducir_deja_el_original_con_su_motivo()
    {
        QFETCH(QByteArray, pdf);
        escribir_archivo(ruta_en(origen_, "informe.pdf"), pdf);
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir);
        QCOMPARE(sin_reducir.size(), 1);
        QCOMPARE(sin_reducir[0].ruta, ruta_en(origen_, "informe.pdf"));
        QTEST(sin_reducir[0].motivo, "motivo");
        QCOMPARE(leer_arbol(destino_).value("informe.pdf"), pdf);
    }

    void lo_que_ghostscript_pierde_se_reduce_por_sus_imagenes_data()
    {
        filas_de_lo_que_ghostscript_pierde(true, QString());
    }

    // Con una foto de más resolución de la que se ve, se reducen solo las imágenes y
    // se conserva lo que Ghostscript perdía: el comprobador, con su regla de no
    // cambiar ni una palabra, lo da por fiel (lo mira reducir_comprobando).
    void lo_que_ghostscript_pierde_se_reduce_por_sus_imagenes()
    {
        QFETCH(QByteArray, pdf);
        escribir_archivo(ruta_en(origen_, "informe.pdf"), pdf);
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> reducidos = resultado.con_desenlace(Desenlace::reducido);
        QCOMPARE(reducidos.size(), 1);
        QCOMPARE(reducidos[0].camino, Camino::imagenes);
        QVERIFY(leer_arbol(destino_).value("informe.pdf").size() < pdf.size() / 2);
    }

    // Texto, enlaces a una dirección y a una página, nota, datos del documento, una
    // CropBox, una página girada, una foto y un plano que no se dibuja (por él Ghostscript
    // va primero): solo la foto pierde resolución.
    void un_resultado_fiel_sustituye_al_original()
    {
        Rasgos rasgos;
        rasgos.foto = true;
        rasgos.nota = true;
        rasgos.datos = true;
        const QByteArray pdf = con_plano_sin_dibujar(crear_pdf_con_rasgos(rasgos));
        escribir_archivo(ruta_en(origen_, "informe.pdf"), pdf);
        const auto resultado = reducir(1);
        QCOMPARE(resultado.rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "informe.pdf")});
        QCOMPARE(resultado.con_desenlace(Desenlace::reducido)[0].camino, Camino::ghostscript);
        const QByteArray reducido = leer_arbol(destino_).value("informe.pdf");
        QVERIFY(reducido.startsWith("%PDF-"));
        QVERIFY(reducido.size() < pdf.size());
    }

    // Cada archivo va primero por el camino que lo deja menor: donde las imágenes son casi
    // todo, reducirlas solas; donde hay más, Ghostscript. La copia no ocupa más que lo
    // que deja el otro camino.
    void cada_archivo_va_antes_por_el_camino_que_lo_deja_menor_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("camino");
        Rasgos con_foto;
        con_foto.foto = true;
        QTest::newRow("la foto es casi todo") << crear_pdf_con_rasgos(con_foto) << int(Camino::imagenes);
        QTest::newRow("un escaneo") << crear_pdf_con_imagen(VarianteImagen::reducible) << int(Camino::imagenes);
        QTest::newRow("un plano que no se dibuja y la foto")
            << con_plano_sin_dibujar(crear_pdf_con_rasgos(con_foto)) << int(Camino::ghostscript);
    }

    void cada_archivo_va_antes_por_el_camino_que_lo_deja_menor()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, camino);
        escribir_archivo(ruta_en(origen_, "informe.pdf"), pdf);
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> reducidos = resultado.con_desenlace(Desenlace::reducido);
        QCOMPARE(reducidos.size(), 1);
        QCOMPARE(int(reducidos[0].camino), camino);
        const QString otro = raiz_->filePath("otro.pdf");
        if (Camino(camino) == Camino::imagenes) {
            QCOMPARE(reducir_con_ghostscript(ruta_en(origen_, "informe.pdf"), otro), QString());
        } else {
            const SalidaPrograma reductor = ejecutar_programa(obtener_perfil_prueba().ruta_reductor,
                                                              {ruta_en(origen_, "informe.pdf"), otro});
            QCOMPARE(reductor.codigo, protocolo_reductor::reducido);
        }
        const qint64 copia = leer_arbol(destino_).value("informe.pdf").size();
        QVERIFY2(copia < QFileInfo(otro).size(), qPrintable(QStringLiteral("%1 frente a %2 del otro camino")
                                                                 .arg(copia)
                                                                 .arg(QFileInfo(otro).size())));
    }

    // Una imagen de 1 bit es casi todo el archivo, pero el reductor de imágenes no la
    // toca: después se prueba Ghostscript, y el motivo dice lo de los dos.
    void si_sus_imagenes_no_se_reducen_se_prueba_ghostscript()
    {
        const QByteArray pdf = crear_pdf_con_imagen(VarianteImagen::un_bit);
        escribir_archivo(ruta_en(origen_, "escaneo.pdf"), pdf);
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir);
        QCOMPARE(sin_reducir.size(), 1);
        QCOMPARE(sin_reducir[0].motivo,
                 QStringLiteral("Ghostscript no lo hizo más pequeño y sus imágenes son de 1 bit, que no se reducen"));
        QCOMPARE(leer_arbol(destino_).value("escaneo.pdf"), pdf);
    }

    // Tras Ghostscript, sus JPEG se vuelven a escribir sin pérdida: lo que queda en la
    // copia es menor que lo que escribió Ghostscript, con las mismas muestras.
    void tras_ghostscript_sus_jpeg_ocupan_menos()
    {
        escribir_archivo(ruta_en(origen_, "informe.pdf"),
                         con_plano_sin_dibujar(crear_pdf_con_imagen(VarianteImagen::reducible)));
        const auto resultado = reducir(1);
        QCOMPARE(resultado.con_desenlace(Desenlace::reducido).value(0).camino, Camino::ghostscript);
        const QByteArray reducido = leer_arbol(destino_).value("informe.pdf");
        const QString de_ghostscript = raiz_->filePath("ghostscript.pdf");
        QCOMPARE(reducir_con_ghostscript(ruta_en(origen_, "informe.pdf"), de_ghostscript), QString());
        QFile archivo(de_ghostscript);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray solo_ghostscript = archivo.readAll();
        QVERIFY2(reducido.size() < solo_ghostscript.size(),
                 qPrintable(QStringLiteral("%1 → %2").arg(solo_ghostscript.size()).arg(reducido.size())));
        QCOMPARE(muestras_de_imagenes(reducido), muestras_de_imagenes(solo_ghostscript));
    }

    // Cifrado, pero se abre sin contraseña (una copiadora que restringe permisos):
    // Ghostscript ni se prueba, y sus imágenes se reducen con el mismo cifrado.
    void cifrado_sin_contrasena_se_reduce_por_sus_imagenes()
    {
        const QByteArray pdf = crear_pdf_con_forma(FormaGuardada::cifrada_sin_contrasena);
        escribir_archivo(ruta_en(origen_, "copiadora.pdf"), pdf);
        const auto resultado = reducir(1);
        QCOMPARE(resultado.con_desenlace(Desenlace::reducido).value(0).camino, Camino::imagenes);
        const QByteArray reducido = leer_arbol(destino_).value("copiadora.pdf");
        QVERIFY(reducido.size() < pdf.size() / 2);
        const std::string bytes(reducido.constData(), static_cast<size_t>(reducido.size()));
        QPDF leido;
        leido.processMemoryFile("copia", bytes.data(), bytes.size());
        QVERIFY(leido.isEncrypted());
        QVERIFY(!leido.allowExtractAll());
        QVERIFY(!leido.allowModifyOther());
    }
};

QTEST_GUILESS_MAIN(TestReduccionFiel)
#include "test_reduccion_fiel.moc"
