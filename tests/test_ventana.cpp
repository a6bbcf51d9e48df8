// SPDX-License-Identifier: GPL-3.0-or-later
#include "aplicacion.h"
#include "carpeta_trabajo.h"
#include "etiqueta_recortada.h"
#include "imagenes.h"
#include "posicion_ventana.h"
#include "puertas_escritorio.h"
#include "ventana_prueba.h"

#include <QDir>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <functional>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
// Muestra un mensaje por las puertas de verdad; en cuanto la caja está abierta la
// pasa a mirar y la cierra con Aceptar.
void mirar_caja(QMessageBox::Icon icono, const QString& mensaje, const QString& detalle,
                const std::function<void(QMessageBox*)>& mirar)
{
    // Applies the same application setup as the real program to the running QApplication. The cast
    // relies on the QApplication that QTEST_MAIN creates; under a core-only main it would
    // dereference null.
    preparar_aplicacion(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QWidget ventana;
    const PuertasEscritorio puertas = crear_puertas_escritorio(&ventana);
    // mostrar_mensaje blocks inside the box's modal loop until the box closes. The 10 ms timer
    // keeps firing inside that loop and is the only way to reach the box.
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja)
            return;
        // The timer stops as soon as the box appears, so mirar runs once. Clicking Ok ends the
        // modal loop and lets mostrar_mensaje return.
        buscar.stop();
        mirar(caja);
        caja->button(QMessageBox::Ok)->click();
    });
    buscar.start(10);
    puertas.mostrar_mensaje(icono, mensaje, detalle);
}

// Lo que cargar_imagen escribe cuando no encuentra una imagen, delante de su ruta.
const QString aviso_imagen_perdida = QStringLiteral("No se pudo cargar la imagen ");

// Lo que este proceso escribe en su salida de errores mientras se hace algo.
QByteArray capturar_salida_de_errores(const std::function<void()>& hacer)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("errores.txt");
    // The output goes to a file on disk because stderr is redirected at the descriptor level. Text
    // written to descriptor 2 by any route is then captured, not only writes through Qt.
    std::FILE* archivo = std::fopen(QFile::encodeName(ruta).constData(), "wb");
    if (!archivo)
        return "<no se pudo abrir " + ruta.toUtf8() + ">";
    // Flushing first keeps text already buffered for stderr out of the captured file. The second
    // flush pushes what hacer wrote before the descriptor is restored.
    std::fflush(stderr);
    const int previa = dup(fileno(stderr));
    dup2(fileno(archivo), fileno(stderr));
    hacer();
    std::fflush(stderr);
    dup2(previa, fileno(stderr));
    close(previa);
    std::fclose(archivo);
    QFile leido(ruta);
    // The file is read before the temporary folder is removed on return.
    return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray("<no se pudo leer>");
}

// Some labels hold rich text, such as a coloured title or a link. Rendering the HTML and taking
// the plain text lets the comparison ignore the markup.
QString texto_plano(const QLabel* caja)
{
    QTextDocument documento;
    documento.setHtml(caja->text());
    return documento.toPlainText();
}
}

class TestVentana : public QObject {
    Q_OBJECT
private slots:
    void coloca_la_ventana_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("posicion");
        // The screen size is compared with the fixed 960×540 window, and the centring offset is
        // scaled by the factor with the fraction dropped. For example, (800−960)/2 = −80 becomes
        // −100 at 1.25, and (600−540)/2 = 30 × 1.25 = 37.5 becomes 37.
        QTest::newRow("pantalla justa") << 960 << 540 << 1.5 << QPoint(0, 0);
        QTest::newRow("800x600 factor 1") << 800 << 600 << 1.0 << QPoint(-80, 30);
        QTest::newRow("800x600 factor 1,25") << 800 << 600 << 1.25 << QPoint(-100, 37);
    }

    void coloca_la_ventana()
    {
        QFETCH(int, ancho);
        QFETCH(int, alto);
        QFETCH(double, factor);
        QFETCH(QPoint, posicion);
        QCOMPARE(calcular_posicion_ventana(ancho, alto, 960, 540, factor), posicion);
    }

    void arranca_en_la_primera_pagina()
    {
        VentanaPrueba prueba;
        const VentanaPrincipal& v = prueba.ventana;
        QCOMPARE(v.root.windowTitle(), QStringLiteral("Quelmar"));
        // Both stacks hold three pages, named through their "pagina" property in the order Tab 1,
        // Tab 2, Tab 3.
        for (const QStackedWidget* pila : {v.widget_tabview_izquierda, v.widget_tabview_derecha}) {
            QCOMPARE(pila->count(), 3);
            QStringList nombres;
            for (int n = 0; n < pila->count(); ++n)
                nombres.append(pila->widget(n)->property("pagina").toString());
            QCOMPARE(nombres, (QStringList{"Tab 1", "Tab 2", "Tab 3"}));
        }
        QCOMPARE(prueba.pagina_izquierda(), Pagina::tab_1);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_1);
        QCOMPARE(prueba.progreso(), 0);
        QVERIFY(prueba.estado().isEmpty());
        QVERIFY(v.widget_entry_directorio->text().isEmpty());
    }

    void tamano_fijo_columnas_y_sin_selector()
    {
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        // Textos largos no deben mover la proporción ni agrandar la ventana.
        v.widget_entry_directorio->setText(QString(300, 'x'));
        v.widget_label_estado->setText(QString(300, 'y'));
        v.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.root));

        QCOMPARE(v.root.size(), QSize(960, 540));
        QCOMPARE(v.root.minimumSize(), QSize(960, 540));
        QCOMPARE(v.root.maximumSize(), QSize(960, 540));

        const int ancho = v.widget_frame_grid->width();
        // The grid takes the window width minus 200 and 50, which is 710 at 960.
        QCOMPARE(ancho, 960 - 200 - 50);
        const int izquierda = v.widget_frame_izquierda->width();
        // The 25 added back is the space between the two columns, so both columns plus that gap
        // fill the grid.
        const int derecha = v.widget_frame_derecha->width() + 25;
        QCOMPARE(izquierda + derecha, ancho);
        // The left column must be 3/7 of the grid within one pixel. |7·i − 3·a| ≤ 7 is the same as
        // |i − 3a/7| ≤ 1. For a = 710, 3a/7 ≈ 304.3, so 304 passes.
        QVERIFY2(qAbs(izquierda * 7 - ancho * 3) <= 7, qPrintable(QString::number(izquierda)));

        // No tab bar exists anywhere. Pages change only from code.
        QVERIFY(v.root.findChildren<QTabBar*>().isEmpty());
        for (const QStackedWidget* pila : {v.widget_tabview_izquierda, v.widget_tabview_derecha}) {
            int visibles = 0;
            for (int n = 0; n < pila->count(); ++n)
                visibles += pila->widget(n)->isVisible() ? 1 : 0;
            // Only the current page of each stack is visible, and it fills the whole stack.
            QCOMPARE(visibles, 1);
            QCOMPARE(pila->currentWidget()->geometry(), pila->rect());
        }
        // Acepta carpetas todo el panel derecho, con la zona que invita a soltar dentro;
        // la ventana entera no.
        QVERIFY(v.widget_frame_derecha->acceptDrops());
        QVERIFY(!v.root.acceptDrops());
    }

    void muestra_los_textos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::newRow("titulo") << "widget_textbox_titulo" << "REDUCIR TAMAÑO\nARCHIVOS PDF";
        QTest::newRow("saludo") << "widget_textbox_saludo"
                                << "Bienvenido al sistema de reducción de archivos ORMIKA. Seleccione o arrastre la carpeta que desea reducir.";
        QTest::newRow("tiempo") << "widget_textbox_tiempo" << "El proceso podría tardar unos minutos...";
        QTest::newRow("reinicio") << "widget_textbox_reinicio"
                                  << "¡Felicidades! Sus archivos fueron reducidos. Si desea seguir reduciendo, presione el botón de abajo.";
        QTest::newRow("soltar") << "widget_textbox_soltar" << "Subir o soltar carpeta aquí";
        QTest::newRow("fin") << "widget_textbox_fin" << "Proceso finalizado\nTu carpeta quedó aquí";
    }

    void muestra_los_textos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        VentanaPrueba prueba;
        const auto* caja = prueba.ventana.root.findChild<QLabel*>(nombre);
        QVERIFY(caja);
        // Line breaks in the title and in the final message survive the HTML-to-plain-text
        // conversion as "\n".
        QCOMPARE(texto_plano(caja), texto);
    }

    void botones_etiquetas_y_vinculo()
    {
        VentanaPrueba prueba;
        const VentanaPrincipal& v = prueba.ventana;
        QCOMPARE(v.widget_button_seleccionar->text(), QStringLiteral("Seleccionar carpeta"));
        QCOMPARE(v.widget_button_volver->text(), QStringLiteral("Volver a empezar"));
        QCOMPARE(v.widget_button_cancelar->text(), QStringLiteral("Cancelar"));
        QCOMPARE(v.widget_button_reducir->text(), QStringLiteral("Reducir"));
        QCOMPARE(v.widget_label_directorio->text(), QStringLiteral("Directorio seleccionado:"));
        QCOMPARE(v.widget_label_noru->text(), QStringLiteral("Desarrollado en NORU v1.0"));
        // The final message carries a link whose target is "vinculo". The drop label carries none.
        // The title uses the accent colour exactly once.
        QVERIFY(v.widget_textbox_fin->text().contains("<a href=\"vinculo\""));
        QVERIFY(!v.widget_textbox_soltar->text().contains("<a "));
        QCOMPARE(v.widget_textbox_titulo->text().count("#F2567A"), 1);
    }

    void fuentes_con_sustituto()
    {
        VentanaPrueba prueba;
        const VentanaPrincipal& v = prueba.ventana;
        QCOMPARE(v.fuente_elegida.family(), QStringLiteral("Calibri"));
        QCOMPARE(v.fuente_elegida.pointSize(), 12);
        // El título usa la familia que de verdad se muestra, en negrita de 20.
        const QFont titulo = v.widget_textbox_titulo->font();
        QCOMPARE(titulo.family(), v.fuente_elegida_familia);
        QCOMPARE(QFontInfo(v.widget_label_noru->font()).family(), v.fuente_elegida_familia);
        QCOMPARE(titulo.pointSize(), 20);
        QVERIFY(titulo.bold());
    }

    void carga_las_seis_imagenes()
    {
        VentanaPrueba prueba;
        const VentanaPrincipal& v = prueba.ventana;
        const QList<QPair<const QPixmap*, QSize>> imagenes{
            {&v.image_xeb, {100, 100}}, {&v.image_seleccionar, {16, 16}}, {&v.image_volver, {16, 16}},
            {&v.image_agregar, {60, 60}}, {&v.image_fin, {60, 60}}, {&v.image_ormika, {208, 50}}};
        // Each of the six images must have loaded and have exactly its listed size.
        for (const auto& [imagen, tamano] : imagenes) {
            QVERIFY(!imagen->isNull());
            QCOMPARE(imagen->size(), tamano);
        }
        // The ORMIKA label shows its pixmap at the same 208×50 size.
        QCOMPARE(v.widget_label_ormika->pixmap().size(), QSize(208, 50));
    }

    void la_caja_de_error_es_modal_sin_titulo_y_en_espanol()
    {
        QString titulo, texto, boton;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        int botones = 0;
        mirar_caja(QMessageBox::Critical, "Elija una carpeta.", QString(), [&](QMessageBox* caja) {
            titulo = caja->windowTitle();
            texto = caja->text();
            icono = caja->icon();
            // Only the Ok button may be present.
            botones = caja->buttons().size();
            boton = caja->button(QMessageBox::Ok)->text();
        });
        // Sin título propio: el sistema le pone el nombre del programa, no "quelmar".
        QVERIFY(titulo.isEmpty());
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Quelmar"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("quelmar"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(texto, QStringLiteral("Elija una carpeta."));
        QCOMPARE(icono, QMessageBox::Critical);
        QCOMPARE(botones, 1);
        // "&" marks the keyboard mnemonic and is stripped before comparing. "Aceptar" shows that
        // Qt's own buttons are translated into Spanish.
        QCOMPARE(boton.remove('&'), QStringLiteral("Aceptar"));
    }

    void el_detalle_de_la_caja_se_puede_copiar()
    {
        QString detalle;
        QStringList botones;
        // Passing detail text makes QMessageBox add its own button for showing the details, which
        // the slot then looks for by its Spanish text.
        mirar_caja(QMessageBox::Warning, "Resumen", "/a/1\n/a/2", [&](QMessageBox* caja) {
            detalle = caja->detailedText();
            for (const QAbstractButton* boton : caja->buttons())
                botones.append(boton->text().remove('&'));
        });
        QCOMPARE(detalle, QStringLiteral("/a/1\n/a/2"));
        // El botón de Qt que enseña el detalle, con el texto de la traducción española de Qt.
        QVERIFY2(botones.contains(QStringLiteral("Mostrar los detalles...")), qPrintable(botones.join(", ")));
    }

    void las_imagenes_y_la_entrada_tienen_nombre_accesible()
    {
        VentanaPrueba prueba;
        const VentanaPrincipal& v = prueba.ventana;
        const QList<QPair<QWidget*, QString>> nombres{
            {v.widget_label_xeb, "Logotipo de Quelmar"},
            {v.widget_label_soltar, "Carpeta para soltar"},
            {v.widget_label_fin, "Proceso finalizado"},
            {v.widget_label_ormika, "Logotipo de ORMIKA"},
            {v.widget_entry_directorio, "Directorio seleccionado"},
        };
        for (const auto& [widget, nombre] : nombres) {
            // queryAccessibleInterface can return null for a widget without an accessible
            // interface, so it is checked before use.
            QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(interfaz);
            QCOMPARE(interfaz->text(QAccessible::Name), nombre);
        }
    }

    // Un lector de pantalla lee de la línea de estado lo que dice en cada momento.
    void la_linea_de_estado_se_lee_como_se_ve()
    {
        VentanaPrueba prueba;
        QAccessibleInterface* interfaz = QAccessible::queryAccessibleInterface(prueba.ventana.widget_label_estado);
        QVERIFY(interfaz);
        // The same label is given two states in turn. The accessible name must follow each change,
        // not keep the first value.
        for (const QString texto : {"Reduciendo archivo: /a/b.pdf.", "¡Listo!"}) {
            prueba.flujo->establecer_estado_label(texto);
            QCOMPARE(interfaz->text(QAccessible::Name), texto);
        }
    }

    void la_linea_de_estado_recorta_por_el_medio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("recortada");
        QTest::addColumn<QString>("a_la_vista");  // lo que queda visto al final
        // The path is much wider than the status line, so it must be shortened. The front
        // "Reduciendo archivo: /home/" and the file name at the end both stay visible.
        const QString larga =
            "Reduciendo archivo: /home/ana/Documentos/Expedientes 2024/Registro de entrada/Solicitudes de vecinos/"
            "Marzo/2024-03-15 Solicitud de licencia de obra menor.pdf.";
        QTest::newRow("ruta larga") << larga << true << "Solicitud de licencia de obra menor.pdf.";
        QTest::newRow("ruta corta") << "Reduciendo archivo: /datos/a.pdf." << false << "/datos/a.pdf.";
        QTest::newRow("listo") << QString::fromUtf8("¡Listo!") << false << QString::fromUtf8("¡Listo!");
        // Una ruta es texto llano aunque parezca HTML.
        QTest::newRow("como HTML") << "Reduciendo archivo: /datos/<b>x</b>.pdf." << false << "<b>x</b>.pdf.";
    }

    void la_linea_de_estado_recorta_por_el_medio()
    {
        QFETCH(QString, texto);
        QFETCH(bool, recortada);
        QFETCH(QString, a_la_vista);
        VentanaPrueba prueba;
        prueba.ventana.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prueba.ventana.root));
        EtiquetaRecortada* linea = prueba.ventana.widget_label_estado;
        const QImage vacia = linea->grab().toImage();
        prueba.flujo->establecer_estado_label(texto);

        const QString dibujado = linea->texto_dibujado();
        QVERIFY2(dibujado.endsWith(a_la_vista), qPrintable(dibujado));
        // Whatever is drawn must fit the label's contents width at the label's own font.
        QVERIFY(linea->fontMetrics().horizontalAdvance(dibujado) <= linea->contentsRect().width());
        if (recortada) {
            QVERIFY2(dibujado.startsWith("Reduciendo archivo: /home/"), qPrintable(dibujado));
            // Exactly one ellipsis character (U+2026) marks the single cut in the middle.
            QCOMPARE(dibujado.count(QChar(0x2026)), 1);
            QVERIFY(dibujado.size() < texto.size());
        } else {
            QCOMPARE(dibujado, texto);
        }
        // Se pinta lo recortado: con el texto entero se ve igual que con el que ya cabe.
        const QImage vista = linea->grab().toImage();
        QVERIFY(vista != vacia);
        // El texto, lo que lee un lector de pantalla y el globo de ayuda siguen enteros.
        QCOMPARE(prueba.estado(), texto);
        QCOMPARE(QAccessible::queryAccessibleInterface(linea)->text(QAccessible::Name), texto);
        const QPoint punto(5, 5);
        QHelpEvent ayuda(QEvent::ToolTip, punto, linea->mapToGlobal(punto));
        // Sends a tooltip event by hand at a point inside the label, so the check does not depend
        // on real mouse hovering.
        QCoreApplication::sendEvent(linea, &ayuda);
        QCOMPARE(QToolTip::text(), texto);
        // Hides the tooltip so it does not stay on screen into later slots.
        QToolTip::hideText();
        // Giving the label the already-shortened string must paint exactly the same image. This
        // proves the label paints the shortened text and not the full one.
        linea->setText(dibujado);
        QCOMPARE(linea->grab().toImage(), vista);
    }

    void desde_otra_carpeta_arranca_con_sus_imagenes()
    {
        QTemporaryDir vacia;
        QProcess programa;
        // The empty working directory has no images/ folder, so the program must find its images
        // some other way.
        programa.setWorkingDirectory(vacia.path());
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        programa.setProcessEnvironment(entorno);
#ifdef Q_OS_WIN
        // Wine no pasa las variables QT_* al programa.
        programa.start(QUELMAR_PROGRAMA, {"-platform", "offscreen"});
        const QString sistema = QStringLiteral("Windows");
#else
        programa.start(QUELMAR_PROGRAMA, {});
        const QString sistema = QStringLiteral("Linux");
#endif
        QVERIFY(programa.waitForStarted());
        // La línea del sistema sale cuando la ventana, con sus imágenes, ya está hecha.
        QByteArray salida;
        // The first full line on standard output signals that the window is built. The wait lasts
        // up to 30 s and keeps appending what arrives.
        QTRY_VERIFY_WITH_TIMEOUT((salida += programa.readAllStandardOutput()).contains('\n'), 30000);
        QCOMPARE(programa.state(), QProcess::Running);  // siguió hasta su bucle de eventos
        programa.kill();
        // After the kill, the remaining output is collected, so the comparison sees everything the
        // program wrote.
        programa.waitForFinished();
        salida += programa.readAllStandardOutput();
        // Sin images/ en la carpeta de trabajo usa las suyas: no echa ninguna en falta.
        const QString errores = QString::fromUtf8(programa.readAllStandardError());
        QVERIFY2(!errores.contains(aviso_imagen_perdida), qPrintable(errores));
        // En Windows la consola escribe los finales de línea como "\r\n".
        QCOMPARE(QString::fromUtf8(salida).remove('\r'), "Sistema operativo detectado: " + sistema + ".\n");
    }

    // El aviso que la prueba de arriba no debe ver es el que de verdad se escribe.
    void una_imagen_que_no_esta_en_ningun_sitio_se_dice()
    {
        QPixmap imagen;
        // The path exists nowhere, so cargar_imagen must return a null pixmap and write the notice
        // to stderr, which is captured here.
        const QByteArray errores = capturar_salida_de_errores([&] { imagen = cargar_imagen("images/no-esta.png", {7, 7}); });
        QVERIFY(imagen.isNull());
        // The notice is the prefix, then the path, then a period and a newline. "\r" is removed so
        // the same text matches on Windows.
        QCOMPARE(QString::fromUtf8(errores).remove('\r'), aviso_imagen_perdida + "images/no-esta.png.\n");
    }

    void la_imagen_de_la_carpeta_de_trabajo_va_primero()
    {
        QTemporaryDir carpeta;
        // A plain red 7×7 image saved as images/xeb.png in the new working directory. Its centre
        // pixel being red proves this copy was chosen over the program's own.
        QImage roja(7, 7, QImage::Format_RGB32);
        roja.fill(Qt::red);
        QVERIFY(QDir(carpeta.path()).mkpath("images"));
        QVERIFY(roja.save(carpeta.filePath("images/xeb.png"), "PNG"));
        GuardaCarpetaTrabajo guarda(carpeta.path());
        QVERIFY(guarda.cambiada());
        const QPixmap propia = cargar_imagen("images/xeb.png", {7, 7});
        QCOMPARE(propia.toImage().pixelColor(3, 3), QColor(Qt::red));
        // La que no está en la carpeta sale de las copias del programa.
        const QPixmap incluida = cargar_imagen("images/ormika.png", {208, 50});
        QVERIFY(!incluida.isNull());
        QCOMPARE(incluida.size(), QSize(208, 50));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets, the message boxes and the cast in
// mirar_caja all need.
QTEST_MAIN(TestVentana)
#include "test_ventana.moc"
