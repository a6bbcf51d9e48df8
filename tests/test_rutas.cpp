// SPDX-License-Identifier: GPL-3.0-or-later
#include "rutas.h"

#include <QTest>

// The helpers under test work on path strings only, without touching the disk. Windows paths can
// therefore be checked on any platform by passing "\\" as the separator.
class TestRutas : public QObject {
    Q_OBJECT
private slots:
    void une_solo_donde_falta_separador_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("unida");
        // A separator is added only when the folder does not already end in "/" or in the given
        // separator. For example, "C:/" with "\\" gives "C:/x.pdf", not "C:/\\x.pdf".
        QTest::newRow("linux") << "/datos/Informes" << "/" << "/datos/Informes/x.pdf";
        QTest::newRow("windows con barras del selector") << "C:/A/Informes" << "\\" << "C:/A/Informes\\x.pdf";
        QTest::newRow("windows raíz con barra") << "C:/" << "\\" << "C:/x.pdf";
        QTest::newRow("windows raíz con barra invertida") << "C:\\" << "\\" << "C:\\x.pdf";
        QTest::newRow("linux raíz") << "/" << "/" << "/x.pdf";
        // With "/" as the separator, a trailing backslash is an ordinary character of the name, so
        // a "/" is still added after it.
        QTest::newRow("barra invertida en linux es un carácter") << "/a\\" << "/" << "/a\\/x.pdf";
    }

    void une_solo_donde_falta_separador()
    {
        QFETCH(QString, carpeta);
        QFETCH(QString, separador);
        QFETCH(QString, unida);
        // Mixed separators in the folder are kept as they are. Only the joint between folder and
        // name uses the separator passed in.
        QCOMPARE(unir_ruta(carpeta, "x.pdf", separador), unida);
    }

    void refleja_solo_el_comienzo_data()
    {
        QTest::addColumn<QString>("nombre_dir");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("espejo");
        QTest::newRow("raíz") << "docs" << "docs" << "docs_reduced";
        // Only the leading occurrence of the source is replaced. The second "docs" deeper in the
        // path is part of the subtree and stays.
        QTest::newRow("repite el origen más abajo") << "docs/7/docs" << "docs" << "docs_reduced/7/docs";
        QTest::newRow("windows") << "C:/A/Informes\\123" << "C:/A/Informes" << "C:/A/Informes_reduced\\123";
    }

    void refleja_solo_el_comienzo()
    {
        QFETCH(QString, nombre_dir);
        QFETCH(QString, origen);
        QFETCH(QString, espejo);
        // The mirror folder is always the source plus "_reduced", matching the naming of the
        // destination.
        QCOMPARE(obtener_carpeta_espejo(nombre_dir, origen, origen + "_reduced"), espejo);
    }

    void rutas_de_windows_como_texto()
    {
        // Origen elegido con el selector ("/") y subcarpeta añadida por el recorrido ("\\").
        const QString origen = "C:/A/Informes";
        // The folder picker gives "/" and the walk adds "\\", so carpeta becomes
        // "C:/A/Informes\\123". Every later step has to cope with both kinds of separator in one
        // string.
        const QString carpeta = unir_ruta(origen, "123", "\\");
        QCOMPARE(unir_ruta(carpeta, "x.pdf", "\\"), QStringLiteral("C:/A/Informes\\123\\x.pdf"));
        // Mirroring swaps the "C:/A/Informes" prefix for "C:/A/Informes_reduced" and keeps
        // "\\123". The last element taken on "\\" is then "123".
        const QString espejo = obtener_carpeta_espejo(carpeta, origen, origen + "_reduced");
        QCOMPARE(unir_ruta(espejo, "x.pdf", "\\"), QStringLiteral("C:/A/Informes_reduced\\123\\x.pdf"));
        QCOMPARE(obtener_ultimo_elemento(espejo, "\\"), QStringLiteral("123"));
    }

    void ultimo_elemento_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("windows mezcla de barras") << "C:/A/Informes_reduced\\123" << "\\" << "123";
        // With "\\" as separator and no backslash present, nothing is split off and the whole
        // string is returned. Forward slashes do not count as separators here.
        QTest::newRow("windows sin barra invertida") << "C:/A/Informes_reduced" << "\\" << "C:/A/Informes_reduced";
        QTest::newRow("linux") << "/datos/x_reduced/2024/007" << "/" << "007";
        QTest::newRow("sin separador") << "123" << "/" << "123";
    }

    void ultimo_elemento()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, separador);
        QFETCH(QString, ultimo);
        QCOMPARE(obtener_ultimo_elemento(ruta, separador), ultimo);
    }

    void carpeta_padre_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("padre");
        // On Windows a drive root keeps its trailing separator: the parent of "C:/Informes" is
        // "C:/", and "C:/" is its own parent.
        QTest::newRow("windows unidad") << "C:/Informes" << true << "C:/";
        QTest::newRow("windows raíz de la unidad") << "C:/" << true << "C:/";
        QTest::newRow("windows unidad barra invertida") << "C:\\Informes" << true << "C:\\";
        QTest::newRow("windows mezcla") << "C:/A\\Informes" << true << "C:/A";
        // For a network path the parent stops at the share, "\\\\servidor\\compartida". A doubled
        // separator in row 250 is dropped along with the last element, so "C:/A//Informes" gives
        // "C:/A".
        QTest::newRow("windows red") << "\\\\servidor\\compartida\\Informes" << true << "\\\\servidor\\compartida";
        QTest::newRow("windows separadores dobles") << "C:/A//Informes" << true << "C:/A";
        QTest::newRow("linux raíz") << "/Informes" << false << "/";
        QTest::newRow("linux") << "/datos/Informes" << false << "/datos";
        // On Linux only "/" separates. "a\\b" is one name, so the parent is "/datos".
        QTest::newRow("linux barra invertida no separa") << "/datos/a\\b" << false << "/datos";
        QTest::newRow("linux relativa") << "docs/Informes" << false << "docs";
        // A path with no separator has an empty parent.
        QTest::newRow("sin separador") << "Informes" << false << "";
    }

    void carpeta_padre()
    {
        QFETCH(QString, ruta);
        QFETCH(bool, windows);
        QFETCH(QString, padre);
        QCOMPARE(obtener_carpeta_padre(ruta, windows), padre);
    }

    void protege_las_rutas_de_ghostscript_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("protegida");
        // A relative path gets "./" in front, or ".\\" on Windows. This way the argument
        // Ghostscript receives can never begin with "-", "@", "%" or "|", which it would read as
        // an option, an argument file, a device or a pipe instead of a file name.
        QTest::newRow("opción") << "-dNOSAFER/x.pdf" << false << "./-dNOSAFER/x.pdf";
        QTest::newRow("lista de argumentos") << "@lista" << false << "./@lista";
        QTest::newRow("tubería de gs") << "%pipe%touch X;/a.pdf" << false << "./%pipe%touch X;/a.pdf";
        QTest::newRow("barra vertical") << "|touch X;_reduced/t.tmp" << false << "./|touch X;_reduced/t.tmp";
        QTest::newRow("dispositivo") << "%d%s/a.pdf" << false << "./%d%s/a.pdf";
        QTest::newRow("relativa sencilla") << "docs/-x.pdf" << false << "./docs/-x.pdf";
        // Absolute Linux paths already begin with "/" and are returned unchanged, even with
        // "%pipe%" inside.
        QTest::newRow("absoluta linux") << "/a/%pipe%/b.pdf" << false << "/a/%pipe%/b.pdf";
        QTest::newRow("barra invertida en linux") << "\\x\\a.pdf" << false << "./\\x\\a.pdf";
        QTest::newRow("unidad windows") << "C:/A/Informes\\x.pdf" << true << "C:/A/Informes\\x.pdf";
        // When the Windows flag is false, "C:" is not a drive. "C:/A/x.pdf" then counts as
        // relative and is prefixed.
        QTest::newRow("unidad en linux") << "C:/A/x.pdf" << false << "./C:/A/x.pdf";
        // Drive and network paths on Windows are already absolute and are left alone.
        QTest::newRow("red windows") << "\\\\srv\\d\\x.pdf" << true << "\\\\srv\\d\\x.pdf";
        QTest::newRow("relativa windows") << "%pipe%calc\\x.pdf" << true << ".\\%pipe%calc\\x.pdf";
    }

    void protege_las_rutas_de_ghostscript()
    {
        QFETCH(QString, ruta);
        QFETCH(bool, windows);
        QFETCH(QString, protegida);
        QCOMPARE(proteger_ruta_para_gs(ruta, windows), protegida);
    }

    void escapa_la_plantilla_de_salida()
    {
        // Ghostscript reads "%" in an output file name as a format code such as "%d". Each "%" is
        // doubled so that "50%" and "b%d" stay literal: one "%" becomes "%%".
        QCOMPARE(escapar_plantilla_salida("/a/50%/b%d.tmp"), QStringLiteral("/a/50%%/b%%d.tmp"));
    }
};

QTEST_GUILESS_MAIN(TestRutas)
#include "test_rutas.moc"
