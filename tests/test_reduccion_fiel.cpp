// SPDX-License-Identifier: GPL-3.0-or-later
// Un reducido es fiel a su original; lo que Ghostscript perdería se queda como estaba,
// con el motivo a la vista. Todo con el Ghostscript y el comprobador de verdad.
#include "pdf_rasgos.h"
#include "prueba_reduccion.h"

#include <QTest>

class TestReduccionFiel : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        preparar();
    }

    void cada_rasgo_perdido_deja_el_original_con_su_motivo_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("motivo");
        const auto con = [](auto campo) {
            Rasgos rasgos;
            rasgos.foto = true;
            rasgos.*campo = true;
            return crear_pdf_con_rasgos(rasgos);
        };
        // Lo que Ghostscript no conserva nunca se dice sin pasar por él.
        QTest::newRow("etiquetas") << con(&Rasgos::etiquetas) << "Ghostscript no conserva las etiquetas de accesibilidad";
        QTest::newRow("marcado") << con(&Rasgos::marcado) << "Ghostscript no conserva las etiquetas de accesibilidad";
        QTest::newRow("pdfa") << con(&Rasgos::pdfa) << "Ghostscript no conserva la identificación PDF/A";
        QTest::newRow("pdfua") << con(&Rasgos::pdfua) << "Ghostscript no conserva la identificación PDF/UA";
        QTest::newRow("capas") << con(&Rasgos::capas) << "Ghostscript no conserva las capas";
        // Lo demás se ve al comparar lo que dio Ghostscript.
        QTest::newRow("marcadores") << con(&Rasgos::marcadores) << "el resultado perdía marcadores";
        QTest::newRow("adjunto") << con(&Rasgos::adjunto) << "el resultado perdía adjuntos";
        QTest::newRow("idioma") << con(&Rasgos::idioma) << "el resultado perdía el idioma del documento";
    }

    void cada_rasgo_perdido_deja_el_original_con_su_motivo()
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
        const QByteArray reducido = leer_arbol(destino_).value("informe.pdf");
        QVERIFY(reducido.startsWith("%PDF-"));
        QVERIFY(reducido.size() < pdf.size());
    }
};

QTEST_GUILESS_MAIN(TestReduccionFiel)
#include "test_reduccion_fiel.moc"
