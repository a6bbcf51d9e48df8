// SPDX-License-Identifier: GPL-3.0-or-later
// Corre con QT_SCALE_FACTOR=2: las imágenes salen de su versión "@2x".
#include "imagenes.h"
#include "ventana_principal.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestImagenesHidpi : public QObject {
    Q_OBJECT
private slots:
    // One image is loaded from the working folder and one from Qt resources (the ":" prefix).
    // tamano is the logical size requested.
    void a_densidad_dos_se_usa_la_version_doble_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("logotipo de la carpeta de trabajo") << "images/xeb.png" << QSize(100, 100);
        QTest::newRow("incluida en el programa") << ":/images/ormika.png" << QSize(208, 50);
    }

    void a_densidad_dos_se_usa_la_version_doble()
    {
        QFETCH(QString, ruta);
        QFETCH(QSize, tamano);
        // Confirms that QT_SCALE_FACTOR=2 took effect. Without it, the @2x checks below would
        // prove nothing.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QPixmap imagen = cargar_imagen(ruta, tamano);
        QCOMPARE(imagen.devicePixelRatio(), 2.0);
        // At ratio 2, a 100 × 100 logical request holds 200 × 200 pixels. deviceIndependentSize
        // gives back the 100 × 100.
        QCOMPARE(imagen.size(), tamano * 2);
        QCOMPARE(imagen.deviceIndependentSize().toSize(), tamano);
    }

    // Button icons keep a 16 × 16 logical size at ratio 2, while the logo label still carries a
    // ratio-2 pixmap.
    void los_iconos_de_los_botones_conservan_su_tamano()
    {
        VentanaPrincipal ventana;
        QCOMPARE(ventana.widget_button_seleccionar->iconSize(), QSize(16, 16));
        QCOMPARE(ventana.widget_button_volver->iconSize(), QSize(16, 16));
        QCOMPARE(ventana.widget_label_xeb->pixmap().devicePixelRatio(), 2.0);
    }
};

// QTEST_MAIN is used instead of the GUI-less variant because the test builds widgets.
QTEST_MAIN(TestImagenesHidpi)
#include "test_imagenes_hidpi.moc"
