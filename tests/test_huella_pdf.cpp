// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "contenido_pdf.h"
#include "huella_pdf.h"
#include "nombre_dct.h"
#include "pdf_prueba.h"

#include <QTemporaryDir>
#include <QTest>

class TestHuellaPdf : public QObject {
    Q_OBJECT
private slots:
    void lee_lo_que_una_reescritura_estropearia_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("legible");
        QTest::addColumn<bool>("entero");
        QTest::addColumn<bool>("cifrado");
        QTest::addColumn<bool>("firmado");
        QTest::addColumn<bool>("formulario");
        QTest::addColumn<int>("paginas");  // de un protegido no se lee más
        const QByteArray sencillo = crear_pdf_sin_comprimir();
        QTest::newRow("sencillo") << sencillo << true << true << false << false << false << 1;
        QTest::newRow("tres páginas") << crear_pdf_de_paginas(3) << true << true << false << false << false << 3;
        // Cortado al final libqpdf lo reconstruye, pero avisa: no está entero.
        QTest::newRow("sin startxref") << sencillo.left(sencillo.indexOf("startxref")) << true << false << false << false << false << 1;
        QTest::newRow("cortado a media página") << sencillo.left(sencillo.size() * 3 / 4) << false << false << false << false << false << 0;
        QTest::newRow("dañado") << crear_pdf_danado() << false << false << false << false << false << 0;
        // Se abre sin contraseña: se lee como cualquier otro, y se sabe cómo está cifrado.
        QTest::newRow("propietario") << crear_pdf_con_contrasena_de_propietario() << true << true << false << false << false << 1;
        QTest::newRow("usuario") << crear_pdf_con_contrasena_de_usuario() << false << false << true << false << false << 0;
        QTest::newRow("formulario") << crear_pdf_con_formulario() << true << false << false << false << true << 0;
        QTest::newRow("firmado") << crear_pdf_firmado() << true << false << false << true << true << 0;
    }

    void lee_lo_que_una_reescritura_estropearia()
    {
        QFETCH(QByteArray, contenido);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("x.pdf");
        escribir_archivo(ruta, contenido);
        // Entero se mira en un resultado, que se lee sin repararlo; lo demás, en un original.
        QTEST(leer_huella_pdf(ruta, LecturaPdf::resultado).entero, "entero");
        const HuellaPdf huella = leer_huella_pdf(ruta, LecturaPdf::original);
        QTEST(huella.legible, "legible");
        QTEST(huella.cifrado, "cifrado");
        QTEST(huella.firmado, "firmado");
        QTEST(huella.formulario, "formulario");
        QTEST(static_cast<int>(huella.paginas.size()), "paginas");
        QCOMPARE(!huella.cifrado_abierto.isEmpty(), QTest::currentDataTag() == QLatin1String("propietario"));
    }

    void un_archivo_que_no_existe_no_es_legible()
    {
        const HuellaPdf huella = leer_huella_pdf("/no/existe.pdf", LecturaPdf::original);
        QVERIFY(!huella.legible);
        QVERIFY(!huella.protegido());
    }

    void el_contenido_decide_si_es_pdf_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("es_pdf");
        QTest::newRow("cabecera al principio") << QByteArray("%PDF-1.7\n") << true;
        QTest::newRow("cabecera tras basura") << QByteArray(1019, ' ') + "%PDF-" << true;
        QTest::newRow("cabecera demasiado lejos") << QByteArray(1020, ' ') + "%PDF-" << false;
        QTest::newRow("postscript") << QByteArray("%!PS-Adobe-3.0\n") << false;
        QTest::newRow("vacío") << QByteArray() << false;
        QTest::newRow("cabecera partida") << QByteArray("%PDF") << false;
    }

    void el_contenido_decide_si_es_pdf()
    {
        QFETCH(QByteArray, contenido);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("x.txt");
        escribir_archivo(ruta, contenido);
        QFETCH(bool, es_pdf);
        QCOMPARE(es_contenido_pdf(ruta), std::optional<bool>(es_pdf));
    }

    // El nombre /DCT se busca en todo el archivo, que se lee a trozos de 64 KB: también
    // partido entre dos de ellos o pasado el primero. Sin él, el paso sin pérdida no se arranca.
    void el_nombre_dct_se_halla_en_cualquier_parte_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("nombra");
        const auto en = [](qsizetype posicion) { return QByteArray(posicion, ' ') + "/DCTDecode" + QByteArray(100, ' '); };
        QTest::newRow("al principio") << en(0) << true;
        QTest::newRow("partido entre el primer trozo y el segundo") << en(64 * 1024 - 2) << true;
        QTest::newRow("en el cuarto trozo") << en(3 * 64 * 1024 + 100) << true;
        QTest::newRow("al final de un trozo justo") << QByteArray(64 * 1024 - 4, ' ') + "/DCT" << true;
        QTest::newRow("sin el nombre") << QByteArray(200 * 1024, ' ') + "/DC T /FlateDecode" << false;
        QTest::newRow("vacío") << QByteArray() << false;
    }

    void el_nombre_dct_se_halla_en_cualquier_parte()
    {
        QFETCH(QByteArray, contenido);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("resultado.pdf");
        escribir_archivo(ruta, contenido);
        QTEST(nombra_dct(ruta), "nombra");
    }

    // Lo que no se puede leer se da por nombrado: el paso sin pérdida lo dirá.
    void un_archivo_que_no_se_lee_nombra_dct()
    {
        QTemporaryDir carpeta;
        QVERIFY(nombra_dct(carpeta.filePath("no_existe.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestHuellaPdf)
#include "test_huella_pdf.moc"
