// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "cancelacion.h"
#include "perfil_prueba.h"
#include "prueba_reduccion.h"
#include "trabajo.h"

#include <QDir>
#include <QTest>

// The base fixture supplies raiz_, origen_, destino_, perfil_ and registro_. registro_ collects
// the errors, states, console lines and progress values a job reports, and also provides the
// cancellation token.
class TestTrabajo : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before every slot and every data row, so each run starts from a freshly prepared
        // fixture and an empty registro_.
        preparar();
    }

    void una_ruta_rechazada_no_escribe_nada_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("error");
        // The paths are relative to raiz_: a missing folder, a trailing separator, a trailing "."
        // and a file instead of a folder.
        QTest::newRow("no existe") << "Otros" << "Error: ruta de origen no existe.";
        QTest::newRow("barra final") << "Informes/" << "Error: ruta de origen inválida.";
        QTest::newRow("punto final") << "Informes/." << "Error: ruta de origen inválida.";
        QTest::newRow("archivo") << "Informes/a.pdf" << "Error: ruta de origen no es una carpeta.";
    }

    void una_ruta_rechazada_no_escribe_nada()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, error);
        // A real PDF is placed in the source. If a bad path were accepted by mistake, the job
        // would have something to write, and the tree comparison would catch it.
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir(50));
        const auto antes = leer_arbol(raiz_->path());
        const auto resultado = ejecutar_trabajo(raiz_->filePath(ruta), perfil_, registro_, registro_.cancelacion());
        QVERIFY(!resultado);
        QCOMPARE(registro_.errores, QStringList{error});
        // A rejected path must stop the job before any state is reported, with exactly one error
        // and no change anywhere under raiz_.
        QVERIFY(registro_.estados.isEmpty());
        QCOMPARE(leer_arbol(raiz_->path()), antes);
    }

    void un_trabajo_completo_reduce_y_completa_ce()
    {
        // The input is one PDF and one text file in 2024/01, plus an empty 2024/02 holding only a
        // CE folder.
        escribir_archivo(ruta_en(origen_, "2024/01/a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen_, "2024/01/nota.txt"), "nota");
        QVERIFY(QDir().mkpath(ruta_en(origen_, "2024/02/CE")));
        const auto antes = leer_arbol(origen_);
        const auto resultado = ejecutar_trabajo(origen_, perfil_, registro_, registro_.cancelacion());

        QVERIFY(resultado && !resultado->cancelado);
        QVERIFY(!resultado->hay(Desenlace::sin_reducir));
        // The text file is copied as is, the PDF is reduced, and nothing is left unreduced.
        QCOMPARE(resultado->rutas(Desenlace::copiado), QStringList{ruta_en(origen_, "2024/01/nota.txt")});
        QCOMPARE(resultado->rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "2024/01/a.pdf")});
        QCOMPARE(leer_arbol(origen_), antes);
        const auto copia = leer_arbol(destino_);
        // Folder keys end in "/". The empty 2024/02 and its CE do not reach the copy. CE folders
        // appear in 2024 and 2024/01, the folders that lacked one.
        QCOMPARE(copia.keys(), (QStringList{"2024/", "2024/01/", "2024/01/CE/", "2024/01/a.pdf", "2024/01/nota.txt", "2024/CE/"}));
        QCOMPARE(copia.value("2024/01/nota.txt"), QByteArray("nota"));
        // The last progress value reported is 1.0, meaning complete.
        QCOMPARE(registro_.progresos.last(), 1.0);
        QCOMPARE(registro_.consola.mid(0, 3), (QStringList{"Reduciendo archivos...", "Reducción terminada.",
                                                          "Creando directorios CE faltantes..."}));
        // The CE messages come in the order 2024, then 2024/01. The trailing "." is the full stop
        // of the sentence, not part of the path.
        QCOMPARE(registro_.consola.mid(3, 2), (QStringList{"Creo directorio CE en " + ruta_en(destino_, "2024."),
                                                          "Creo directorio CE en " + ruta_en(destino_, "2024/01.")}));
        QCOMPARE(registro_.consola.last(), QStringLiteral("Creación de directorios CE faltantes terminada."));
    }

    void un_trabajo_cancelado_no_completa_ce()
    {
        escribir_archivo(ruta_en(origen_, "7/a.txt"), "a");
        // The first report from the job requests cancellation, so the job stops at its first
        // opportunity.
        registro_.al_informar = [this] { registro_.cancelacion().solicitar(); };
        const auto resultado = ejecutar_trabajo(origen_, perfil_, registro_, registro_.cancelacion());
        // A cancelled job still returns a result, with cancelado set. The CE step is skipped
        // entirely, both its message and its folders.
        QVERIFY(resultado && resultado->cancelado);
        QVERIFY(!registro_.consola.contains("Creando directorios CE faltantes..."));
        QVERIFY(!QFileInfo(ruta_en(destino_, "7/CE")).exists());
    }
};

QTEST_GUILESS_MAIN(TestTrabajo)
#include "test_trabajo.moc"
