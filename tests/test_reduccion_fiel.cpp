// SPDX-License-Identifier: GPL-3.0-or-later
// Un reducido es fiel a su original; lo que Ghostscript perdería se conserva
// reduciendo solo las imágenes, o se queda como estaba, con el motivo a la vista.
// Todo con el Ghostscript, el reductor de imágenes y el comprobador de verdad.
#include "pdf_rasgos.h"
#include "prueba_reduccion.h"

#include <QTest>

namespace {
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
    // CropBox, una página girada y una foto: solo la foto pierde resolución.
    void un_resultado_fiel_sustituye_al_original()
    {
        Rasgos rasgos;
        rasgos.foto = true;
        rasgos.nota = true;
        rasgos.datos = true;
        const QByteArray pdf = crear_pdf_con_rasgos(rasgos);
        escribir_archivo(ruta_en(origen_, "informe.pdf"), pdf);
        const auto resultado = reducir(1);
        QCOMPARE(resultado.rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "informe.pdf")});
        QCOMPARE(resultado.con_desenlace(Desenlace::reducido)[0].camino, Camino::ghostscript);
        const QByteArray reducido = leer_arbol(destino_).value("informe.pdf");
        QVERIFY(reducido.startsWith("%PDF-"));
        QVERIFY(reducido.size() < pdf.size());
    }
};

QTEST_GUILESS_MAIN(TestReduccionFiel)
#include "test_reduccion_fiel.moc"
