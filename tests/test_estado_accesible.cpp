// SPDX-License-Identifier: GPL-3.0-or-later
#include "etiqueta_recortada.h"
#include "ventana_prueba.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// La línea de estado como la oye quien usa un lector de pantalla: por AT-SPI, desde
// otro proceso, con la ventana de verdad en un servidor X (ver tests/CMakeLists.txt).
class TestEstadoAccesible : public QObject {
    Q_OBJECT
private slots:
    // Every test here depends on the xcb platform, because the reader reaches the real window
    // through AT-SPI only under an X server. Any other platform fails here, before a window is
    // ever shown.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    // Each row gives a status text and whether the label must draw it shortened. The long path
    // does not fit the window, so it is cut. "¡Listo!" fits, so its drawn text equals the full
    // text.
    void se_oye_entera_aunque_se_vea_recortada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("recortada");
        QTest::newRow("ruta larga")
            << "Reduciendo archivo: /home/ana/Documentos/Expedientes 2024/Registro de entrada/Solicitudes de vecinos/"
               "Marzo/2024-03-15 Solicitud de licencia de obra menor.pdf."
            << true;
        QTest::newRow("listo") << QString::fromUtf8("¡Listo!") << false;
    }

    void se_oye_entera_aunque_se_vea_recortada()
    {
        QFETCH(QString, texto);
        QFETCH(bool, recortada);
        VentanaPrueba prueba;
        prueba.ventana.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prueba.ventana.root));
        prueba.flujo->establecer_estado_label(texto);
        const QString dibujado = prueba.ventana.widget_label_estado->texto_dibujado();
        // The label counts as cut exactly when the painted text differs from the full text. A cut
        // row must still show the end of the path, with the file name, so the trimming falls at
        // the front.
        QCOMPARE(dibujado != texto, recortada);
        if (recortada)
            QVERIFY2(dibujado.endsWith("Solicitud de licencia de obra menor.pdf."), qPrintable(dibujado));

        // The accessible name must carry the whole text. When the label is cut, the shortened
        // drawing must never be what the screen reader hears.
        const QStringList nombres = leer_nombres_accesibles();
        QVERIFY2(nombres.contains(texto), qPrintable(nombres.join(" | ")));
        if (recortada)
            QVERIFY(!nombres.contains(dibujado));
    }

private:
    // El lector corre aparte y pregunta a este proceso, que atiende mientras espera.
    static QStringList leer_nombres_accesibles()
    {
        QProcess lector;
        QSignalSpy terminado(&lector, &QProcess::finished);
        // The reader gets this process's pid so it knows which application to query. While the spy
        // waits, the event loop keeps running, so this process can answer its questions.
        lector.start(QStringLiteral(QUELMAR_LECTOR_ACCESIBLE), {QString::number(QCoreApplication::applicationPid())});
        // A timeout after 60 s, a crash or a nonzero exit code yields a single entry carrying the
        // reader's stderr. The QVERIFY2 above then prints it as the failure reason.
        if (!terminado.wait(60000) || lector.exitStatus() != QProcess::NormalExit || lector.exitCode() != 0)
            return {QStringLiteral("<el lector falló: ") + QString::fromUtf8(lector.readAllStandardError()) + '>'};
        // The reader prints one accessible name per line.
        return QString::fromUtf8(lector.readAllStandardOutput()).split('\n');
    }
};

// QTEST_MAIN rather than the GUI-less variant, since the test needs a real window shown on screen.
QTEST_MAIN(TestEstadoAccesible)
#include "test_estado_accesible.moc"
