// SPDX-License-Identifier: GPL-3.0-or-later
// Cada imagen que dibuja el original sigue dibujada en el resultado, con lo que cubre.
#include "arbol_prueba.h"
#include "comprobador_prueba.h"
#include "pdf_imagenes.h"
#include "pdf_prueba.h"
#include "perfil_prueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Draws the image as a 300 × 300 pt square with its corner at (100, 100). The unit square of an
// image XObject takes the size given by the cm matrix.
const QByteArray foto_grande = "q 300 0 0 300 100 100 cm /Foto Do Q\n";

// Quién escribe el resultado de una fila: ya escrito, el reductor o Ghostscript.
enum class Reduccion { escrito, reductor, ghostscript };
}
// Registers the enum with Qt's metatype system. QTest::addColumn<Reduccion> and QFETCH cannot
// carry the type without this registration.
Q_DECLARE_METATYPE(Reduccion)

class TestImagenesDibujadas : public QObject {
    Q_OBJECT
private slots:
    // Sin resultado, el del reductor de imágenes.
    void comparar_cuenta_las_imagenes_data()
    {
        // An empty resultado makes comparar_cuenta_las_imagenes produce the result by running the
        // reductor on the original. Any other value is written out as the result as it stands.
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<QByteArray>("resultado");
        QTest::addColumn<QString>("veredicto");
        // Una imagen blanca sobre el papel blanco: quitarla o achicarla no se ve.
        const auto blanca = [](const std::string& escala) {
            // Builds a letter-sized page with one inline 2 × 2 gray image made of four 0xFF bytes,
            // which is white. The escala string supplies the first four numbers of the cm matrix,
            // and the translation stays at 100 100.
            return crear_pdf_de_una_pagina("0 0 612 792", "q " + escala + " 100 100 cm BI /W 2 /H 2 /CS /G /BPC 8 ID "
                                                                + std::string(4, '\xff') + " EI Q\n");
        };
        // The comparator's first output line is the verdict, a tab, then the reason. Every row
        // that loses an image expects this same line for page 1.
        const QString perdida = QStringLiteral("infiel\tla página 1 perdía una imagen");
        QTest::newRow("una imagen quitada")
            << blanca("300 0 0 300") << crear_pdf_de_una_pagina("0 0 612 792", "") << perdida;
        // A 100-pt side is a third of the 300-pt side, so the drawn area drops to a ninth. The
        // page still looks white, so only the image count and size reveal the change.
        QTest::newRow("la misma en un tercio de su sitio") << blanca("300 0 0 300") << blanca("100 0 0 100") << perdida;
        // The boolean argument is the only difference between the two sides. The row name says the
        // result's form lacks the inline image.
        QTest::newRow("una en línea de un formulario, quitada")
            << crear_pdf_con_imagen_en_linea_en_formulario(true) << crear_pdf_con_imagen_en_linea_en_formulario(false)
            << perdida;
        // The matrix turns the image a quarter turn, but each axis still spans 300 pt. The drawn
        // size is unchanged, so the verdict stays fiel.
        QTest::newRow("la misma girada y en su sitio") << blanca("300 0 0 300") << blanca("0 300 -300 0") << QStringLiteral("fiel");
        // Both sides carry the same unreadable JPEG. The verdict therefore blames the original's
        // damage instead of reporting a lost image.
        QTest::newRow("el JPEG del original no se puede leer")
            << crear_pdf_con_imagen(VarianteImagen::jpeg_dos_inicios) << crear_pdf_con_imagen(VarianteImagen::jpeg_dos_inicios)
            << QStringLiteral("infiel\tuna imagen del original está dañada");
        // The result reaches /Foto through the form /Marco. The outer scale of 3 times the form's
        // 100 gives 300 pt, the same size as foto_grande.
        QTest::newRow("la misma a través de un formulario")
            << crear_pdf_con_foto_dibujada(foto_grande, 300, 300)
            << crear_pdf_con_foto_dibujada("q 3 0 0 3 100 100 cm /Marco Do Q\n", 300, 300, "100 0 0 100 0 0")
            << QStringLiteral("fiel");
        // La escala no finita deja sin contar las imágenes: queda lo que se ve.
        QTest::newRow("tras una escala no finita") << crear_pdf_hostil(PdfHostil::escala_no_finita)
                                                   << crear_pdf_hostil(PdfHostil::escala_no_finita)
                                                   << QStringLiteral("fiel");
        // An empty resultado tells the test slot to run the reductor on the original.
        QTest::newRow("reducida por el reductor") << crear_pdf_con_imagen(VarianteImagen::reducible) << QByteArray()
                                                  << QStringLiteral("fiel");
    }

    // La resolución de cada imagen donde se dibuja más grande, medida por el comprobador
    // en el contenido de cada lado.
    void comparar_mide_la_resolucion_data()
    {
        // reduccion selects who writes the result file. resultado is only read for
        // Reduccion::escrito.
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<Reduccion>("reduccion");
        QTest::addColumn<QByteArray>("resultado");
        QTest::addColumn<QString>("veredicto");
        const QString fiel = QStringLiteral("fiel");
        const auto baja = [](int pagina) {
            // %1 takes the page where the image loses resolution. With several pages, that is the
            // page where the image is drawn largest.
            return QStringLiteral("infiel\tla página %1 bajaba una imagen de resolución").arg(pagina);
        };
        // Lisa: el aspecto no cambia con los píxeles, solo la resolución lo dice.
        const auto lisa = [](const QList<QByteArray>& contenidos, int lado) {
            // Builds one page per entry in contenidos, all sharing one lado × lado flat image. The
            // image's look does not depend on its pixel count.
            return crear_pdf_con_imagen_en_paginas(contenidos, lado, lado, ImagenDePrueba::lisa);
        };
        // Page 1 is empty, and page 2 draws /Marco at 100 pt and at 50 pt. Going from 300 to 30 px
        // cuts the resolution tenfold at the larger use, so the verdict names page 2.
        const QList<QByteArray> dos_escalas{"", "q 100 0 0 100 72 72 cm /Marco Do Q q 50 0 0 50 300 300 cm /Marco Do Q\n"};
        QTest::newRow("a la décima, por un formulario a dos escalas")
            << lisa(dos_escalas, 300) << Reduccion::escrito << lisa(dos_escalas, 30) << baja(2);
        // A 600 ppp en la página 1 y a 150 en la 2: reducida para la 1, es la 2 la que baja.
        const QList<QByteArray> pequena_y_grande{"q 72 0 0 72 72 72 cm /Foto Do Q\n", "q 288 0 0 288 72 72 cm /Foto Do Q\n"};
        // 72 pt is 1 inch and 288 pt is 4 inches. 600 px gives 600 ppi on page 1 and 150 ppi on
        // page 2. At 150 px, page 2 falls to 37.5 ppi.
        QTest::newRow("reducida para su uso pequeño")
            << lisa(pequena_y_grande, 600) << Reduccion::escrito << lisa(pequena_y_grande, 150) << baja(2);
        // Una imagen en línea blanca de 20 × 20 a 150 ppp, que pasa a 2 × 2.
        const auto en_linea = [](int lado) {
            // 9.6 pt is 2/15 of an inch. A 20-px side therefore gives 150 ppi, and a 2-px side
            // gives 15 ppi.
            return crear_pdf_de_una_pagina("0 0 612 792", "q 9.6 0 0 9.6 100 100 cm BI /W " + std::to_string(lado) + " /H "
                                                              + std::to_string(lado) + " /CS /G /BPC 8 ID "
                                                              + std::string(static_cast<size_t>(lado * lado), '\xff') + " EI Q\n");
        };
        // The verdict names page 1 because the document has only one page.
        QTest::newRow("en línea, a la décima") << en_linea(20) << Reduccion::escrito << en_linea(2) << baja(1);
        QTest::newRow("el reductor, a 150 ppp donde más grande se dibuja")
            << crear_pdf_con_imagen_en_paginas({"q 100 0 0 100 72 72 cm /Marco Do Q q 200 0 0 200 300 300 cm /Marco Do Q\n"},
                                               1200, 1200, ImagenDePrueba::foto_color)
            << Reduccion::reductor << QByteArray() << fiel;
        // 288 × 360 pt is 4 × 5 inches. 1200 × 1500 px is therefore 300 ppi on both axes.
        QTest::newRow("Ghostscript, un escaneo a 300 ppp")
            << crear_pdf_con_imagen_en_paginas({"q 288 0 0 360 72 72 cm /Foto Do Q\n"}, 1200, 1500, ImagenDePrueba::foto_gris)
            << Reduccion::ghostscript << QByteArray() << fiel;
        // 300 px over 4 inches is already 75 ppi, below 150 ppi. The verdict stays fiel.
        QTest::newRow("Ghostscript, una foto ya a 75 ppp")
            << crear_pdf_con_imagen_en_paginas({"q 288 0 0 288 72 72 cm /Foto Do Q\n"}, 300, 300, ImagenDePrueba::foto_color)
            << Reduccion::ghostscript << QByteArray() << fiel;
        // A 1,9 veces 150 ppp Ghostscript divide por 2: deja 142,5 ppp.
        QTest::newRow("Ghostscript, una foto a 285 ppp")
            << crear_pdf_con_imagen_en_paginas({"q 101.0526 0 0 101.0526 72 72 cm /Foto Do Q\n"}, 400, 400, ImagenDePrueba::foto_color)
            << Reduccion::ghostscript << QByteArray() << fiel;
        // De 0,6 pt a 150 ppp son 1,25 píxeles: Ghostscript deja 1, a 120 ppp.
        QTest::newRow("Ghostscript, 4 × 4 píxeles en 0,6 pt")
            << crear_pdf_con_imagen_en_paginas({"q 0.6 0 0 0.6 300 300 cm /Foto Do Q\n"}, 4, 4, ImagenDePrueba::foto_color)
            << Reduccion::ghostscript << QByteArray() << fiel;
        // Una raya de 3 píxeles de alto a 302 ppp: a 150 serían 1,49 y el reductor deja 1.
        QTest::newRow("una raya que el reductor deja en 1 píxel de alto")
            << crear_pdf_con_imagen_en_paginas({"q 300 0 0 0.715 72 400 cm /Foto Do Q\n"}, 4000, 3, ImagenDePrueba::foto_color)
            << Reduccion::reductor << QByteArray() << fiel;
    }

    void comparar_mide_la_resolucion()
    {
        QFETCH(QByteArray, origen);
        QFETCH(Reduccion, reduccion);
        QFETCH(QByteArray, resultado);
        QTemporaryDir carpeta;
        // Without a valid temporary directory, the file paths point nowhere, and every later step
        // would fail for that reason alone.
        QVERIFY(carpeta.isValid());
        const QString ruta_origen = carpeta.filePath("origen.pdf");
        const QString ruta_resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(ruta_origen, origen);
        switch (reduccion) {
        case Reduccion::escrito:
            escribir_archivo(ruta_resultado, resultado);
            break;
        case Reduccion::reductor:
            // The reductor must exit with 0 before the comparison runs. Otherwise the verdict
            // would describe a missing or partial result.
            QCOMPARE(ejecutar_programa(obtener_perfil_prueba().ruta_reductor,
                                       {QDir::toNativeSeparators(ruta_origen), QDir::toNativeSeparators(ruta_resultado)})
                         .codigo,
                     0);
            break;
        case Reduccion::ghostscript: {
            // An empty string means Ghostscript succeeded. Any other value is the failure text,
            // shown in the QVERIFY2 message.
            const QString fallo = reducir_con_ghostscript(ruta_origen, ruta_resultado);
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
            break;
        }
        }
        // The comparator exits with 0 even when its verdict is infiel. The verdict travels in the
        // first output line, not in the exit code.
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), ruta_origen, ruta_resultado});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }

    void comparar_cuenta_las_imagenes()
    {
        QFETCH(QByteArray, origen);
        QFETCH(QByteArray, resultado);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString ruta_origen = carpeta.filePath("origen.pdf");
        const QString ruta_resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(ruta_origen, origen);
        // The same empty-means-reduce rule as the data rows of comparar_cuenta_las_imagenes.
        if (resultado.isEmpty()) {
            const SalidaPrograma reducido = ejecutar_programa(
                obtener_perfil_prueba().ruta_reductor,
                {QDir::toNativeSeparators(ruta_origen), QDir::toNativeSeparators(ruta_resultado)});
            QCOMPARE(reducido.codigo, 0);
        } else {
            escribir_archivo(ruta_resultado, resultado);
        }
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), ruta_origen, ruta_resultado});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }
};

QTEST_GUILESS_MAIN(TestImagenesDibujadas)
#include "test_imagenes_dibujadas.moc"
