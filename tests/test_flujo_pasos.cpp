// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "informe.h"
#include "pdf_prueba.h"
#include "ventana_prueba.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

class TestFlujoPasos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        raiz_.reset(new QTemporaryDir);
        QVERIFY(raiz_->isValid());
        origen_ = raiz_->filePath("Informes");
        escribir_archivo(ruta_en(origen_, "nota.txt"), "nota");
        escribir_archivo(raiz_->filePath("suelto.txt"), "x");
    }

    void sigue_la_tabla_de_pasos_data()
    {
        QTest::addColumn<Pagina>("desde");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<Pagina>("hasta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("selector elige") << Pagina::tab_1 << "selector" << Pagina::tab_2 << "";
        QTest::newRow("selector cancelado") << Pagina::tab_1 << "selector cancelado" << Pagina::tab_1 << "";
        QTest::newRow("soltar carpeta") << Pagina::tab_1 << "soltar carpeta" << Pagina::tab_2 << "";
        QTest::newRow("soltar varias") << Pagina::tab_1 << "soltar varias" << Pagina::tab_1 << "Elija solo un elemento.";
        QTest::newRow("soltar archivo") << Pagina::tab_1 << "soltar archivo" << Pagina::tab_1 << "Elija una carpeta.";
        QTest::newRow("soltar nada") << Pagina::tab_1 << "soltar nada" << Pagina::tab_1 << "";
        QTest::newRow("cancelar") << Pagina::tab_2 << "cancelar" << Pagina::tab_1 << "";
        QTest::newRow("reducir rechazado") << Pagina::tab_2 << "reducir inexistente" << Pagina::tab_2 << "Error: ruta de origen no existe.";
        QTest::newRow("intro rechazado") << Pagina::tab_2 << "intro inexistente" << Pagina::tab_2 << "Error: ruta de origen no existe.";
        QTest::newRow("reducir aceptado") << Pagina::tab_2 << "reducir" << Pagina::tab_3 << "";
        QTest::newRow("clic en aquí") << Pagina::tab_3 << "vinculo" << Pagina::tab_3 << "";
        QTest::newRow("volver a empezar") << Pagina::tab_3 << "volver" << Pagina::tab_1 << "";
    }

    void sigue_la_tabla_de_pasos()
    {
        QFETCH(Pagina, desde);
        QFETCH(QString, evento);
        QFETCH(Pagina, hasta);
        QFETCH(QString, mensaje);
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.widget_entry_directorio->setText(origen_);
        VentanaPrincipal::mostrar_pagina(v.widget_tabview_izquierda, desde);
        VentanaPrincipal::mostrar_pagina(v.widget_tabview_derecha, desde);
        v.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.root));
        prueba.flujo->establecer_estado_label("previo");
        prueba.flujo->establecer_estado_progressbar(0.5);
        const auto antes = leer_arbol(raiz_->path());

        if (evento == "selector") {
            prueba.respuesta_selector = origen_;
            v.widget_entry_directorio->clear();
            QTest::mouseClick(v.widget_button_seleccionar, Qt::LeftButton);
        } else if (evento == "selector cancelado") {
            QTest::mouseClick(v.widget_button_seleccionar, Qt::LeftButton);
        } else if (evento == "soltar carpeta") {
            v.widget_entry_directorio->clear();
            prueba.soltar({QUrl::fromLocalFile(origen_)});
        } else if (evento == "soltar varias") {
            prueba.soltar({QUrl::fromLocalFile(origen_), QUrl::fromLocalFile(raiz_->path())});
        } else if (evento == "soltar archivo") {
            prueba.soltar({QUrl::fromLocalFile(raiz_->filePath("suelto.txt"))});
        } else if (evento == "soltar nada") {
            prueba.soltar({});
        } else if (evento == "cancelar") {
            QTest::mouseClick(v.widget_button_cancelar, Qt::LeftButton);
        } else if (evento == "reducir inexistente" || evento == "intro inexistente") {
            v.widget_entry_directorio->setText(raiz_->filePath("Otros"));
            if (evento == "reducir inexistente")
                QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);
            else
                QTest::keyClick(v.widget_entry_directorio, Qt::Key_Return);
        } else if (evento == "reducir") {
            QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);
        } else if (evento == "vinculo") {
            emit v.widget_textbox_fin->linkActivated("vinculo");
        } else if (evento == "volver") {
            QTest::mouseClick(v.widget_button_volver, Qt::LeftButton);
        } else {
            QFAIL(qPrintable("Evento desconocido en la tabla: " + evento));
        }

        QCOMPARE(prueba.pagina_izquierda(), hasta);
        QCOMPARE(prueba.pagina_derecha(), hasta);
        mensaje.replace("<origen>", origen_);
        QCOMPARE(prueba.textos_mensajes(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(prueba.mensajes[0].first, evento == "reducir" ? QMessageBox::Warning : QMessageBox::Critical);
        // La ruta elegida se conserva salvo cuando se elige una nueva.
        QCOMPARE(v.widget_entry_directorio->text().isEmpty(), false);
        if (hasta == Pagina::tab_1 && desde != Pagina::tab_1) {
            QVERIFY(prueba.estado().isEmpty());
            QCOMPARE(prueba.progreso(), 0);
        } else if (evento == "reducir") {
            QCOMPARE(prueba.estado(), QStringLiteral("¡Listo!"));
        } else {
            QCOMPARE(prueba.estado(), QStringLiteral("previo"));
        }
        if (evento == "vinculo")
            QCOMPARE(prueba.carpetas_abiertas, QStringList{raiz_->path()});
        else
            QVERIFY(prueba.carpetas_abiertas.isEmpty());
        if (evento != "reducir")
            QCOMPARE(leer_arbol(raiz_->path()), antes);
    }

    void soltar_selecciona_la_ruta_tal_cual_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("con espacios") << "Mis Informes {2024}";
        QTest::newRow("con acentos") << "Año fiscal";
    }

    void soltar_selecciona_la_ruta_tal_cual()
    {
        QFETCH(QString, carpeta);
        const QString ruta = raiz_->filePath(carpeta);
        QVERIFY(QDir().mkpath(ruta));
        VentanaPrueba prueba;
        prueba.soltar({QUrl::fromLocalFile(ruta)});
        QCOMPARE(prueba.ventana.widget_entry_directorio->text(), ruta);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
    }

    void soltar_la_raiz_se_acepta_y_reducir_la_rechaza()
    {
        VentanaPrueba prueba;
        prueba.soltar({QUrl::fromLocalFile("/")});
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.textos_mensajes(), QStringList{"Error: ruta de origen inválida."});
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
        QVERIFY(prueba.estado().isEmpty());
    }

    void una_reduccion_completa_termina_en_la_tercera_pagina()
    {
        const QString origen = raiz_->filePath("Escaneos");
        escribir_archivo(ruta_en(origen, "a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen, "2024/b.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen, "2024/nota.txt"), "nota");
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        prueba.flujo->seleccionar_directorio(origen);
        QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);

        QCOMPARE(prueba.pagina_izquierda(), Pagina::tab_3);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QCOMPARE(prueba.estado(), QStringLiteral("¡Listo!"));
        QCOMPARE(prueba.progreso(), v.widget_progressbar_estado->maximum());
        QVERIFY(prueba.mensajes.isEmpty());
        const qint64 escritos = QFileInfo(origen + "_reduced/a.pdf").size() + QFileInfo(origen + "_reduced/2024/b.pdf").size();
        QVERIFY(escritos > 0 && escritos < 2 * crear_pdf_sin_comprimir().size());
        QCOMPARE(v.widget_label_tamano->text(), componer_tamano(2 * crear_pdf_sin_comprimir().size() + 4, escritos + 4));
        QCOMPARE(v.widget_label_copiados->text(), QStringLiteral("Copiados sin cambios: 1."));
        QVERIFY(QFileInfo(origen + "_reduced/2024/CE").isDir());
        QVERIFY(v.widget_button_reducir->isEnabled());

        QTest::mouseClick(v.widget_button_volver, Qt::LeftButton);
        QVERIFY(prueba.estado().isEmpty());
        QCOMPARE(prueba.progreso(), 0);
        QVERIFY(v.widget_label_tamano->text().isEmpty());
        QVERIFY(v.widget_label_copiados->text().isEmpty());
    }

#ifdef Q_OS_LINUX
    void un_disco_lleno_deja_la_segunda_pagina_con_su_error()
    {
        const QString destino = origen_ + "_reduced";
        QVERIFY(QDir().mkpath(destino));
        if (::mount("tmpfs", QFile::encodeName(destino).constData(), "tmpfs", 0, "size=65536") != 0)
            QSKIP("montar un tmpfs necesita privilegios de administrador");
        escribir_archivo(ruta_en(origen_, "grande.bin"), QByteArray(200 * 1024, 'g'));
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        const auto copia = leer_arbol(destino);
        ::umount2(QFile::encodeName(destino).constData(), MNT_DETACH);

        QCOMPARE(prueba.mensajes.size(), 1);
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
        QCOMPARE(prueba.mensajes[0].second, "Error: no queda espacio en el disco de la carpeta " + destino + ".");
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
        QCOMPARE(prueba.pagina_izquierda(), Pagina::tab_2);
        QVERIFY(prueba.estado().isEmpty());
        QVERIFY(!copia.contains("grande.bin"));
        QVERIFY(prueba.ventana.widget_button_reducir->isEnabled());
    }
#endif

    void el_foco_sigue_a_cada_paso()
    {
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        prueba.respuesta_selector = origen_;
        QTest::mouseClick(v.widget_button_seleccionar, Qt::LeftButton);
        QCOMPARE(v.root.focusWidget(), v.widget_button_reducir);
        QTest::mouseClick(v.widget_button_cancelar, Qt::LeftButton);
        QCOMPARE(v.root.focusWidget(), v.widget_button_seleccionar);
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QCOMPARE(v.root.focusWidget(), v.widget_textbox_fin);
        QTest::mouseClick(v.widget_button_volver, Qt::LeftButton);
        QCOMPARE(v.root.focusWidget(), v.widget_button_seleccionar);
    }

    void el_vinculo_se_sigue_con_el_teclado()
    {
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.root));
        v.widget_entry_directorio->setText("/datos/Informes");
        prueba.flujo->tab_3();
        QVERIFY(v.widget_textbox_fin->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
        QVERIFY(v.widget_textbox_fin->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(v.widget_textbox_fin, Qt::Key_Tab);
        QTest::keyClick(v.widget_textbox_fin, Qt::Key_Return);
        QCOMPARE(prueba.carpetas_abiertas, QStringList{"/datos"});
    }

    void un_vinculo_que_no_se_abre_lo_dice()
    {
        VentanaPrueba prueba;
        prueba.abrir_carpeta_funciona = false;
        prueba.ventana.widget_entry_directorio->setText("/datos/Informes");
        prueba.flujo->tab_3();
        emit prueba.ventana.widget_textbox_fin->linkActivated("vinculo");
        QCOMPARE(prueba.textos_mensajes(), QStringList{"No se pudo abrir la carpeta /datos."});
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
    }

    void soltar_en_el_panel_fuera_de_la_zona_data()
    {
        QTest::addColumn<Pagina>("desde");
        QTest::addColumn<Pagina>("hasta");
        QTest::newRow("primera página") << Pagina::tab_1 << Pagina::tab_2;
        QTest::newRow("segunda página, no se atiende") << Pagina::tab_2 << Pagina::tab_2;
    }

    void soltar_en_el_panel_fuera_de_la_zona()
    {
        QFETCH(Pagina, desde);
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.widget_entry_directorio->setText("antes");
        VentanaPrincipal::mostrar_pagina(v.widget_tabview_izquierda, desde);
        VentanaPrincipal::mostrar_pagina(v.widget_tabview_derecha, desde);
        prueba.soltar({QUrl::fromLocalFile(origen_)}, v.widget_frame_derecha);
        QTEST(prueba.pagina_derecha(), "hasta");
        QCOMPARE(v.widget_entry_directorio->text(), desde == Pagina::tab_1 ? origen_ : QStringLiteral("antes"));
    }

    void una_ruta_rechazada_deja_los_controles_como_estaban()
    {
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        prueba.flujo->seleccionar_directorio(raiz_->filePath("Otros"));
        bool habilitados_tras_la_caja = false;
        prueba.al_mostrar_mensaje = [&] {
            habilitados_tras_la_caja = v.widget_button_reducir->isEnabled() && v.widget_entry_directorio->isEnabled();
        };
        QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.textos_mensajes(), QStringList{"Error: ruta de origen no existe."});
        QVERIFY(habilitados_tras_la_caja);
    }

    void la_caja_final_trae_la_lista_entera_ordenada()
    {
        // 25 archivos que no se pueden escribir: la caja enseña 10, el detalle los 25.
        for (int n = 1; n <= 25; ++n)
            escribir_archivo(ruta_en(origen_, "sub/t") + QString::number(n) + ".txt", "x");
        escribir_archivo(origen_ + "_reduced/sub", "soy un archivo");
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.mensajes.size(), 1);
        QStringList esperado{"Archivos que no se pudieron escribir: 25"};
        for (int n = 1; n <= 25; ++n)
            esperado.append(ruta_en(origen_, "sub/t") + QString::number(n) + ".txt (no se pudo crear la carpeta)");
        QCOMPARE(prueba.detalles[0], esperado.join('\n'));
        QCOMPARE(prueba.mensajes[0].second, (esperado.mid(0, 11) + QStringList{"y 15 más."}).join('\n'));
    }

    void un_archivo_sin_escribir_avisa_con_el_icono_de_error()
    {
        escribir_archivo(ruta_en(origen_, "sub/a.txt"), "a");
        escribir_archivo(origen_ + "_reduced/sub", "soy un archivo");
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QCOMPARE(prueba.mensajes.size(), 1);
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
        QCOMPARE(prueba.mensajes[0].second, "Archivos que no se pudieron escribir: 1\n" + ruta_en(origen_, "sub/a.txt")
                                               + " (no se pudo crear la carpeta)");
    }

    void sin_ghostscript_se_queda_en_la_segunda_pagina()
    {
        VentanaPrueba prueba({"/", "gs-que-no-existe", obtener_perfil_prueba().ruta_comprobador});
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.mensajes.size(), 1);
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
        QCOMPARE(prueba.mensajes[0].second, QStringLiteral("Error: no se pudo ejecutar Ghostscript (gs-que-no-existe)."));
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
        QVERIFY(!QFileInfo::exists(origen_ + "_reduced"));
    }

    void cancelar_durante_la_reduccion_vuelve_al_principio()
    {
        // Solo un PDF llega a Ghostscript, que aquí tarda.
        QVERIFY(QFile::remove(ruta_en(origen_, "nota.txt")));
        // Ghostscript no acaba nunca con este PDF: solo la cancelación lo para.
        escribir_archivo(ruta_en(origen_, "b.pdf"), crear_pdf_interminable());
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.root.show();
        prueba.flujo->seleccionar_directorio(origen_);
        bool deshabilitados = false;
        QTimer::singleShot(400, [&] {
            deshabilitados = !v.widget_button_reducir->isEnabled() && !v.widget_entry_directorio->isEnabled();
            QTest::mouseClick(v.widget_button_cancelar, Qt::LeftButton);
        });
        QElapsedTimer reloj;
        reloj.start();
        QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);

        QVERIFY(reloj.elapsed() < 15000);
        QVERIFY(deshabilitados);
        QCOMPARE(prueba.pagina_izquierda(), Pagina::tab_1);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_1);
        QVERIFY(prueba.estado().isEmpty());
        QCOMPARE(prueba.progreso(), 0);
        QVERIFY(prueba.mensajes.isEmpty());
        QCOMPARE(leer_arbol(origen_ + "_reduced"), (QMap<QString, QByteArray>{}));
        QVERIFY(v.widget_button_reducir->isEnabled());
    }

    void cerrar_durante_la_reduccion_cancela_y_cierra()
    {
        QVERIFY(QFile::remove(ruta_en(origen_, "nota.txt")));
        // Ghostscript no acaba nunca con este PDF: solo la cancelación lo para.
        escribir_archivo(ruta_en(origen_, "b.pdf"), crear_pdf_interminable());
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.root));
        prueba.flujo->seleccionar_directorio(origen_);
        bool cerrada_en_seguida = true;
        QTimer::singleShot(400, [&] {
            v.root.close();
            cerrada_en_seguida = !v.root.isVisible();
        });
        QElapsedTimer reloj;
        reloj.start();
        prueba.flujo->command_reducir();
        QVERIFY(reloj.elapsed() < 15000);
        QVERIFY(!cerrada_en_seguida);  // primero se cancela
        QVERIFY(!v.root.isVisible());
        QCOMPARE(leer_arbol(origen_ + "_reduced"), (QMap<QString, QByteArray>{}));
    }

    void el_vinculo_abre_la_carpeta_padre_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("abierta");
        QTest::newRow("absoluta") << "/datos/Informes" << "/datos";
        QTest::newRow("en la raíz") << "/Informes" << "/";
        QTest::newRow("sin separador") << "Informes" << QDir::currentPath();
    }

    void el_vinculo_abre_la_carpeta_padre()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, abierta);
        VentanaPrueba prueba;
        prueba.ventana.widget_entry_directorio->setText(ruta);
        prueba.flujo->tab_3();
        emit prueba.ventana.widget_textbox_fin->linkActivated("vinculo");
        QCOMPARE(prueba.carpetas_abiertas, QStringList{abierta});
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
    }

private:
    std::unique_ptr<QTemporaryDir> raiz_;
    QString origen_;
};

QTEST_MAIN(TestFlujoPasos)
#include "test_flujo_pasos.moc"
