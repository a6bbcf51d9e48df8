// SPDX-License-Identifier: GPL-3.0-or-later
// El segundo camino: donde Ghostscript no sirve, se reducen solo las imágenes. Un
// reductor que falla, cuelga o da algo que el comprobador no acepta deja el original
// tal cual, con el motivo de los dos caminos; todos los pasos caben en su tiempo.
#include "arbol_prueba.h"
#include "pdf_rasgos.h"
#include "pdf_imagenes.h"
#include "plano_sin_dibujar.h"
#include "perfil_prueba.h"
#include "prueba_reduccion.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTest>

namespace {
const QString pierde_etiquetas = QStringLiteral("Ghostscript no conserva las etiquetas de accesibilidad y");

// Etiquetado y con una foto de más resolución de la que se ve: Ghostscript ni se prueba.
QByteArray crear_etiquetado_con_foto()
{
    Rasgos rasgos;
    rasgos.etiquetas = true;
    rasgos.foto = true;
    return crear_pdf_con_rasgos(rasgos);
}
}

class TestReduccionImagenes : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        preparar();
    }

    void un_reductor_que_no_sirve_deja_el_original_con_su_motivo_data()
    {
        QTest::addColumn<QString>("cuerpo");  // recibe "$1" (original) y "$2" (salida)
        QTest::addColumn<QByteArray>("escrito");  // lo que el guion copia a la salida
        QTest::addColumn<QString>("motivo");
        Rasgos etiquetado;
        etiquetado.etiquetas = true;
        Rasgos sin_etiquetas;
        QTest::newRow("cae") << "kill -SEGV $$" << QByteArray() << " la reducción de imágenes falló";
        QTest::newRow("cuelga") << "exec sleep 600" << QByteArray() << " la reducción de imágenes tardó más de 3 s";
        QTest::newRow("no puede leerlo") << "exit 4" << QByteArray() << " la reducción de imágenes no pudo leerlo";
        QTest::newRow("nada que reducir") << "exit 3" << QByteArray() << " no tiene imágenes que reducir";
        // Lo que dejó las imágenes que se ven con más resolución de la que hace falta.
        QTest::newRow("no sale menor") << "exit 5" << QByteArray() << " la reducción de imágenes no lo hizo más pequeño";
        QTest::newRow("JPEG 2000") << "exit 6" << QByteArray() << " sus imágenes son JPEG 2000, que no se reducen";
        QTest::newRow("1 bit") << "exit 7" << QByteArray() << " sus imágenes son de 1 bit, que no se reducen";
        QTest::newRow("2 o 4 bits") << "exit 8" << QByteArray() << " sus imágenes son de 2 o 4 bits, que no se reducen";
        QTest::newRow("indexada") << "exit 9" << QByteArray()
                                  << " sus imágenes son de colores indexados, que no se reducen";
        QTest::newRow("otro color") << "exit 10" << QByteArray()
                                    << " sus imágenes tienen un espacio de color que no se reduce";
        QTest::newRow("transparencia") << "exit 11" << QByteArray()
                                       << " sus imágenes tienen una transparencia que no se reduce";
        QTest::newRow("demasiado grande") << "exit 12" << QByteArray()
                                          << " sus imágenes son demasiado grandes para reducirlas";
        QTest::newRow("imagen ilegible") << "exit 13" << QByteArray() << " sus imágenes no se pueden leer";
        QTest::newRow("uso aparte") << "exit 14" << QByteArray()
                                    << " sus imágenes se usan también en patrones, glifos, apariencias o máscaras, "
                                       "que no se reducen";
        QTest::newRow("inabarcable") << "exit 15" << QByteArray()
                                     << " su contenido es demasiado complejo para medir sus imágenes";
        QTest::newRow("otro código") << "exit 1" << QByteArray() << " la reducción de imágenes falló";
        QTest::newRow("un código de más") << "exit 17" << QByteArray() << " la reducción de imágenes falló";
        QTest::newRow("no escribe un pdf") << "echo basura > \"$2\"" << QByteArray()
                                           << " la reducción de imágenes falló";
        QTest::newRow("más grande") << "cat \"$1\" \"$1\" > \"$2\"" << QByteArray()
                                    << " la reducción de imágenes no lo hizo más pequeño";
        QTest::newRow("otras palabras") << "cp \"$ESCRITO\" \"$2\""
                                        << crear_pdf_con_rasgos(etiquetado, Alteracion::texto_cambiado)
                                        << ", reducidas solo sus imágenes, la página 1 cambiaba palabras";
        QTest::newRow("sin las etiquetas") << "cp \"$ESCRITO\" \"$2\"" << crear_pdf_con_rasgos(sin_etiquetas)
                                           << ", reducidas solo sus imágenes, el resultado perdía las etiquetas de "
                                              "accesibilidad";
    }

    void un_reductor_que_no_sirve_deja_el_original_con_su_motivo()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QString, cuerpo);
        QFETCH(QByteArray, escrito);
        const QString ruta_escrito = raiz_->filePath("escrito.pdf");
        escribir_archivo(ruta_escrito, escrito);
        const QByteArray pdf = crear_etiquetado_con_foto();
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        perfil_.ruta_reductor =
            crear_hijo_simulado(raiz_->path(), "reductor", "ESCRITO='" + ruta_escrito + "'\n" + cuerpo);
        limite_ = {3000, 0};
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir);
        QCOMPARE(sin_reducir.size(), 1);
        QFETCH(QString, motivo);
        QCOMPARE(sin_reducir[0].motivo, pierde_etiquetas + motivo);
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), pdf);
    }

    // Lo que el examen sabe sin ninguna imagen XObject no pasa por el reductor de imágenes
    // (un proceso por archivo, en un árbol de texto): el desenlace y el motivo, los de
    // siempre. Con alguna imagen sí se le pregunta.
    void sin_imagenes_no_se_arranca_el_reductor_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<bool>("menor");  // Ghostscript lo deja menor, con menos figuras
        QTest::addColumn<int>("desenlace");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("arrancado");
        Rasgos etiquetado;
        etiquetado.etiquetas = true;
        const QString sin_nada = QStringLiteral(" no tiene imágenes que reducir");
        const int sin_reducir = int(Desenlace::sin_reducir);
        QTest::newRow("etiquetado, desde el examen")
            << crear_pdf_con_rasgos(etiquetado) << false << sin_reducir << pierde_etiquetas + sin_nada << false;
        QTest::newRow("etiquetado con foto") << crear_etiquetado_con_foto() << false << sin_reducir
                                             << pierde_etiquetas + sin_nada << true;
        QTest::newRow("Ghostscript no lo deja menor")
            << crear_pdf_sin_comprimir() << false << int(Desenlace::copiado) << QString() << false;
        QTest::newRow("Ghostscript cambia su aspecto")
            << crear_pdf_sin_comprimir() << true << sin_reducir
            << QStringLiteral("la página 1 cambiaba de aspecto y") + sin_nada << false;
    }

    void sin_imagenes_no_se_arranca_el_reductor()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QByteArray, pdf);
        QFETCH(bool, menor);
        QFETCH(int, desenlace);
        QFETCH(QString, motivo);
        QFETCH(bool, arrancado);
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        const QString otro = raiz_->filePath("otro.pdf");
        escribir_archivo(otro, crear_pdf_sin_comprimir(10));
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs",
                                              menor ? "cp '" + otro + "' \"$SALIDA\""
                                                    : QStringLiteral("cat \"$ENTRADA\" \"$ENTRADA\" > \"$SALIDA\""));
        // Responde como el de verdad a un PDF sin imágenes, y deja constancia si no es el
        // paso sin pérdida tras Ghostscript.
        const QString marca = raiz_->filePath("arrancado");
        perfil_.ruta_reductor =
            crear_hijo_simulado(raiz_->path(), "reductor", "[ \"$1\" = reempaquetar ] || touch '" + marca + "'; exit 3");
        const auto resultado = reducir(1);
        QCOMPARE(resultado.archivos.size(), 1);
        QCOMPARE(int(resultado.archivos[0].desenlace), desenlace);
        QCOMPARE(resultado.archivos[0].motivo, motivo);
        QCOMPARE(QFile::exists(marca), arrancado);
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), pdf);
    }

    // El paso sin pérdida tras Ghostscript solo arranca si lo que escribió lleva algún JPEG.
    void sin_jpeg_tras_ghostscript_no_se_arranca_el_paso_sin_perdida_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<bool>("arrancado");
        QTest::newRow("solo texto") << con_plano_sin_dibujar(crear_pdf_con_rasgos(Rasgos{})) << false;
        QTest::newRow("con una foto")
            << con_plano_sin_dibujar(crear_pdf_con_imagen(VarianteImagen::reducible)) << true;
    }

    void sin_jpeg_tras_ghostscript_no_se_arranca_el_paso_sin_perdida()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QByteArray, pdf);
        QFETCH(bool, arrancado);
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        const QString marca = raiz_->filePath("reempaquetado");
        perfil_.ruta_reductor = crear_hijo_simulado(raiz_->path(), "reductor",
                                                  "[ \"$1\" = reempaquetar ] && touch '" + marca + "'; exec '"
                                                      + obtener_perfil_prueba().ruta_reductor + "' \"$@\"");
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> reducidos = resultado.con_desenlace(Desenlace::reducido);
        QCOMPARE(reducidos.size(), 1);
        QCOMPARE(reducidos[0].camino, Camino::ghostscript);
        QCOMPARE(QFile::exists(marca), arrancado);
    }

    // Si el paso sin pérdida tras Ghostscript falla, cuelga o deja algo que no es un
    // PDF, queda lo que escribió Ghostscript, y el archivo se reduce igual.
    void un_reempaquetado_que_no_sirve_deja_lo_de_ghostscript_data()
    {
        QTest::addColumn<QString>("cuerpo");  // recibe "reempaquetar", "$2" (de Ghostscript) y "$3" (salida)
        QTest::newRow("cae") << "kill -SEGV $$";
        QTest::newRow("cuelga") << "exec sleep 600";
        QTest::newRow("dice que sí y escribe basura") << "echo basura > \"$3\"; exit 0";
        QTest::newRow("escribe uno mayor") << "cat \"$2\" \"$2\" > \"$3\"; exit 0";
    }

    void un_reempaquetado_que_no_sirve_deja_lo_de_ghostscript()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QString, cuerpo);
        Rasgos rasgos;
        rasgos.foto = true;
        const QByteArray pdf = con_plano_sin_dibujar(crear_pdf_con_rasgos(rasgos));
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        perfil_.ruta_reductor = crear_hijo_simulado(raiz_->path(), "reductor", cuerpo);
        limite_ = {5000, 0};
        const auto resultado = reducir(1);
        QCOMPARE(resultado.con_desenlace(Desenlace::reducido).value(0).camino, Camino::ghostscript);
        const QByteArray copia = leer_arbol(destino_).value("a.pdf");
        QVERIFY(copia.startsWith("%PDF-") && copia.size() < pdf.size());
        // Ningún temporal se queda en la carpeta de destino.
        QCOMPARE(QDir(destino_).entryList(QDir::Files | QDir::Hidden), QStringList{"a.pdf"});
    }

    // Ghostscript tiene su límite de siempre y los dos caminos juntos, el doble: el
    // motivo dice qué paso se quedó sin tiempo.
    void los_dos_caminos_caben_en_el_doble_del_limite()
    {
        SALTAR_SIN_SHELL();
        Rasgos rasgos;
        rasgos.foto = true;
        const QByteArray pdf = crear_pdf_con_rasgos(rasgos);
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs", "exec sleep 600");
        perfil_.ruta_reductor = crear_hijo_simulado(raiz_->path(), "reductor", "exec sleep 600");
        limite_ = {3000, 0};
        QElapsedTimer reloj;
        reloj.start();
        const auto resultado = reducir(1);
        const qint64 transcurrido = reloj.elapsed();
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_reducir).value(0).motivo,
                 QStringLiteral("Ghostscript tardó más de 3 s y la reducción de imágenes tardó más de 3 s"));
        QVERIFY2(transcurrido < 6000 + 2000, qPrintable(QString::number(transcurrido)));
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), pdf);
    }

    // Cada hijo corre con la memoria acotada: uno que la pide sin fin se queda sin ella,
    // su archivo se copia tal cual con ese motivo (sin probar más caminos) y el
    // siguiente se reduce.
    void un_hijo_que_pide_memoria_sin_fin_se_para_y_el_siguiente_se_reduce()
    {
#ifdef Q_OS_WIN
        QSKIP("wine no aplica el límite de memoria del objeto de trabajo");
#else
        perfil_.ruta_reductor = QStringLiteral(QUELMAR_PIDE_MEMORIA);
#endif
        const QByteArray etiquetado = crear_etiquetado_con_foto();
        escribir_archivo(ruta_en(origen_, "a etiquetado.pdf"), etiquetado);
        Rasgos con_foto;
        con_foto.foto = true;
        escribir_archivo(ruta_en(origen_, "b corriente.pdf"), con_plano_sin_dibujar(crear_pdf_con_rasgos(con_foto)));
        const auto resultado = reducir(2);
        const QList<ArchivoTratado> sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir);
        QCOMPARE(sin_reducir.size(), 1);
        QCOMPARE(sin_reducir[0].ruta, ruta_en(origen_, "a etiquetado.pdf"));
        QCOMPARE(sin_reducir[0].motivo, QStringLiteral("necesitaba demasiada memoria"));
        QCOMPARE(leer_arbol(destino_).value("a etiquetado.pdf"), etiquetado);
        const QList<ArchivoTratado> reducidos = resultado.con_desenlace(Desenlace::reducido);
        QCOMPARE(reducidos.size(), 1);
        QCOMPARE(reducidos[0].ruta, ruta_en(origen_, "b corriente.pdf"));
    }

    // Cada hijo recibe la ruta entera aunque pase de 260 caracteres: Ghostscript y
    // el comprobador con un PDF corriente, el reductor y el comprobador con uno etiquetado.
    void una_ruta_de_mas_de_300_caracteres_llega_entera_a_cada_hijo()
    {
        QString relativa;
        while (relativa.size() < 300)
            relativa += QStringLiteral("Expedientes del registro de entrada %1/").arg(relativa.size());
        Rasgos con_foto;
        con_foto.foto = true;
        escribir_archivo(ruta_en(origen_, relativa + "corriente.pdf"),
                         con_plano_sin_dibujar(crear_pdf_con_rasgos(con_foto)));
        escribir_archivo(ruta_en(origen_, relativa + "etiquetado.pdf"), crear_etiquetado_con_foto());
        QVERIFY(ruta_en(destino_, relativa + "corriente.pdf").size() > 300);
        const auto resultado = reducir(2);
        const QList<ArchivoTratado> reducidos = resultado.con_desenlace(Desenlace::reducido);
        QMap<QString, Camino> caminos;
        for (const ArchivoTratado& archivo : reducidos)
            caminos.insert(archivo.ruta, archivo.camino);
        QCOMPARE(caminos, (QMap<QString, Camino>{{ruta_en(origen_, relativa + "corriente.pdf"), Camino::ghostscript},
                                                 {ruta_en(origen_, relativa + "etiquetado.pdf"), Camino::imagenes}}));
    }
};

QTEST_GUILESS_MAIN(TestReduccionImagenes)
#include "test_reduccion_imagenes.moc"
