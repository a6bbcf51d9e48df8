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
const QByteArray foto_grande = "q 300 0 0 300 100 100 cm /Foto Do Q\n";
}

class TestImagenesDibujadas : public QObject {
    Q_OBJECT
private slots:
    // Sin resultado, el del reductor de imágenes.
    void comparar_cuenta_las_imagenes_data()
    {
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<QByteArray>("resultado");
        QTest::addColumn<QString>("veredicto");
        // Una imagen blanca sobre el papel blanco: quitarla o achicarla no se ve.
        const auto blanca = [](const std::string& escala) {
            return crear_pdf_de_una_pagina("0 0 612 792", "q " + escala + " 100 100 cm BI /W 2 /H 2 /CS /G /BPC 8 ID "
                                                                + std::string(4, '\xff') + " EI Q\n");
        };
        const QString perdida = QStringLiteral("infiel\tla página 1 perdía una imagen");
        QTest::newRow("una imagen quitada")
            << blanca("300 0 0 300") << crear_pdf_de_una_pagina("0 0 612 792", "") << perdida;
        QTest::newRow("la misma en un tercio de su sitio") << blanca("300 0 0 300") << blanca("100 0 0 100") << perdida;
        QTest::newRow("la misma girada y en su sitio") << blanca("300 0 0 300") << blanca("0 300 -300 0") << QStringLiteral("fiel");
        QTest::newRow("el JPEG del original no se puede leer")
            << crear_pdf_con_imagen(VarianteImagen::jpeg_dos_inicios) << crear_pdf_con_imagen(VarianteImagen::jpeg_dos_inicios)
            << QStringLiteral("infiel\tuna imagen del original está dañada");
        QTest::newRow("la misma a través de un formulario")
            << crear_pdf_con_foto_dibujada(foto_grande, 300, 300)
            << crear_pdf_con_foto_dibujada("q 3 0 0 3 100 100 cm /Marco Do Q\n", 300, 300, "100 0 0 100 0 0")
            << QStringLiteral("fiel");
        // La escala no finita deja sin contar las imágenes: queda lo que se ve.
        QTest::newRow("tras una escala no finita") << crear_pdf_hostil(PdfHostil::escala_no_finita)
                                                   << crear_pdf_hostil(PdfHostil::escala_no_finita)
                                                   << QStringLiteral("fiel");
        QTest::newRow("reducida por el reductor") << crear_pdf_con_imagen(VarianteImagen::reducible) << QByteArray()
                                                  << QStringLiteral("fiel");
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
