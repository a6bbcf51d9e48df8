// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "informe.h"
#include "pdf_prueba.h"
#include "pdf_rasgos.h"
#include "prueba_reduccion.h"
#include "ventana_prueba.h"
#include "vigia.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

// Lo que se hace en la ventana en un paso de la tabla.
using Accion = std::function<void(VentanaPrueba&)>;

// Drives the main window through its three pages via VentanaPrueba. After each user action it
// checks both page stacks, the message boxes with their icons and details, the status line, the
// progress bar, and what was written under raiz_.
class TestFlujoPasos : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh origin, destination and root for every test. nota.txt gives a reduction
        // something to copy unchanged. suelto.txt lies outside the origin so a plain file can be
        // dropped, and root snapshots include it.
        preparar();
        escribir_archivo(ruta_en(origen_, "nota.txt"), "nota");
        escribir_archivo(raiz_->filePath("suelto.txt"), "x");
    }

    // Columns are: the starting page, the action, the page both panes must reach, the single
    // expected message (empty for none), its icon, the expected status line, and whether the
    // parent folder gets opened. "previo" means the action left the status line untouched.
    void sigue_la_tabla_de_pasos_data()
    {
        QTest::addColumn<Pagina>("desde");
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<Pagina>("hasta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QMessageBox::Icon>("icono");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("abre_carpeta");
        // Las acciones leen origen_ y raiz_ al correr: init() los prepara antes de cada fila.
        const auto pulsar = [](QPushButton* VentanaPrincipal::*boton) {
            // The pointer to member lets one helper build a click on any button of
            // VentanaPrincipal.
            return Accion([boton](VentanaPrueba& prueba) { QTest::mouseClick(prueba.ventana.*boton, Qt::LeftButton); });
        };
        // Wraps an action so that it first puts a folder that was never created into the path
        // entry. This makes validation reject both the button click and the Return key.
        const auto con_ruta_inexistente = [this](Accion accion) {
            return Accion([this, accion](VentanaPrueba& prueba) {
                prueba.ventana.widget_entry_directorio->setText(raiz_->filePath("Otros"));
                accion(prueba);
            });
        };
        const Accion elegir = [this](VentanaPrueba& prueba) {
            prueba.respuesta_selector = origen_;
            prueba.ventana.widget_entry_directorio->clear();
            QTest::mouseClick(prueba.ventana.widget_button_seleccionar, Qt::LeftButton);
        };
        // Clearing the entry before dropping shows that the drop alone fills it in and moves on to
        // page 2.
        const Accion soltar_carpeta = [this](VentanaPrueba& prueba) {
            prueba.ventana.widget_entry_directorio->clear();
            prueba.soltar({QUrl::fromLocalFile(origen_)});
        };
        // Two URLs in one drop are refused with an error, whatever they point to.
        const Accion soltar_varias = [this](VentanaPrueba& prueba) {
            prueba.soltar({QUrl::fromLocalFile(origen_), QUrl::fromLocalFile(raiz_->path())});
        };
        // A single file instead of a folder is refused with "Elija una carpeta."
        const Accion soltar_archivo = [this](VentanaPrueba& prueba) {
            prueba.soltar({QUrl::fromLocalFile(raiz_->filePath("suelto.txt"))});
        };
        // An empty URL list changes nothing and shows no message.
        const Accion soltar_nada = [](VentanaPrueba& prueba) { prueba.soltar({}); };
        const Accion intro = [](VentanaPrueba& prueba) {
            QTest::keyClick(prueba.ventana.widget_entry_directorio, Qt::Key_Return);
        };
        // Un PDF con capas: el comprobador lo deja sin reducir antes de llegar a Ghostscript.
        const Accion reducir_con_capas = [this](VentanaPrueba& prueba) {
            // Only the layers trait is set. The file is written inside the action, so no other row
            // finds it in the origin.
            Rasgos rasgos;
            rasgos.capas = true;
            escribir_archivo(ruta_en(origen_, "capas.pdf"), crear_pdf_con_rasgos(rasgos));
            QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        };
        // Emits the link signal directly instead of clicking the label. What gets opened is
        // decided by the path entry, not by the link text.
        const Accion vinculo = [](VentanaPrueba& prueba) { emit prueba.ventana.widget_textbox_fin->linkActivated("vinculo"); };
        // The same click serves both the accepted row and the rejected row, where it is wrapped
        // with the missing path.
        const Accion reducir = pulsar(&VentanaPrincipal::widget_button_reducir);
        const QString no_existe = "Error: ruta de origen no existe.";
        const auto sin = QMessageBox::NoIcon;
        const auto error = QMessageBox::Critical;

        // The "previo" rows show that choosing, dropping and rejections leave the status line
        // alone. Only cancelling and starting over clear it, and only a reduction sets "¡Listo!".
        QTest::newRow("selector elige") << Pagina::tab_1 << elegir << Pagina::tab_2 << "" << sin << "previo" << false;
        QTest::newRow("selector cancelado") << Pagina::tab_1 << pulsar(&VentanaPrincipal::widget_button_seleccionar)
                                            << Pagina::tab_1 << "" << sin << "previo" << false;
        QTest::newRow("soltar carpeta") << Pagina::tab_1 << soltar_carpeta << Pagina::tab_2 << "" << sin << "previo" << false;
        QTest::newRow("soltar varias") << Pagina::tab_1 << soltar_varias << Pagina::tab_1 << "Elija solo un elemento."
                                       << error << "previo" << false;
        QTest::newRow("soltar archivo") << Pagina::tab_1 << soltar_archivo << Pagina::tab_1 << "Elija una carpeta."
                                        << error << "previo" << false;
        QTest::newRow("soltar nada") << Pagina::tab_1 << soltar_nada << Pagina::tab_1 << "" << sin << "previo" << false;
        QTest::newRow("cancelar") << Pagina::tab_2 << pulsar(&VentanaPrincipal::widget_button_cancelar) << Pagina::tab_1
                                  << "" << sin << "" << false;
        // A rejected path shows a critical box but stays on page 2, so the user can correct the
        // entry.
        QTest::newRow("reducir rechazado") << Pagina::tab_2 << con_ruta_inexistente(reducir) << Pagina::tab_2
                                           << no_existe << error << "previo" << false;
        QTest::newRow("intro rechazado") << Pagina::tab_2 << con_ruta_inexistente(intro) << Pagina::tab_2 << no_existe
                                         << error << "previo" << false;
        // The accepted reduction reaches page 3 with no message; its copy of nota.txt is checked
        // further down.
        QTest::newRow("reducir aceptado") << Pagina::tab_2 << reducir << Pagina::tab_3 << "" << sin << "¡Listo!" << false;
        // Lo que no se pudo reducir pero se copió es un aviso, no un error.
        QTest::newRow("reducir con uno sin reducir")
            << Pagina::tab_2 << reducir_con_capas << Pagina::tab_3
            << "Archivos que no se pudieron reducir (se copiaron sin cambios): 1\nInformes/capas.pdf (Ghostscript no conserva las capas y no tiene imágenes que reducir)"
            << QMessageBox::Warning << "¡Listo!" << false;
        // The entry holds origen_, whose parent is raiz_, so the link opens raiz_ and the page
        // stays at 3.
        QTest::newRow("clic en aquí") << Pagina::tab_3 << vinculo << Pagina::tab_3 << "" << sin << "previo" << true;
        QTest::newRow("volver a empezar") << Pagina::tab_3 << pulsar(&VentanaPrincipal::widget_button_volver)
                                          << Pagina::tab_1 << "" << sin << "" << false;
    }

    // Every row starts from the same seeded state: origen_ in the entry, both panes on the row's
    // starting page, and a visible window.
    void sigue_la_tabla_de_pasos()
    {
        QFETCH(Pagina, desde);
        QFETCH(Accion, accion);
        QFETCH(Pagina, hasta);
        QFETCH(QString, mensaje);
        QFETCH(QMessageBox::Icon, icono);
        QFETCH(QString, estado);
        QFETCH(bool, abre_carpeta);
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.widget_entry_directorio->setText(origen_);
        // Both stacks are set by hand so a row can start mid-flow without replaying the earlier
        // steps.
        VentanaPrincipal::mostrar_pagina(v.widget_tabview_izquierda, desde);
        VentanaPrincipal::mostrar_pagina(v.widget_tabview_derecha, desde);
        v.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.root));
        // The status text and the half-full bar are seeded so each row can tell whether its action
        // touched them.
        prueba.flujo->establecer_estado_label("previo");
        prueba.flujo->establecer_estado_progressbar(0.5);
        // A snapshot of the whole root, so every row that does not reduce can be shown to have
        // written nothing.
        const auto antes = leer_arbol(raiz_->path());

        accion(prueba);

        // The left and right stacks must always switch together.
        QCOMPARE(prueba.pagina_izquierda(), hasta);
        QCOMPARE(prueba.pagina_derecha(), hasta);
        // Los archivos de dentro llevan el separador del sistema, como los da el recorrido.
        mensaje.replace("Informes/", "Informes" + perfil_.separador);
        // At most one message box per step; an empty expected text means none at all.
        QCOMPARE(prueba.textos_mensajes(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(prueba.mensajes[0].first, icono);
        // La ruta elegida se conserva salvo cuando se elige una nueva.
        QCOMPARE(v.widget_entry_directorio->text().isEmpty(), false);
        // "previo" survives only when the action did not touch the status line.
        QCOMPARE(prueba.estado(), estado);
        // Volver al principio deja la línea de estado en blanco y la barra vacía.
        if (estado.isEmpty())
            QCOMPARE(prueba.progreso(), 0);
        // Only the link row may open a folder, and it must open exactly one.
        QCOMPARE(prueba.carpetas_abiertas, abre_carpeta ? QStringList{raiz_->path()} : QStringList{});
        // Solo una reducción escribe: su copia.
        if (estado == QStringLiteral("¡Listo!"))
            QCOMPARE(leer_arbol(destino_).value("nota.txt"), QByteArray("nota"));
        else
            QCOMPARE(leer_arbol(raiz_->path()), antes);
    }

    // The folder names have spaces, braces and accented letters. They must survive the conversion
    // from URL to local path unchanged.
    void soltar_selecciona_la_ruta_tal_cual_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("con espacios") << "Mis Informes {2024}";
        QTest::newRow("con acentos") << "Año fiscal";
    }

    // The entry must hold the exact path, and the drop alone must move the right pane to page 2.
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

    // The filesystem root is accepted as a drop, but the reduce step refuses it with "ruta de
    // origen inválida". The status line stays empty because nothing was started.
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

    // A full reduction of two uncompressed PDFs, one in a numeric subfolder, plus one text file
    // that can only be copied.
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
        // Both outputs must exist and together be smaller than the two inputs.
        QVERIFY(escritos > 0 && escritos < 2 * crear_pdf_sin_comprimir().size());
        // The 4 added to both sides is nota.txt ("nota", 4 bytes). It is copied unchanged, so it
        // weighs the same before and after.
        QCOMPARE(v.widget_label_tamano->text(), componer_tamano(2 * crear_pdf_sin_comprimir().size() + 4, escritos + 4));
        // nota.txt is the one file copied without reduction.
        QCOMPARE(v.widget_label_copiados->text(), QStringLiteral("Copiados sin cambios: 1."));
        // The subfolder named 2024 is numeric, so the run leaves a CE folder inside its copy.
        QVERIFY(QFileInfo(origen + "_reduced/2024/CE").isDir());
        // The button is enabled again once the run ends, so a new reduction can start from page 1.
        QVERIFY(v.widget_button_reducir->isEnabled());

        // Starting over clears the status, the bar and both summary labels.
        QTest::mouseClick(v.widget_button_volver, Qt::LeftButton);
        QVERIFY(prueba.estado().isEmpty());
        QCOMPARE(prueba.progreso(), 0);
        QVERIFY(v.widget_label_tamano->text().isEmpty());
        QVERIFY(v.widget_label_copiados->text().isEmpty());
    }

#ifdef Q_OS_LINUX
    // Linux only. A 64 KiB tmpfs over destino_ cannot hold a 200 KiB file. Mounting needs
    // administrator rights, so without them the test is skipped.
    void un_disco_lleno_deja_la_segunda_pagina_con_su_error()
    {
        QVERIFY(QDir().mkpath(destino_));
        if (::mount("tmpfs", QFile::encodeName(destino_).constData(), "tmpfs", 0, "size=65536") != 0)
            QSKIP("montar un tmpfs necesita privilegios de administrador");
        // 200 × 1024 = 204800 bytes, more than three times the 65536-byte limit.
        escribir_archivo(ruta_en(origen_, "grande.bin"), QByteArray(200 * 1024, 'g'));
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        // The copy is read while the small filesystem is still mounted, so it shows what the run
        // left on it.
        const auto copia = leer_arbol(destino_);
        ::umount2(QFile::encodeName(destino_).constData(), MNT_DETACH);

        // A full disk gives exactly one critical box naming the destination. The run stays on page
        // 2 with an empty status and leaves no partial copy of the large file.
        QCOMPARE(prueba.mensajes.size(), 1);
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
        QCOMPARE(prueba.mensajes[0].second, "Error: no queda espacio en el disco de la carpeta " + destino_ + ".");
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
        QCOMPARE(prueba.pagina_izquierda(), Pagina::tab_2);
        QVERIFY(prueba.estado().isEmpty());
        QVERIFY(!copia.contains("grande.bin"));
        QVERIFY(prueba.ventana.widget_button_reducir->isEnabled());
    }
#endif

    // Focus follows the flow. After choosing a folder it sits on reduce, after cancelling on
    // select, on page 3 on the final text, and after starting over on select again.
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

    // The final text must take Tab focus and let the keyboard follow links. Tab reaches the link
    // and Return opens the parent of the entry path.
    void el_vinculo_se_sigue_con_el_teclado()
    {
        VentanaPrueba prueba;
        VentanaPrincipal& v = prueba.ventana;
        v.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.root));
        v.widget_entry_directorio->setText("/datos/Informes");
        // tab_3() jumps straight to the final page without reducing anything.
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

    // Dropping on the right frame outside the drop zone is handled only on page 1. On page 2 it is
    // ignored.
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
        // The second argument is the widget that receives the drop.
        prueba.soltar({QUrl::fromLocalFile(origen_)}, v.widget_frame_derecha);
        // QTEST compares directly with the "hasta" column, which is why only "desde" is fetched.
        QTEST(prueba.pagina_derecha(), "hasta");
        QCOMPARE(v.widget_entry_directorio->text(), desde == Pagina::tab_1 ? origen_ : QStringLiteral("antes"));
    }

    // al_mostrar_mensaje runs while the box is up. So the controls must already be enabled again
    // when the error appears, not only after it closes.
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
        // A plain file named sub in the destination makes creating the sub folder fail for all 25
        // files.
        escribir_archivo(ruta_en(destino_, "sub"), "soy un archivo");
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.mensajes.size(), 1);
        QStringList esperado{"Archivos que no se pudieron escribir: 25"};
        // Expected order is t1, t2 … t25, numeric rather than text order, where t10 would come
        // right after t1.
        for (int n = 1; n <= 25; ++n)
            esperado.append(ruta_en("Informes", "sub/t") + QString::number(n) + ".txt (no se pudo crear la carpeta)");
        // Cada ruta, desde la carpeta elegida; la ruta entera de esta, una vez arriba del detalle.
        QCOMPARE(prueba.detalles[0], "Carpeta elegida: " + origen_ + "\n\n" + esperado.join('\n'));
        // mid(0, 11) is the header plus the first 10 paths; 25 − 10 = 15 gives "y 15 más."
        QCOMPARE(prueba.mensajes[0].second, (esperado.mid(0, 11) + QStringList{"y 15 más."}).join('\n'));
    }

    // Even a single unwritten file uses the critical icon. The run still ends on page 3.
    void un_archivo_sin_escribir_avisa_con_el_icono_de_error()
    {
        escribir_archivo(ruta_en(origen_, "sub/a.txt"), "a");
        escribir_archivo(ruta_en(destino_, "sub"), "soy un archivo");
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QCOMPARE(prueba.mensajes.size(), 1);
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
        QCOMPARE(prueba.mensajes[0].second, "Archivos que no se pudieron escribir: 1\n" + ruta_en("Informes", "sub/a.txt")
                                               + " (no se pudo crear la carpeta)");
    }

#ifdef Q_OS_WIN
    // La carpeta elegida está junto a la raíz de la unidad, como "C:\Informes".
    void la_caja_lee_las_rutas_de_una_carpeta_junto_a_la_raiz()
    {
        // Windows only. The temporary folder sits straight under the drive root.
        QTemporaryDir carpeta(QDir::rootPath() + "InformesXXXXXX");
        QVERIFY(carpeta.isValid());
        const QString origen = QDir::toNativeSeparators(carpeta.path());
        const QString nombre = QFileInfo(carpeta.path()).fileName();
        // The test assumes the root is C:. The message paths then start at the folder name, with
        // no drive and no leading separator.
        QCOMPARE(origen, "C:\\" + nombre);
        // The _reduced sibling lies outside QTemporaryDir, which would not remove it, so the guard
        // deletes it.
        const auto borrar_destino = qScopeGuard([&origen] { QDir(origen + "_reduced").removeRecursively(); });
        escribir_archivo(ruta_en(origen, "sub/a.txt"), "a");
        escribir_archivo(ruta_en(origen + "_reduced", "sub"), "soy un archivo");
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(origen);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        const QString lista = "Archivos que no se pudieron escribir: 1\n" + nombre + "\\sub\\a.txt (no se pudo crear la carpeta)";
        QCOMPARE(prueba.textos_mensajes(), QStringList{lista});
        QCOMPARE(prueba.detalles[0], "Carpeta elegida: " + origen + "\n\n" + lista);
    }
#endif

    void sin_ghostscript_se_queda_en_la_segunda_pagina()
    {
        // Same test profile except for a Ghostscript name that does not exist.
        VentanaPrueba prueba({.separador = "/",
                              .nombre_gs = "gs-que-no-existe",
                              .ruta_comprobador = obtener_perfil_prueba().ruta_comprobador,
                              .ruta_reductor = obtener_perfil_prueba().ruta_reductor});
        prueba.flujo->seleccionar_directorio(origen_);
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.mensajes.size(), 1);
        QCOMPARE(prueba.mensajes[0].first, QMessageBox::Critical);
        // The missing program is reported by name before anything is written. The run stays on
        // page 2, and destino_ is never created.
        QCOMPARE(prueba.mensajes[0].second, QStringLiteral("Error: no se pudo ejecutar Ghostscript (gs-que-no-existe)."));
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_2);
        QVERIFY(!QFileInfo::exists(destino_));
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
        // Measures from the cancel click to the end of the run.
        QElapsedTimer desde_la_peticion;
        // Se cancela con Ghostscript en marcha: ya abrió su temporal en el destino.
        const Vigia vigia([this] { return hay_temporales(leer_arbol(destino_)); }, [&] {
            // Records whether both controls were disabled while the run was in progress, then
            // starts the clock and cancels.
            deshabilitados = !v.widget_button_reducir->isEnabled() && !v.widget_entry_directorio->isEnabled();
            desde_la_peticion.start();
            QTest::mouseClick(v.widget_button_cancelar, Qt::LeftButton);
        });
        QTest::mouseClick(v.widget_button_reducir, Qt::LeftButton);

        QVERIFY(vigia.actuado());
        // Ghostscript se mata al pedirlo, sin esperar al límite de 60 s.
        QVERIFY(desde_la_peticion.elapsed() < 15000);
        QVERIFY(deshabilitados);
        QCOMPARE(prueba.pagina_izquierda(), Pagina::tab_1);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_1);
        QVERIFY(prueba.estado().isEmpty());
        QCOMPARE(prueba.progreso(), 0);
        QVERIFY(prueba.mensajes.isEmpty());
        // Cancelling removes Ghostscript's temporary file and leaves the destination empty.
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{}));
        QVERIFY(v.widget_button_reducir->isEnabled());
    }

    // Closing the window during a run must cancel it first and only then close.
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
        QElapsedTimer desde_el_cierre;
        // Se cierra con Ghostscript en marcha: ya abrió su temporal en el destino.
        const Vigia vigia([this] { return hay_temporales(leer_arbol(destino_)); }, [&] {
            desde_el_cierre.start();
            v.root.close();
            // Read right after close() returns, while cancellation is still under way.
            cerrada_en_seguida = !v.root.isVisible();
        });
        // Starts the run directly instead of clicking the button, since the window may not take
        // input here.
        prueba.flujo->command_reducir();
        QVERIFY(vigia.actuado());
        QVERIFY(desde_el_cierre.elapsed() < 15000);
        QVERIFY(!cerrada_en_seguida);  // primero se cancela
        QVERIFY(!v.root.isVisible());
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{}));
    }

    // The parent of "/Informes" is the filesystem root. A bare "Informes" resolves against the
    // current directory.
    void el_vinculo_abre_la_carpeta_padre_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("abierta");
        QTest::newRow("absoluta") << "/datos/Informes" << "/datos";
        QTest::newRow("en la raíz") << "/Informes" << "/";
        QTest::newRow("sin separador") << "Informes" << QDir::currentPath();
    }

    // Opening the folder never changes the page; it stays on 3.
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
};

// QTEST_MAIN because the flow shows real windows and takes keyboard and mouse input.
QTEST_MAIN(TestFlujoPasos)
#include "test_flujo_pasos.moc"
