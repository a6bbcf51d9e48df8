// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "cancelacion.h"
#include "carpeta_trabajo.h"
#include "ejecucion_hijo.h"
#include "invariantes_copia.h"
#include "pdf_prueba.h"
#include "perfil_prueba.h"
#include "prueba_reduccion.h"
#include "reduccion_arbol.h"
#include "vigia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

// Exercises reducir_archivos_pdf over real folder trees. The PruebaReduccion fixture supplies
// raiz_, origen_, destino_, perfil_, the registro_ that records status, progress, console and
// error lines, and reducir(n), which runs the reduction with n as the announced file count.
class TestReduccionArbol : public PruebaReduccion {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and data row, so each one starts from a freshly
    // prepared tree and an empty record.
    void init()
    {
        preparar();
    }

    void informa_cada_archivo_en_orden()
    {
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen_, "sub/b.pdf"), crear_pdf_sin_comprimir());
        // The count gives the progress fraction. With two files and a count of 2, the reports are
        // 1/2 = 0.5 and then 2/2 = 1.0.
        const auto resultado = reducir(2);

        // Files are announced in walk order, and a period is appended right after each full path.
        QCOMPARE(registro_.estados, (QStringList{"Reduciendo archivo: " + ruta_en(origen_, "a.pdf."),
                                                 "Reduciendo archivo: " + ruta_en(origen_, "sub/b.pdf.")}));
        QCOMPARE(registro_.progresos, (QList<double>{0.5, 1.0}));
        QCOMPARE(registro_.consola, (QStringList{"Reduciendo archivos...", "Reducción terminada."}));
        QVERIFY(!resultado.hay(Desenlace::sin_reducir));
        // On failure the message shows the first unwritten file's path and its reason.
        QVERIFY2(!resultado.hay(Desenlace::sin_escribir),
                 qPrintable(resultado.con_desenlace(Desenlace::sin_escribir).value(0).ruta + ": " + resultado.con_desenlace(Desenlace::sin_escribir).value(0).motivo));
        QVERIFY(!resultado.cancelado);
        for (const QString relativa : {"/a.pdf", "/sub/b.pdf"}) {
            QFile salida(destino_ + relativa);
            QVERIFY(salida.open(QIODevice::ReadOnly));
            // Each output must start with the PDF header and be smaller than its uncompressed
            // input.
            QVERIFY(salida.read(5) == "%PDF-");
            QVERIFY(salida.size() < crear_pdf_sin_comprimir().size());
        }
        // bytes_leidos counts both inputs. bytes_escritos must equal the sizes actually left on
        // disk.
        QCOMPARE(resultado.bytes_leidos, 2 * crear_pdf_sin_comprimir().size());
        QCOMPARE(resultado.bytes_escritos, QFileInfo(ruta_en(destino_, "a.pdf")).size() + QFileInfo(ruta_en(destino_, "sub/b.pdf")).size());
    }

#ifndef Q_OS_WIN
    // Un nombre con un salto de línea se anuncia en una sola línea, y en el disco no cambia.
    void un_nombre_con_salto_de_linea_se_anuncia_en_una_linea()
    {
        // Not a PDF, so it is copied as is. The count of 0 keeps progress clamped at 1.0.
        escribir_archivo(ruta_en(origen_, "a\nb.txt"), "texto");
        const auto resultado = reducir(0);
        // The newline is shown as the visible ␊ symbol, so the announcement stays one line. The
        // copy on disk keeps the real newline in its name.
        QCOMPARE(registro_.estados, QStringList{"Reduciendo archivo: " + origen_ + QString::fromUtf8("/a␊b.txt.")});
        QCOMPARE(resultado.rutas(Desenlace::copiado), QStringList{ruta_en(origen_, "a\nb.txt")});
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{{"a\nb.txt", "texto"}}));
    }
#endif

    void los_enlaces_a_carpetas_no_se_siguen()
    {
        // Skipped where the platform or account cannot create symbolic links.
        SALTAR_SIN_ENLACES();
        escribir_archivo(ruta_en(origen_, "sub/a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(raiz_->filePath("fuera/b.pdf"), crear_pdf_sin_comprimir());
        // Four links: to a sibling folder, back up to the origin, to the parent by a relative
        // path, and to a folder outside the tree. None is followed, so only sub/a.pdf is visited
        // and fuera/b.pdf is never reached.
        QVERIFY(QFile::link(ruta_en(origen_, "sub"), ruta_en(origen_, "hermana")));
        QVERIFY(QFile::link(origen_, ruta_en(origen_, "sub/arriba")));
        QVERIFY(QFile::link("..", ruta_en(origen_, "sub/padre_relativo")));
        QVERIFY(QFile::link(raiz_->filePath("fuera"), ruta_en(origen_, "fuera")));
        const auto resultado = reducir(1);
        QCOMPARE(registro_.estados, QStringList{"Reduciendo archivo: " + ruta_en(origen_, "sub/a.pdf.")});
        QCOMPARE(resultado.rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "sub/a.pdf")});
        // leer_arbol lists folders with a trailing slash. No link or link target is recreated in
        // the destination.
        QCOMPARE(leer_arbol(destino_).keys(), (QStringList{"sub/", "sub/a.pdf"}));
    }

    void los_nombres_de_oficina_llegan_enteros_a_ghostscript_data()
    {
        QTest::addColumn<QString>("relativa");
        // Names with accents, ideographs, runs of spaces, a leading hyphen and percent escapes
        // must reach Ghostscript unaltered and come out at the same relative path.
        QTest::newRow("eñe y tilde") << QString::fromUtf8("Año 2024/Información ñ.pdf");
        QTest::newRow("ideograma") << QString::fromUtf8("五/五 informe.pdf");
        QTest::newRow("espacios y guion") << "con espacios/-guion  doble.pdf";
        QTest::newRow("por ciento") << "100%25 listo/a%20b.pdf";
#ifndef Q_OS_WIN
        // El comprobador recibe una petición por línea, con campos separados por tabuladores.
        QTest::newRow("tabulador") << "con\ttabulador/a\tb.pdf";
        // A newline in both the folder and file name must survive the one-request-per-line
        // protocol too.
        QTest::newRow("salto de línea") << "con\nsalto/a\nb.pdf";
#endif
    }

    void los_nombres_de_oficina_llegan_enteros_a_ghostscript()
    {
        QFETCH(QString, relativa);
        escribir_archivo(ruta_en(origen_, relativa), crear_pdf_sin_comprimir());
        const auto resultado = reducir(1);
        // Si no se redujo, que el fallo diga qué le pasó.
        QStringList vistos;
        // Builds a diagnostic listing each treated file with its outcomes and reason, shown only
        // if the reduced list is wrong.
        for (const ArchivoTratado& archivo : resultado.archivos)
            vistos.append(archivo.ruta + " (" + obtener_desenlaces(resultado).value(archivo.ruta).join(", ") + ": "
                          + archivo.motivo + ")");
        QVERIFY2(resultado.rutas(Desenlace::reducido) == QStringList{ruta_en(origen_, relativa)},
                 qPrintable(vistos.join("; ")));
        QVERIFY(QFileInfo(ruta_en(destino_, relativa)).size() < crear_pdf_sin_comprimir().size());
    }

#ifdef Q_OS_WIN
    // The walk appends backslashes to an origin given with forward slashes. Both announcements and
    // results must keep that mixed form.
    void en_windows_las_rutas_mezclan_barras()
    {
        // El selector da barras normales; el recorrido añade barras invertidas.
        escribir_archivo(ruta_en(origen_, "123/x.pdf"), crear_pdf_sin_comprimir());
        PerfilPlataforma perfil = obtener_perfil_prueba();
        perfil.separador = "\\";
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, perfil, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QCOMPARE(registro_.estados, QStringList{"Reduciendo archivo: " + origen_ + "\\123\\x.pdf."});
        QCOMPARE(resultado->rutas(Desenlace::reducido), QStringList{origen_ + "\\123\\x.pdf"});
        QVERIFY(QFileInfo(destino_ + "\\123\\x.pdf").size() < crear_pdf_sin_comprimir().size());
    }

    // Uses the real Windows profile with its relative Ghostscript name. Only the checker and
    // reducer paths are borrowed from the test profile.
    void en_windows_ghostscript_esta_bajo_la_carpeta_de_trabajo()
    {
        // Las pruebas corren en la carpeta que tiene bin\gswin: el perfil del sistema sirve tal cual.
        auto perfil = obtener_perfil_para_sistema("Windows");
        QVERIFY(perfil);
        QVERIFY(programa_disponible(perfil->nombre_gs));
        perfil->ruta_comprobador = obtener_perfil_prueba().ruta_comprobador;
        perfil->ruta_reductor = obtener_perfil_prueba().ruta_reductor;
        escribir_archivo(ruta_en(origen_, "x.pdf"), crear_pdf_sin_comprimir());
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, *perfil, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QCOMPARE(resultado->rutas(Desenlace::reducido).size(), 1);
    }
#endif

    // Folders holding no files are not recreated. The destination root is still created, and
    // nothing is announced.
    void las_carpetas_sin_archivos_no_se_copian()
    {
        QVERIFY(QDir().mkpath(ruta_en(origen_, "vacia/otra")));
        QVERIFY(QDir().mkpath(ruta_en(origen_, "123/CE")));
        const auto resultado = reducir(0);
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{}));
        QVERIFY(QFileInfo(destino_).isDir());
        QVERIFY(registro_.estados.isEmpty());
        QCOMPARE(registro_.consola, (QStringList{"Reduciendo archivos...", "Reducción terminada."}));
        QVERIFY(!resultado.cancelado);
    }

    void lo_que_no_se_reduce_se_copia_intacto_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("fallo");
        // The full document is built once so that cutting it in half gives a truncated PDF with a
        // valid header.
        const QByteArray pdf = crear_pdf_sin_comprimir(20000);
        // Lo que no es un PDF se copia sin pasar por Ghostscript, y no es un fallo.
        QTest::newRow("texto") << "nota.txt" << QByteArray("Hola, esto no es un PDF.\n") << false;
        // Damaged and truncated PDFs count as sin_reducir but are still copied byte for byte.
        // Text, PNG and an empty .pdf are copied without being failures.
        QTest::newRow("pdf dañado") << "roto.pdf" << crear_pdf_danado() << true;
        QTest::newRow("pdf cortado") << "cortado.pdf" << pdf.left(pdf.size() / 2) << true;
        QTest::newRow("imagen") << "foto.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
        QTest::newRow("vacío") << "vacio.pdf" << QByteArray() << false;
    }

    void lo_que_no_se_reduce_se_copia_intacto()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(bool, fallo);
        escribir_archivo(ruta_en(origen_, "sub/") + nombre, contenido);
        // A dot-prefixed PDF sits beside the subject file to show hidden files are not skipped.
        escribir_archivo(ruta_en(origen_, ".oculto.pdf"), crear_pdf_sin_comprimir());
        const auto resultado = reducir(1);

        QCOMPARE(resultado.rutas(Desenlace::sin_reducir), fallo ? QStringList{ruta_en(origen_, "sub/") + nombre} : QStringList{});
        QVERIFY(!resultado.hay(Desenlace::sin_escribir));
        QCOMPARE(leer_arbol(destino_).value("sub/" + nombre), contenido);
        // El archivo oculto también pasa por Ghostscript.
        QVERIFY(QFileInfo(ruta_en(destino_, ".oculto.pdf")).size() < crear_pdf_sin_comprimir().size());
        // Two status lines mean both files were announced, the hidden one included.
        QCOMPARE(registro_.estados.size(), 2);
    }

    // A % in a name must not be read by Ghostscript as a page template. Otherwise "pag%d.pdf"
    // would produce "pag1.pdf", which the test checks is absent.
    void el_porcentaje_del_nombre_no_es_una_plantilla_data()
    {
        QTest::addColumn<QString>("relativa");
        QTest::newRow("descuento") << "descuento 50%.pdf";
        QTest::newRow("plantilla de página") << "pag%d.pdf";
        QTest::newRow("carpeta con porcentaje") << "50%d dto/x.pdf";
    }

    void el_porcentaje_del_nombre_no_es_una_plantilla()
    {
        QFETCH(QString, relativa);
        escribir_archivo(ruta_en(origen_, relativa), crear_pdf_sin_comprimir());
        const auto resultado = reducir(1);
        QVERIFY(!resultado.hay(Desenlace::sin_reducir));
        QVERIFY(!resultado.hay(Desenlace::sin_escribir));
        const QStringList copia = leer_arbol(destino_).keys();
        QVERIFY2(copia.contains(relativa), qPrintable(copia.join(", ")));
        QVERIFY(QFileInfo(ruta_en(destino_, relativa)).size() < crear_pdf_sin_comprimir().size());
        QVERIFY(!copia.contains("pag1.pdf"));
    }

    void un_resultado_mayor_deja_el_original()
    {
        SALTAR_SIN_SHELL();
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir(50));
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs_engorda",
                                              "cat \"$ENTRADA\" \"$ENTRADA\" > \"$SALIDA\"; exit 0");
        const auto resultado = reducir(1);
        QVERIFY(!resultado.hay(Desenlace::sin_reducir));
        QVERIFY(!resultado.hay(Desenlace::sin_escribir));
        QCOMPARE(resultado.rutas(Desenlace::copiado), QStringList{ruta_en(origen_, "a.pdf")});
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), crear_pdf_sin_comprimir(50));
    }

    void un_fallo_de_ghostscript_deja_el_original()
    {
        SALTAR_SIN_SHELL();
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir(50));
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs_falla", "printf '%%PDF-1.4 a medias' > \"$SALIDA\"; exit 1");
        const auto resultado = reducir(1);
        QCOMPARE(resultado.rutas(Desenlace::sin_reducir), QStringList{ruta_en(origen_, "a.pdf")});
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), crear_pdf_sin_comprimir(50));
    }

    void pasa_los_argumentos_exactos()
    {
        SALTAR_SIN_SHELL();
        const QByteArray pdf = crear_pdf_sin_comprimir();
        const QString lista = raiz_->filePath("argumentos.txt");
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs_anota",
                                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + lista + "'; exit 1");
        // The guard is limited to the call, so the later checks use absolute paths under raiz_.
        std::optional<ResultadoReduccion> resultado;
        {
            GuardaCarpetaTrabajo guarda(raiz_->path());
            QVERIFY(guarda.cambiada());
            escribir_archivo("-docs/x.pdf", pdf);
            resultado = reducir_archivos_pdf("-docs_reduced", "-docs", 1, perfil_, registro_, registro_.cancelacion());
        }
        QVERIFY(resultado);

        QFile archivo(lista);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QStringList argumentos = QString::fromUtf8(archivo.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(argumentos.size(), 11);
        QCOMPARE(argumentos.mid(0, 9), (QStringList{"-sDEVICE=pdfwrite", "-dCompatibilityLevel=1.4", "-dPDFSETTINGS=/ebook",
                                                    "-dNOPAUSE", "-dBATCH", "-dQUIET", "-dSAFER", "-dPDFSTOPONERROR",
                                                    "-dAutoRotatePages=/None"}));
        QVERIFY2(argumentos[9].startsWith("-sOutputFile=./-docs_reduced/.quelmar-"), qPrintable(argumentos[9]));
        QCOMPARE(argumentos[10], QStringLiteral("./-docs/x.pdf"));
        // After the failure, the original is copied unchanged. The reason joins Ghostscript's
        // failure with the image stage finding no images in this PDF.
        QCOMPARE(leer_arbol(raiz_->filePath("-docs_reduced")), (QMap<QString, QByteArray>{{"x.pdf", pdf}}));
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_reducir).value(0).motivo,
                 QStringLiteral("Ghostscript no pudo leerlo y no tiene imágenes que reducir"));
    }

    // "docs" reappears deeper in the tree. Only the leading origin prefix is swapped for the
    // destination, so docs/7/docs/x.txt lands at docs_reduced/7/docs/x.txt.
    void el_origen_repetido_mas_abajo_solo_cambia_al_comienzo()
    {
        std::optional<ResultadoReduccion> resultado;
        {
            GuardaCarpetaTrabajo guarda(raiz_->path());
            QVERIFY(guarda.cambiada());
            escribir_archivo("docs/7/docs/x.txt", "uno");
            resultado = reducir_archivos_pdf("docs_reduced", "docs", 0, perfil_, registro_, registro_.cancelacion());
        }
        QVERIFY(resultado);
        QCOMPARE(registro_.estados, QStringList{"Reduciendo archivo: " + ruta_en("docs", "7/docs/x.txt") + "."});
        QCOMPARE(leer_arbol(raiz_->filePath("docs_reduced")).value("7/docs/x.txt"), QByteArray("uno"));
    }

    // An existing destination is reused. A shorter new file fully replaces the longer old one, and
    // files absent from the origin stay.
    void reutiliza_un_destino_existente()
    {
        escribir_archivo(ruta_en(origen_, "a.txt"), "nuevo");
        escribir_archivo(ruta_en(destino_, "a.txt"), "viejo y más largo");
        escribir_archivo(ruta_en(destino_, "otro.txt"), "se queda");
        reducir(0);
        QCOMPARE(leer_arbol(destino_),
                 (QMap<QString, QByteArray>{{"a.txt", "nuevo"}, {"otro.txt", "se queda"}}));
    }

    void la_fraccion_no_pasa_de_uno_data()
    {
        QTest::addColumn<int>("contador");
        QTest::newRow("recuento cero") << 0;
        QTest::newRow("recuento menor") << 1;
    }

    // Two files with a count of 0 or 1 both report 1.0. The fraction is clamped instead of
    // exceeding one or dividing by zero.
    void la_fraccion_no_pasa_de_uno()
    {
        QFETCH(int, contador);
        escribir_archivo(ruta_en(origen_, "a.txt"), "1");
        escribir_archivo(ruta_en(origen_, "b.txt"), "2");
        reducir(contador);
        QCOMPARE(registro_.progresos, (QList<double>{1.0, 1.0}));
    }

    void sin_ghostscript_no_escribe_nada_data()
    {
        QTest::addColumn<QString>("nombre_gs");
        QTest::newRow("fuera de la ruta de búsqueda") << "gs-que-no-existe";
        QTest::newRow("ruta inexistente") << "./bin/no-existe/gswin64c.exe";
    }

    // When Ghostscript cannot be started, the whole run gives no result. There is one error naming
    // the program, no console lines, and nothing changes under raiz_, so the check happens before
    // the tree is touched.
    void sin_ghostscript_no_escribe_nada()
    {
        QFETCH(QString, nombre_gs);
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        perfil_.nombre_gs = nombre_gs;
        const auto antes = leer_arbol(raiz_->path());
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(!resultado);
        QCOMPARE(registro_.errores, QStringList{"Error: no se pudo ejecutar Ghostscript (" + nombre_gs + ")."});
        QCOMPARE(leer_arbol(raiz_->path()), antes);
        QVERIFY(registro_.consola.isEmpty());
    }

    // The destination path is an existing file, so the run stops before any file is announced.
    void un_destino_que_no_se_puede_crear_detiene_todo()
    {
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(destino_, "soy un archivo");
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(!resultado);
        QCOMPARE(registro_.errores, QStringList{"Error: no se pudo crear la carpeta " + destino_ + "."});
        QVERIFY(registro_.estados.isEmpty());
        QCOMPARE(leer_arbol(destino_).size(), 0);
    }

    // Con un nombre de origen al límite, el del destino no cabe: se dice que no se pudo
    // crear, no que se solapa.
    void un_destino_con_nombre_demasiado_largo_no_se_confunde_con_un_solape()
    {
        // 250 characters plus the 8 of "_reduced" give 258, past the usual 255-byte limit for one
        // name. Creating the destination fails while the origin itself is valid.
        origen_ = raiz_->filePath(QString(250, QLatin1Char('a')));
        destino_ = origen_ + "_reduced";
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        const auto antes = leer_arbol(raiz_->path());
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(!resultado);
        QCOMPARE(registro_.errores, QStringList{"Error: no se pudo crear la carpeta " + destino_ + "."});
        QVERIFY(registro_.estados.isEmpty());
        QCOMPARE(leer_arbol(raiz_->path()), antes);
    }

    // A file named sub in the destination blocks only sub/a.txt. That file is reported
    // sin_escribir with a reason, and z.txt is still copied.
    void una_subcarpeta_que_no_se_puede_crear_no_detiene_la_reduccion()
    {
        escribir_archivo(ruta_en(origen_, "sub/a.txt"), "a");
        escribir_archivo(ruta_en(origen_, "z.txt"), "z");
        escribir_archivo(ruta_en(destino_, "sub"), "soy un archivo");
        const auto resultado = reducir(0);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir).size(), 1);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir)[0].ruta, ruta_en(origen_, "sub/a.txt"));
        QVERIFY(!resultado.con_desenlace(Desenlace::sin_escribir)[0].motivo.isEmpty());
        QCOMPARE(leer_arbol(destino_).value("z.txt"), QByteArray("z"));
    }

    void cancelar_mata_a_ghostscript_y_no_sigue()
    {
        // Un PDF con el que Ghostscript no acaba nunca: solo la cancelación lo para.
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_interminable());
        escribir_archivo(ruta_en(origen_, "b.pdf"), crear_pdf_sin_comprimir(50));
        escribir_archivo(ruta_en(destino_, "a.pdf"), "anterior");
        escribir_archivo(ruta_en(destino_, "b.pdf"), "anterior");
        // Ghostscript abre su temporal nada más arrancar: entonces se cancela.
        QElapsedTimer desde_la_peticion;
        // The Vigia polls the destination and runs the action once a temporary appears. That is
        // when Ghostscript is known to be running. The timer starts at the cancel request.
        const Vigia vigia([this] { return hay_temporales(leer_arbol(destino_)); }, [&] {
            desde_la_peticion.start();
            registro_.cancelacion().solicitar();
        });
        const auto antes = leer_arbol(origen_);
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 2, perfil_, registro_, registro_.cancelacion());
        QVERIFY(vigia.actuado());
        // Se le mata al pedirlo, sin esperar al límite de 60 s.
        QVERIFY(desde_la_peticion.elapsed() < 15000);
        QVERIFY(resultado && resultado->cancelado);
        // Only a.pdf was announced, so b.pdf never started. The missing "Reducción terminada."
        // shows the run ended through cancellation.
        QCOMPARE(registro_.estados.size(), 1);
        QCOMPARE(registro_.consola, QStringList{"Reduciendo archivos..."});
        // Lo que había queda como estaba y no se deja el temporal.
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{{"a.pdf", "anterior"}, {"b.pdf", "anterior"}}));
        QCOMPARE(leer_arbol(origen_), antes);
    }

    void una_cancelacion_no_deja_carpetas_vacias()
    {
        // The destination folder "a" existed beforehand and must stay. "a/b" is created by the run
        // only for the temporary, so cancelling must remove it.
        escribir_archivo(ruta_en(origen_, "a/b/c.pdf"), crear_pdf_interminable());
        QVERIFY(QDir().mkpath(ruta_en(destino_, "a")));  // ya estaba: se queda
        // Se cancela con Ghostscript en marcha, cuando a/b ya se creó para su temporal.
        const Vigia vigia([this] { return hay_temporales(leer_arbol(destino_)); },
                          [this] { registro_.cancelacion().solicitar(); });
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(vigia.actuado());
        QVERIFY(resultado && resultado->cancelado);
        QVERIFY(QFileInfo(ruta_en(destino_, "a")).isDir());
        QVERIFY(!QFileInfo::exists(ruta_en(destino_, "a/b")));
        // Only the empty pre-existing folder remains. It is listed with a trailing slash and no
        // content.
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{{"a/", {}}}));
    }

    void cancelar_durante_un_aviso_no_empieza_el_archivo()
    {
        escribir_archivo(ruta_en(origen_, "a.txt"), "a");
        escribir_archivo(ruta_en(origen_, "b.txt"), "b");
        // al_informar runs during each report. Cancelling in the first announcement means no file
        // is written, not even a plain copy.
        registro_.al_informar = [this] { registro_.cancelacion().solicitar(); };
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 2, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado && resultado->cancelado);
        QCOMPARE(leer_arbol(destino_).size(), 0);
    }

    // A missing origin still returns a result that is not cancelled. The folder itself is recorded
    // as sin_escribir with a fixed reason.
    void una_carpeta_que_no_se_puede_leer_se_informa()
    {
        // Una carpeta que desaparece o no se deja listar no se pierde en silencio.
        const QString ausente = raiz_->filePath("desaparecida");
        const auto resultado = reducir_archivos_pdf(destino_, ausente, 0, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado && !resultado->cancelado);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir).size(), 1);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir)[0].ruta, ausente);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir)[0].motivo, QStringLiteral("no se pudo leer la carpeta"));
    }

#ifndef Q_OS_WIN
    void una_carpeta_sin_permiso_de_lectura_se_informa()
    {
        // root can list any folder, so removing permissions would not trigger the unreadable case.
        if (geteuid() == 0)
            QSKIP("root lee cualquier carpeta; el caso de la carpeta desaparecida cubre el mismo camino");
        escribir_archivo(ruta_en(origen_, "cerrada/a.txt"), "a");
        QVERIFY(QFile::setPermissions(ruta_en(origen_, "cerrada"), QFile::Permissions()));
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 0, perfil_, registro_, registro_.cancelacion());
        // Permissions are restored before any check. A failing QVERIFY returns early, and the
        // temporary tree could otherwise not be removed.
        QFile::setPermissions(ruta_en(origen_, "cerrada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(resultado);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir).size(), 1);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir)[0].ruta, ruta_en(origen_, "cerrada"));
    }

    // Opening a FIFO for reading blocks until a writer appears. The FIFO must be reported as
    // sin_escribir without stalling, while the regular file beside it is copied.
    void una_tuberia_no_cuelga_la_reduccion()
    {
        escribir_archivo(ruta_en(origen_, "a.txt"), "a");
        QVERIFY(mkfifo(QFile::encodeName(ruta_en(origen_, "tuberia")).constData(), 0600) == 0);
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 0, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir).size(), 1);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir)[0].ruta, ruta_en(origen_, "tuberia"));
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{{"a.txt", "a"}}));
    }

#endif

    // A link whose target does not exist is reported as sin_escribir under the link's own path.
    void un_enlace_roto_se_informa_como_no_escrito()
    {
        SALTAR_SIN_ENLACES();
        escribir_archivo(ruta_en(origen_, "a.txt"), "a");
        QVERIFY(QFile::link(ruta_en(origen_, "no-existe.pdf"), ruta_en(origen_, "roto.pdf")));
        const auto resultado = reducir(0);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir).size(), 1);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir)[0].ruta, ruta_en(origen_, "roto.pdf"));
    }
};

// Runs the slots without a GUI event loop.
QTEST_GUILESS_MAIN(TestReduccionArbol)
#include "test_reduccion_arbol.moc"
