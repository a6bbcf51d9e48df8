// SPDX-License-Identifier: GPL-3.0-or-later
// PDF hostiles de pocos KB, hechos aquí, ante el reductor y el comprobador de verdad:
// cada uno acaba con su respuesta, a tiempo y sin que el hijo pase de la memoria que
// el motor le deja (medida por el sistema al recogerlo, no por el reloj).
#include "arbol_prueba.h"
#include "memoria_hijo.h"
#include "medida_hijo.h"
#include "pdf_imagenes.h"
#include "protocolo_reductor.h"
#include "sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PdfHostil)

namespace {
QString junto_a_las_pruebas(const char* ruta_linux, const char* nombre_windows)
{
#ifdef Q_OS_WIN
    Q_UNUSED(ruta_linux);
    return QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath(nombre_windows));
#else
    Q_UNUSED(nombre_windows);
    return QString::fromUtf8(ruta_linux);
#endif
}

const QString no_se_lee = QStringLiteral("ilegible\tno se pudo leer el original para comprobar el resultado");

// Lo que se deja a cada archivo: el límite de tiempo de un archivo de pocos KB; con
// AddressSanitizer y UBSan cada hijo va varias veces más despacio.
#ifdef QUELMAR_SANITIZADORES
constexpr int limite_ms = 4 * 60'000;
#else
constexpr int limite_ms = 60'000;
#endif
}

class TestPdfHostil : public QObject {
    Q_OBJECT
private slots:
    void cada_pdf_hostil_acaba_con_su_motivo_a_tiempo_y_en_su_memoria_data()
    {
        QTest::addColumn<PdfHostil>("clase");
        QTest::addColumn<QString>("programa");  // "reductor" o el verbo del comprobador
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("respuesta");
        // Un recorrido cortado no sabe a qué tamaño se ve ninguna imagen: no toca ninguna.
        const int inabarcable = protocolo_reductor::impedido::inabarcable;
        const QString no_medible = QStringLiteral("no_reducidas\tinabarcable");
        QTest::newRow("contenido bomba, reductor") << PdfHostil::contenido_bomba << "reductor" << inabarcable
                                                   << no_medible;
        QTest::newRow("contenido bomba, comparar") << PdfHostil::contenido_bomba << "comparar" << 0
                                                   << "infiel\tel resultado estaba dañado";
        QTest::newRow("adjunto bomba, examinar") << PdfHostil::adjunto_bomba << "examinar" << 0 << no_se_lee;
        QTest::newRow("xmp bomba, examinar") << PdfHostil::xmp_bomba << "examinar" << 0 << no_se_lee;
        // La foto se dibuja a 75 pt: ninguna medida tomada tras una escala infinita vale.
        QTest::newRow("escala no finita, reductor") << PdfHostil::escala_no_finita << "reductor" << inabarcable
                                                    << no_medible;
        QTest::newRow("formularios costosos, reductor") << PdfHostil::formularios_costosos << "reductor"
                                                        << inabarcable << no_medible;
    }

    void cada_pdf_hostil_acaba_con_su_motivo_a_tiempo_y_en_su_memoria()
    {
        QFETCH(PdfHostil, clase);
        QFETCH(QString, programa);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = QDir::toNativeSeparators(carpeta.filePath("hostil.pdf"));
        const QString salida = QDir::toNativeSeparators(carpeta.filePath("salida.pdf"));
        const QByteArray pdf = crear_pdf_hostil(clase);
        QVERIFY2(pdf.size() < 512 * 1024, qPrintable(QString::number(pdf.size())));
        escribir_archivo(origen, pdf);

        const SalidaMedida medida =
            programa == QLatin1String("reductor")
                ? ejecutar_midiendo(junto_a_las_pruebas(QUELMAR_REDUCTOR, "quelmar-reductor.exe"), {origen, salida},
                                    limite_ms)
                : ejecutar_midiendo(junto_a_las_pruebas(QUELMAR_COMPROBADOR, "quelmar-comprobador.exe"),
                                    programa == QLatin1String("comparar") ? QStringList{programa, origen, origen}
                                                                          : QStringList{programa, origen},
                                    limite_ms);
        QVERIFY(medida.a_tiempo);
        QFETCH(int, codigo);
        QFETCH(QString, respuesta);
        QCOMPARE(medida.codigo, codigo);
        QCOMPARE(medida.primera, respuesta);
        // El reductor no deja nada cuando no reduce.
        QVERIFY(!QFile::exists(salida));
        if (medida.pico_bytes < 0)
            return;
        const qint64 maxima = obtener_memoria_maxima_hijo(obtener_memoria_fisica());
        qInfo("pico de memoria: %lld MB (límite del hijo: %lld MB)", medida.pico_bytes >> 20, maxima >> 20);
        QVERIFY2(medida.pico_bytes < maxima, qPrintable(QString::number(medida.pico_bytes >> 20)));
    }
};

QTEST_GUILESS_MAIN(TestPdfHostil)
#include "test_pdf_hostil.moc"
