// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "carpeta_trabajo.h"
#include "perfil_prueba.h"
#include "recorrido.h"
#include "reglas_origen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One QTemporaryDir serves every slot of the object, and QtTest calls init before each test
// function and each data row, so files left by earlier slots stay in raiz_. That is why the checks
// compare a before/after snapshot of the tree rather than expecting it to be empty.
class TestReglasOrigen : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Creating the temporary directory can fail, for example when the temp location is not
        // writable; every later filePath would then point nowhere, so the slot stops here.
        QVERIFY(raiz_.isValid());
        // Writing a file inside "carpeta" is what creates that folder. Together with archivo.pdf
        // this gives the data rows an existing folder and an existing plain file to tell apart.
        escribir_archivo(raiz_.filePath("carpeta/a.pdf"), "x");
        escribir_archivo(raiz_.filePath("archivo.pdf"), "x");
    }

    void comprueba_el_origen_data()
    {
        QTest::addColumn<QString>("relativa");  // sobre la carpeta temporal; "=" indica una ruta absoluta
        QTest::addColumn<QString>("error");
        QTest::newRow("carpeta") << "carpeta" << "";
        // A trailing separator is rejected as invalid even though "carpeta" itself exists. The
        // same holds for a trailing backslash, and for roots and "." or ".." endings.
        QTest::newRow("con barra final") << "carpeta/" << "Error: ruta de origen inválida.";
        QTest::newRow("con barra invertida final") << "carpeta\\" << "Error: ruta de origen inválida.";
        QTest::newRow("raíz de linux") << "=/" << "Error: ruta de origen inválida.";
        QTest::newRow("raíz de unidad") << "=C:/" << "Error: ruta de origen inválida.";
        QTest::newRow("raíz de unidad invertida") << "=C:\\" << "Error: ruta de origen inválida.";
        // "=" with nothing after it becomes an empty string once mid(1) drops the marker, so this
        // row checks an empty path.
        QTest::newRow("vacía") << "=" << "Error: ruta de origen inválida.";
        QTest::newRow("acaba en punto") << "carpeta/." << "Error: ruta de origen inválida.";
        QTest::newRow("acaba en dos puntos") << "carpeta/.." << "Error: ruta de origen inválida.";
        QTest::newRow("no existe") << "nada" << "Error: ruta de origen no existe.";
        QTest::newRow("archivo") << "archivo.pdf" << "Error: ruta de origen no es una carpeta.";
        // The syntax check must run before the existence check. "nada/" names nothing on disk, yet
        // the error expected is "inválida", not "no existe".
        QTest::newRow("barra final gana a no existe") << "nada/" << "Error: ruta de origen inválida.";
        // The trailing space is kept, not trimmed. "carpeta " is therefore a different name that
        // does not exist.
        QTest::newRow("con espacios al final") << "carpeta " << "Error: ruta de origen no existe.";
    }

    void comprueba_el_origen()
    {
        QFETCH(QString, relativa);
        QFETCH(QString, error);
        // For example, "=C:/" becomes "C:/" and "carpeta" becomes "<raiz>/carpeta".
        const QString ruta = relativa.startsWith('=') ? relativa.mid(1) : raiz_.filePath(relativa);
        // The snapshot taken here is compared at the end. It shows that checking a path never
        // creates, changes or removes anything under raiz_, whether the path is accepted or
        // rejected.
        const auto antes = leer_arbol(raiz_.path());
        QStringList errores;
        // Errors arrive only through the callback. A rejection must produce exactly one message
        // and an empty optional.
        const auto origen = obtener_directorio_origen(ruta, [&](const QString& e) { errores.append(e); });
        if (error.isEmpty()) {
            // An accepted path comes back exactly as given, not normalised or made absolute.
            QCOMPARE(origen, std::optional<QString>(ruta));
            QVERIFY(errores.isEmpty());
        } else {
            QVERIFY(!origen);
            QCOMPARE(errores, QStringList{error});
        }
        QCOMPARE(leer_arbol(raiz_.path()), antes);
    }

    void acepta_ruta_relativa_y_enlace()
    {
        SALTAR_SIN_ENLACES();
        // Relative names such as "carpeta" and "enlace" are resolved against the working
        // directory. The slot therefore fails if the change to raiz_ did not take effect.
        GuardaCarpetaTrabajo guarda(raiz_.path());
        QVERIFY(guarda.cambiada());
        QStringList errores;
        const auto origen = obtener_directorio_origen("carpeta", [&](const QString& e) { errores.append(e); });
        // The link is created after "carpeta" has been checked and points at that folder. A link
        // to a folder is accepted as a source and returned under the name typed, not its target.
        QVERIFY(QFile::link(raiz_.filePath("carpeta"), raiz_.filePath("enlace")));
        const auto enlace = obtener_directorio_origen("enlace", [&](const QString& e) { errores.append(e); });
        QCOMPARE(origen, std::optional<QString>("carpeta"));
        QCOMPARE(enlace, std::optional<QString>("enlace"));
        QVERIFY(errores.isEmpty());
    }

    void cuenta_pdf_data()
    {
        QTest::addColumn<int>("sensibilidad");
        QTest::addColumn<int>("esperado");
        // Six entries are written: a.pdf, b.PDF, c.txt, .d.pdf, sub/e.pdf and .oculto/f.pdf. The
        // two rows differ only by b.PDF. So in the case-sensitive row just two of the four
        // lower-case ".pdf" entries are counted.
        QTest::newRow("linux respeta mayúsculas") << int(Qt::CaseSensitive) << 2;
        QTest::newRow("windows las ignora") << int(Qt::CaseInsensitive) << 3;
    }

    void cuenta_pdf()
    {
        QFETCH(int, sensibilidad);
        QFETCH(int, esperado);
#ifdef Q_OS_WIN
        const QString origen = raiz_.filePath("arbol [x]");  // Windows no admite "*" ni "?"
#else
        // The brackets, "*" and "?" in the folder name would act as wildcards if the path were
        // used as a pattern. The count must treat them as plain characters.
        const QString origen = raiz_.filePath("arbol [x]*?");
#endif
        escribir_archivo(ruta_en(origen, "a.pdf"), "x");
        escribir_archivo(ruta_en(origen, "b.PDF"), "x");
        escribir_archivo(ruta_en(origen, "c.txt"), "x");
        escribir_archivo(ruta_en(origen, ".d.pdf"), "x");
        escribir_archivo(ruta_en(origen, "sub/e.pdf"), "x");
        escribir_archivo(ruta_en(origen, ".oculto/f.pdf"), "x");
        QCOMPARE(contar_archivos_pdf(origen, Qt::CaseSensitivity(sensibilidad)), esperado);
    }

    // With no sensitivity argument the count follows the platform. On Windows a.pdf, b.PDF and
    // sub/c.Pdf all count (3); elsewhere only a.pdf counts (1).
    void el_recuento_sin_regla_sigue_la_del_sistema()
    {
        const QString origen = raiz_.filePath("mayusculas");
        escribir_archivo(ruta_en(origen, "a.pdf"), "x");
        escribir_archivo(ruta_en(origen, "b.PDF"), "x");
        escribir_archivo(ruta_en(origen, "sub/c.Pdf"), "x");
#ifdef Q_OS_WIN
        QCOMPARE(contar_archivos_pdf(origen), 3);
#else
        QCOMPARE(contar_archivos_pdf(origen), 1);
#endif
    }

    void cuenta_carpetas_pdf_y_enlaces()
    {
        SALTAR_SIN_ENLACES();
        const QString origen = raiz_.filePath("enlaces");
        // A folder whose own name ends in ".pdf" is counted, and so is its content. With g.pdf
        // reached through the link, the expected total is informe.pdf + dentro.pdf + g.pdf = 3.
        escribir_archivo(ruta_en(origen, "informe.pdf/dentro.pdf"), "x");  // la carpeta también cuenta
        escribir_archivo(raiz_.filePath("fuera/g.pdf"), "x");
        QVERIFY(QFile::link(raiz_.filePath("fuera"), ruta_en(origen, "enlace_fuera")));
        QCOMPARE(contar_archivos_pdf(origen, Qt::CaseSensitive), 3);
    }

    void un_bucle_de_enlaces_no_cuelga_el_recuento()
    {
        SALTAR_SIN_ENLACES();
        const QString origen = raiz_.filePath("bucle");
        escribir_archivo(ruta_en(origen, "a.pdf"), "x");
        escribir_archivo(ruta_en(origen, "sub/b.pdf"), "x");
        // Two loops are built: "sub/arriba" points back to the source and "sub/aqui" points to its
        // own parent. A total of 2 means a.pdf and b.pdf are each counted once and the walk ends.
        QVERIFY(QFile::link(origen, ruta_en(origen, "sub/arriba")));
        QVERIFY(QFile::link(ruta_en(origen, "sub"), ruta_en(origen, "sub/aqui")));
        QCOMPARE(contar_archivos_pdf(origen, Qt::CaseSensitive), 2);
    }

    void arbol_sin_pdf_cuenta_cero()
    {
        escribir_archivo(raiz_.filePath("vacio/nota.txt"), "x");
        // A tree with no PDFs yields 0, not an error.
        QCOMPARE(contar_archivos_pdf(raiz_.filePath("vacio"), Qt::CaseSensitive), 0);
    }

    void nombra_el_destino_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::newRow("windows") << "C:/A/Informes" << "C:/A/Informes_reduced";
        // "_reduced" is appended every time, even when the name already ends with it. Reducing an
        // earlier result therefore never writes into the same folder.
        QTest::newRow("ya reducido") << "/datos/Informes_reduced" << "/datos/Informes_reduced_reduced";
    }

    void nombra_el_destino()
    {
        QFETCH(QString, origen);
        QFETCH(QString, destino);
        QCOMPARE(obtener_directorio_destino(origen), destino);
    }

private:
    // The directory lives as long as the test object and is removed when it is destroyed. It is
    // not recreated between slots.
    QTemporaryDir raiz_;
};

// No widget is built, so a QCoreApplication-based main is enough.
QTEST_GUILESS_MAIN(TestReglasOrigen)
#include "test_reglas_origen.moc"
