// SPDX-License-Identifier: GPL-3.0-or-later
// El comprobador de verdad, en su proceso, con PDF hechos aquí y con Ghostscript.
#include "arbol_prueba.h"
#include "comprobador_prueba.h"
#include "pdf_imagenes.h"
#include "pdf_prueba.h"
#include "pdf_rasgos.h"
#include "plano_sin_dibujar.h"
#include "perfil_de_salida.h"
#include "perfil_prueba.h"
#include "protocolo_comprobador.h"
#include "protocolo_reductor.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString guardar(const QTemporaryDir& carpeta, const QString& nombre, const QByteArray& contenido)
{
    const QString ruta = carpeta.filePath(nombre);
    escribir_archivo(ruta, contenido);
    return ruta;
}

QByteArray sin_la_tabla_final(const QByteArray& pdf)
{
    return pdf.left(pdf.lastIndexOf("xref"));
}

// El comprobador como lo usa el motor: una petición por línea y su respuesta.
class ServicioComprobador {
public:
    bool arrancar()
    {
        proceso_.start(obtener_perfil_prueba().ruta_comprobador, {QStringLiteral("--servir")});
        return proceso_.waitForStarted() && leer_linea() == protocolo_comprobador::saludo();
    }

    // Una línea que no espera respuesta.
    void enviar(protocolo_comprobador::Verbo verbo, const QStringList& rutas)
    {
        proceso_.write(protocolo_comprobador::escribir_peticion({verbo, rutas}));
    }

    QByteArray pedir(const QByteArray& linea)
    {
        proceso_.write(linea);
        return leer_linea();
    }

    QByteArray pedir(protocolo_comprobador::Verbo verbo, const QStringList& rutas)
    {
        return pedir(protocolo_comprobador::escribir_peticion({verbo, rutas}));
    }

    // Cierra su entrada y espera a que acabe: su código, o -1 si no acabó bien.
    int cerrar()
    {
        proceso_.closeWriteChannel();
        if (!proceso_.waitForFinished(60000) || proceso_.exitStatus() != QProcess::NormalExit)
            return -1;
        return proceso_.exitCode();
    }

private:
    QByteArray leer_linea()
    {
        while (!proceso_.canReadLine() && proceso_.waitForReadyRead(60000)) {
        }
        return proceso_.readLine();
    }

    QProcess proceso_;
};
}

class TestComprobador : public QObject {
    Q_OBJECT
private slots:
    void comparar_ve_lo_que_falta_data()
    {
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<QByteArray>("resultado");
        QTest::addColumn<QString>("veredicto");
        const Rasgos todos = Rasgos::todos();
        const QByteArray origen = crear_pdf_con_rasgos(todos);
        const auto fila = [&](const char* nombre, Alteracion alteracion, const QString& motivo) {
            QTest::newRow(nombre) << origen << crear_pdf_con_rasgos(todos, alteracion)
                                  << QStringLiteral("infiel\t") + motivo;
        };
        // Sin cambios, todo lo demás es lo único que puede hacerlo infiel.
        QTest::newRow("la misma copia") << origen << crear_pdf_con_rasgos(todos) << QStringLiteral("fiel");
        QTest::newRow("original ilegible") << QByteArray("esto no es un pdf") << origen
                                           << QStringLiteral("infiel\tno se pudo leer el original para comprobar el resultado");
        QTest::newRow("sin la tabla final") << origen << sin_la_tabla_final(origen)
                                            << QStringLiteral("infiel\tel resultado estaba dañado");
        QTest::newRow("cortado a la mitad") << origen << origen.left(origen.size() / 2)
                                            << QStringLiteral("infiel\tel resultado estaba dañado");
        QTest::newRow("vacío") << origen << QByteArray() << QStringLiteral("infiel\tel resultado estaba dañado");
        fila("una página menos", Alteracion::pagina_quitada, "el resultado no tenía las mismas páginas");
        fila("página 2 girada", Alteracion::giro_pagina_2, "la página 2 cambiaba de orientación");
        fila("página 1 en carta", Alteracion::caja_pagina_1, "la página 1 cambiaba de tamaño");
        fila("página 3 más recortada", Alteracion::recorte_pagina_3, "la página 3 cambiaba de tamaño");
        fila("otra dirección", Alteracion::uri_cambiada, "el resultado perdía enlaces");
        fila("enlace sin destino", Alteracion::enlace_sin_destino, "el resultado perdía enlaces");
        fila("enlace a otra página", Alteracion::enlace_a_otra_pagina, "el resultado perdía enlaces");
        fila("enlace quitado", Alteracion::enlace_quitado, "el resultado perdía enlaces");
        fila("destino con nombre a otra página", Alteracion::nombre_a_otra_pagina, "el resultado perdía enlaces");
        fila("destino con nombre borrado", Alteracion::nombre_borrado, "el resultado perdía enlaces");
        fila("destino de /Dests a otra página", Alteracion::nombre_antiguo_cambiado, "el resultado perdía enlaces");
        fila("nota quitada", Alteracion::nota_quitada, "el resultado perdía anotaciones de la página 2");
        fila("marcador quitado", Alteracion::marcador_quitado, "el resultado perdía marcadores");
        fila("marcador renombrado", Alteracion::marcador_renombrado, "el resultado perdía marcadores");
        fila("marcador a otra página", Alteracion::marcador_a_otra_pagina, "el resultado perdía marcadores");
        fila("sin árbol de estructura", Alteracion::sin_estructura, "el resultado perdía las etiquetas de accesibilidad");
        fila("sin marcado", Alteracion::sin_marcado, "el resultado perdía las etiquetas de accesibilidad");
        fila("sin idioma", Alteracion::sin_idioma, "el resultado perdía el idioma del documento");
        fila("otro idioma", Alteracion::idioma_cambiado, "el resultado perdía el idioma del documento");
        fila("sin pdfaid", Alteracion::sin_pdfa, "el resultado perdía la identificación PDF/A");
        fila("otra conformidad PDF/A", Alteracion::conformidad_cambiada, "el resultado perdía la identificación PDF/A");
        fila("sin metadatos XMP", Alteracion::sin_metadatos, "el resultado perdía la identificación PDF/A");
        fila("sin pdfuaid", Alteracion::sin_pdfua, "el resultado perdía la identificación PDF/UA");
        fila("sin capas", Alteracion::sin_capas, "el resultado perdía capas");
        fila("adjunto cambiado", Alteracion::adjunto_cambiado, "el resultado perdía adjuntos");
        fila("adjunto quitado", Alteracion::adjunto_quitado, "el resultado perdía adjuntos");
        fila("otro título", Alteracion::titulo_cambiado,
             "el resultado perdía el título, el autor, el asunto o las palabras clave");
        fila("sin autor", Alteracion::autor_quitado,
             "el resultado perdía el título, el autor, el asunto o las palabras clave");
        fila("otras palabras", Alteracion::texto_cambiado, "el resultado perdía texto");
        fila("página 2 tapada", Alteracion::rectangulo_negro, "la página 2 cambiaba de aspecto");
        // Las mismas palabras, dibujadas de otro modo.
        fila("otra letra", Alteracion::letra_cambiada, "la página 1 cambiaba de aspecto");
        fila("más espacio entre letras", Alteracion::espaciado, "la página 1 cambiaba de aspecto");
        fila("página 1 del revés", Alteracion::contenido_girado, "la página 1 cambiaba de aspecto");
        // Con el mismo perfil de salida en los dos, como un PDF/A reducido por sus
        // imágenes, Poppler los lee sin él: lo que cambia se sigue viendo.
        const QByteArray perfil = crear_perfil_icc_rgb();
        const auto con_perfil = [&](const char* nombre, Alteracion alteracion, const QString& veredicto) {
            QTest::newRow(nombre) << con_perfil_de_salida(origen, perfil)
                                  << con_perfil_de_salida(crear_pdf_con_rasgos(todos, alteracion), perfil) << veredicto;
        };
        con_perfil("con perfil, la misma copia", Alteracion::ninguna, "fiel");
        con_perfil("con perfil, otras palabras", Alteracion::texto_cambiado, "infiel\tel resultado perdía texto");
        con_perfil("con perfil, página 2 tapada", Alteracion::rectangulo_negro, "infiel\tla página 2 cambiaba de aspecto");
        con_perfil("con perfil, otra letra", Alteracion::letra_cambiada, "infiel\tla página 1 cambiaba de aspecto");
        QTest::newRow("con otro perfil en el resultado")
            << con_perfil_de_salida(origen, perfil)
            << con_perfil_de_salida(crear_pdf_con_rasgos(todos, Alteracion::rectangulo_negro), crear_perfil_icc_rgb(1.8))
            << QStringLiteral("infiel\tla página 2 cambiaba de aspecto");
    }

    void comparar_ve_lo_que_falta()
    {
        QFETCH(QByteArray, origen);
        QFETCH(QByteArray, resultado);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), guardar(carpeta, "origen.pdf", origen),
                                                    guardar(carpeta, "resultado.pdf", resultado)});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }

    // Texto, un enlace a una dirección y otro a la página 3, CropBox y /Rotate 90 siempre.
    void lo_que_reduce_ghostscript_es_fiel_data()
    {
        QTest::addColumn<bool>("marcadores");
        QTest::newRow("texto, enlaces, recorte y giro") << false;
        QTest::newRow("y dos marcadores") << true;
    }

    // Lo que el programa da a Ghostscript, tal cual.
    void lo_que_reduce_ghostscript_es_fiel()
    {
        QFETCH(bool, marcadores);
        Rasgos rasgos;
        rasgos.marcadores = marcadores;
        const QByteArray original = crear_pdf_con_rasgos(rasgos);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = guardar(carpeta, "origen.pdf", original);
        const QString resultado = carpeta.filePath("resultado.pdf");
        const QString fallo = reducir_con_ghostscript(origen, resultado);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(ejecutar_comprobador({QStringLiteral("examinar"), origen}).primera, QStringLiteral("apto"));
        QCOMPARE(leer_titulos_de_marcadores(original).size(), marcadores ? 2 : 0);
        QFile reducido(resultado);
        QVERIFY(reducido.open(QIODevice::ReadOnly));
        // Ghostscript 10.0 tira los marcadores: entonces lo fiel es decir que faltan.
        const bool perdidos = leer_titulos_de_marcadores(reducido.readAll()) != leer_titulos_de_marcadores(original);
        if (perdidos)
            qWarning("Ghostscript perdió los marcadores");
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), origen, resultado});
        QCOMPARE(salida.codigo, 0);
        QCOMPARE(salida.primera, perdidos ? QStringLiteral("infiel\tel resultado perdía marcadores") : QStringLiteral("fiel"));
    }

    void examinar_dice_que_hacer_data()
    {
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<QString>("veredicto");
        const auto con = [](bool Rasgos::*rasgo) {
            Rasgos rasgos;
            rasgos.*rasgo = true;
            return crear_pdf_con_rasgos(rasgos);
        };
        Rasgos etiquetado;
        etiquetado.etiquetas = etiquetado.marcado = true;
        const QString etiquetas = QStringLiteral("conservar\tGhostscript no conserva las etiquetas de accesibilidad");
        QTest::newRow("etiquetado") << crear_pdf_con_rasgos(etiquetado) << etiquetas;
        QTest::newRow("solo árbol de estructura") << con(&Rasgos::etiquetas) << etiquetas;
        QTest::newRow("solo marcado") << con(&Rasgos::marcado) << etiquetas;
        QTest::newRow("PDF/A") << con(&Rasgos::pdfa) << QStringLiteral("conservar\tGhostscript no conserva la identificación PDF/A");
        QTest::newRow("PDF/UA") << con(&Rasgos::pdfua) << QStringLiteral("conservar\tGhostscript no conserva la identificación PDF/UA");
        QTest::newRow("capas") << con(&Rasgos::capas) << QStringLiteral("conservar\tGhostscript no conserva las capas");
        // Lo que Ghostscript sí conserva no es motivo para dejarlo como está.
        Rasgos conservable = Rasgos::todos();
        conservable.etiquetas = conservable.marcado = conservable.pdfa = conservable.pdfua = conservable.capas = false;
        QTest::newRow("enlaces, marcadores y adjunto") << crear_pdf_con_rasgos(conservable) << QStringLiteral("apto");
        QTest::newRow("solo dibujos") << crear_pdf_sin_comprimir() << QStringLiteral("apto");
        // Se abre sin contraseña: sus imágenes se reducen, con el mismo cifrado; Ghostscript lo quitaría.
        QTest::newRow("contraseña de propietario") << crear_pdf_con_contrasena_de_propietario()
                                                   << QStringLiteral("conservar\tGhostscript no conserva el cifrado ni los permisos");
        QTest::newRow("contraseña de apertura") << crear_pdf_con_contrasena_de_usuario() << QStringLiteral("protegido");
        QTest::newRow("formulario") << crear_pdf_con_formulario() << QStringLiteral("protegido");
        QTest::newRow("firmado") << crear_pdf_firmado() << QStringLiteral("protegido");
        const QString ilegible = QStringLiteral("ilegible\tno se pudo leer el original para comprobar el resultado");
        QTest::newRow("basura") << QByteArray("\x00\x01" "basura que no es un pdf", 25) << ilegible;
        QTest::newRow("dañado") << crear_pdf_danado() << ilegible;
    }

    void examinar_dice_que_hacer()
    {
        QFETCH(QByteArray, origen);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("examinar"), guardar(carpeta, "origen.pdf", origen)});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }

    // Lo que oye el motor: el saludo con la versión y, por cada petición, una
    // respuesta con el motivo como código. Un original que cambia se vuelve a leer.
    // El motor examina, espera al resultado y compara; entretanto el comprobador ya lee
    // el original (si no es pequeño: se rellenan). Lo leído de antemano es del original
    // que se compara, tal como está.
    // Un original pequeño se lee entero en memoria y uno grande del disco: dicen lo mismo,
    // también el que hay que reparar.
    void de_la_memoria_o_del_disco_da_lo_mismo_data()
    {
        QTest::addColumn<int>("relleno");
        QTest::addColumn<bool>("roto");
        QTest::newRow("pequeño") << 400 * 1024 << false;
        QTest::newRow("pequeño a reparar") << 400 * 1024 << true;
        QTest::newRow("grande") << 33 * 1024 * 1024 << false;
        QTest::newRow("grande a reparar") << 33 * 1024 * 1024 << true;
    }

    void de_la_memoria_o_del_disco_da_lo_mismo()
    {
        QFETCH(int, relleno);
        QFETCH(bool, roto);
        const Rasgos rasgos;
        QByteArray original = con_relleno(crear_pdf_con_rasgos(rasgos), relleno);
        if (roto) {
            // La tabla de referencias, donde no está: libqpdf la rehace recorriendo el archivo.
            const qsizetype inicio = original.lastIndexOf("startxref") + 10;
            original.replace(inicio, original.indexOf('\n', inicio) - inicio, "17");
        }
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = guardar(carpeta, "origen.pdf", original);
        const QString copia = guardar(carpeta, "copia.pdf", crear_pdf_con_rasgos(rasgos));
        const QString tapada =
            guardar(carpeta, "tapada.pdf", crear_pdf_con_rasgos(rasgos, Alteracion::rectangulo_negro));
        QCOMPARE(ejecutar_comprobador({QStringLiteral("examinar"), origen}).primera, QStringLiteral("apto"));
        QCOMPARE(ejecutar_comprobador({QStringLiteral("comparar"), origen, copia}).primera, QStringLiteral("fiel"));
        QCOMPARE(ejecutar_comprobador({QStringLiteral("comparar"), origen, tapada}).primera,
                 QStringLiteral("infiel\tla página 2 cambiaba de aspecto"));
        // Lo roto no sirve como resultado: ese no se repara.
        if (roto)
            QCOMPARE(ejecutar_comprobador({QStringLiteral("comparar"), copia, origen}).primera,
                     QStringLiteral("infiel\tel resultado estaba dañado"));
    }

    // El motor no arranca el reductor de imágenes para lo que el examen sabe sin ninguna:
    // lo que el examen dice sin imágenes, el reductor lo dice también. Al revés no: de una
    // imagen que no se dibuja, el examen no sabe si el reductor la tocaría.
    void el_examen_sabe_sin_imagenes_lo_que_el_reductor_data()
    {
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<bool>("sin_imagenes");
        Rasgos con_foto;
        con_foto.foto = true;
        Rasgos etiquetado_con_foto = con_foto;
        etiquetado_con_foto.etiquetas = true;
        Rasgos etiquetado;
        etiquetado.etiquetas = true;
        QTest::newRow("solo dibujos") << crear_pdf_sin_comprimir() << true;
        QTest::newRow("etiquetado sin foto") << crear_pdf_con_rasgos(etiquetado) << true;
        QTest::newRow("solo una imagen en línea") << crear_pdf_con_imagen_en_linea_en_formulario(true) << true;
        // La foto sigue en el archivo aunque la página dibuje otra, en línea.
        QTest::newRow("una en línea y la foto aparte") << crear_pdf_con_imagen(VarianteImagen::en_linea) << false;
        QTest::newRow("con foto") << crear_pdf_con_rasgos(con_foto) << false;
        QTest::newRow("etiquetado con foto") << crear_pdf_con_rasgos(etiquetado_con_foto) << false;
        QTest::newRow("una imagen que no se dibuja") << crear_pdf_con_imagen(VarianteImagen::sin_dibujar) << false;
    }

    void el_examen_sabe_sin_imagenes_lo_que_el_reductor()
    {
        QFETCH(QByteArray, origen);
        QFETCH(bool, sin_imagenes);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString ruta = guardar(carpeta, "origen.pdf", origen);
        ServicioComprobador servicio;
        QVERIFY(servicio.arrancar());
        const auto examen = protocolo_comprobador::leer_respuesta(
            servicio.pedir(protocolo_comprobador::Verbo::examinar, {ruta}), protocolo_comprobador::Verbo::examinar);
        QVERIFY(examen);
        QCOMPARE(examen->imagenes == protocolo_comprobador::Imagenes::ninguna, sin_imagenes);
        const SalidaPrograma reductor =
            ejecutar_programa(obtener_perfil_prueba().ruta_reductor, {ruta, carpeta.filePath("salida.pdf")});
        if (sin_imagenes)
            QCOMPARE(reductor.codigo, protocolo_reductor::sin_imagenes);
        else
            QVERIFY(reductor.codigo >= 0);
        QCOMPARE(servicio.cerrar(), 0);
    }

    // El examen dice cuándo las imágenes son la mayor parte del archivo, contadas en
    // bytes: un plano que no se dibuja pesa como cualquier otro contenido.
    void el_examen_mide_lo_que_pesan_las_imagenes_data()
    {
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<int>("imagenes");
        Rasgos con_foto;
        con_foto.foto = true;
        QTest::newRow("la foto es casi todo") << crear_pdf_con_rasgos(con_foto) << int(protocolo_comprobador::Imagenes::mayoria);
        QTest::newRow("un escaneo") << crear_pdf_con_imagen(VarianteImagen::reducible) << int(protocolo_comprobador::Imagenes::mayoria);
        QTest::newRow("la foto y un plano mayor")
            << con_plano_sin_dibujar(crear_pdf_con_rasgos(con_foto)) << int(protocolo_comprobador::Imagenes::alguna);
        QTest::newRow("sin imágenes") << crear_pdf_sin_comprimir() << int(protocolo_comprobador::Imagenes::ninguna);
    }

    void el_examen_mide_lo_que_pesan_las_imagenes()
    {
        QFETCH(QByteArray, origen);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        ServicioComprobador servicio;
        QVERIFY(servicio.arrancar());
        const auto examen = protocolo_comprobador::leer_respuesta(
            servicio.pedir(protocolo_comprobador::Verbo::examinar, {guardar(carpeta, "origen.pdf", origen)}),
            protocolo_comprobador::Verbo::examinar);
        QVERIFY(examen);
        QCOMPARE(examen->palabra, protocolo_comprobador::Palabra::apto);
        QTEST(int(examen->imagenes), "imagenes");
        QCOMPARE(servicio.cerrar(), 0);
    }

    void servir_anticipa_sin_confundir_originales()
    {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const Rasgos rasgos;
        const auto grande = [](const QByteArray& pdf) { return con_relleno(pdf, 400 * 1024); };
        const QString origen = guardar(carpeta, "origen.pdf", grande(crear_pdf_con_rasgos(rasgos)));
        const QString copia = guardar(carpeta, "copia.pdf", grande(crear_pdf_con_rasgos(rasgos)));
        const QString tapada =
            guardar(carpeta, "tapada.pdf", grande(crear_pdf_con_rasgos(rasgos, Alteracion::rectangulo_negro)));
        const QString largo = guardar(carpeta, "largo.pdf", grande(crear_pdf_de_paginas(60)));
        ServicioComprobador servicio;
        QVERIFY(servicio.arrancar());
        using protocolo_comprobador::Verbo;
        QCOMPARE(servicio.pedir(Verbo::examinar, {origen}), QByteArray("apto\tsin_imagenes\n"));
        // Dos resultados del mismo original, como Ghostscript y después el reductor, y otra vez el primero.
        QCOMPARE(servicio.pedir(Verbo::comparar, {origen, tapada}), QByteArray("infiel\tcambia_aspecto:2\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar_imagenes, {origen, copia}), QByteArray("fiel\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {origen, tapada}), QByteArray("infiel\tcambia_aspecto:2\n"));
        // Otro archivo antes de acabar de leer el largo: el largo se deja.
        QCOMPARE(servicio.pedir(Verbo::examinar, {largo}), QByteArray("apto\tsin_imagenes\n"));
        QCOMPARE(servicio.pedir(Verbo::examinar, {tapada}), QByteArray("apto\tsin_imagenes\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {tapada, origen}), QByteArray("infiel\tcambia_aspecto:2\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {tapada, tapada}), QByteArray("fiel\n"));
        // Un resultado que ya no vale por su estructura mientras se lee el largo de
        // antemano: se deja de leer, y lo leído sirve a la comparación siguiente.
        const QString largo_copia = guardar(carpeta, "largo_copia.pdf", grande(crear_pdf_de_paginas(60)));
        const QString corto = guardar(carpeta, "corto.pdf", grande(crear_pdf_de_paginas(59)));
        QCOMPARE(servicio.pedir(Verbo::examinar, {largo}), QByteArray("apto\tsin_imagenes\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {largo, corto}), QByteArray("infiel\totras_paginas\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {largo, largo_copia}), QByteArray("fiel\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {largo, tapada}), QByteArray("infiel\totras_paginas\n"));
        // El original cambia después del examen: se compara lo que tiene ahora.
        QCOMPARE(servicio.pedir(Verbo::examinar, {origen}), QByteArray("apto\tsin_imagenes\n"));
        escribir_archivo(origen, grande(crear_pdf_con_rasgos(rasgos, Alteracion::rectangulo_negro)));
        QCOMPARE(servicio.pedir(Verbo::comparar, {origen, copia}), QByteArray("infiel\tcambia_aspecto:2\n"));
        // Cerrado mientras lee el largo de antemano: acaba enseguida y bien.
        QCOMPARE(servicio.pedir(Verbo::examinar, {largo}), QByteArray("apto\tsin_imagenes\n"));
        QCOMPARE(servicio.cerrar(), 0);
    }

    // El aviso del que se examinará después no tiene respuesta, no confunde a ningún otro
    // original y, si el archivo cambia entre el aviso y el examen, vale lo que tiene ahora.
    void el_aviso_del_siguiente_no_cambia_ningun_examen()
    {
        Rasgos etiquetado;
        etiquetado.etiquetas = true;
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString llano = guardar(carpeta, "llano.pdf", crear_pdf_sin_comprimir());
        const QString etiquetas = guardar(carpeta, "etiquetas ñ.pdf", crear_pdf_con_rasgos(etiquetado));
        const QString otro = guardar(carpeta, "otro.pdf", crear_pdf_sin_comprimir());
        const QString cambiado = guardar(carpeta, "cambiado.pdf", crear_pdf_sin_comprimir());
        const QByteArray apto = "apto\tsin_imagenes\n";
        const QByteArray conservar = "conservar\tgs_pierde_etiquetas\tsin_imagenes\n";
        ServicioComprobador servicio;
        QVERIFY(servicio.arrancar());
        using protocolo_comprobador::Verbo;
        QCOMPARE(servicio.pedir(Verbo::examinar, {llano}), apto);
        servicio.enviar(Verbo::leer_siguiente, {etiquetas});
        QCOMPARE(servicio.pedir(Verbo::comparar, {llano, llano}), QByteArray("fiel\n"));
        QCOMPARE(servicio.pedir(Verbo::examinar, {etiquetas}), conservar);
        // Avisado uno, se examina otro: cada uno, el suyo.
        servicio.enviar(Verbo::leer_siguiente, {llano});
        QCOMPARE(servicio.pedir(Verbo::examinar, {otro}), apto);
        // Cambia cuando ya se leyó de antemano.
        servicio.enviar(Verbo::leer_siguiente, {cambiado});
        QTest::qWait(500);
        escribir_archivo(cambiado, crear_pdf_con_rasgos(etiquetado));
        QCOMPARE(servicio.pedir(Verbo::examinar, {cambiado}), conservar);
        servicio.enviar(Verbo::leer_siguiente, {carpeta.filePath("no_existe.pdf")});
        QCOMPARE(servicio.pedir(Verbo::examinar, {llano}), apto);
        // Uno que escribió Ghostscript (con sus metadatos XMP), leído en el otro hilo
        // mientras este compara: los dos hilos usan Qt a la vez.
        const QString de_ghostscript = carpeta.filePath("de_ghostscript.pdf");
        QCOMPARE(reducir_con_ghostscript(llano, de_ghostscript), QString());
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            servicio.enviar(Verbo::leer_siguiente, {de_ghostscript});
            QCOMPARE(servicio.pedir(Verbo::comparar, {llano, llano}), QByteArray("fiel\n"));
            QCOMPARE(servicio.pedir(Verbo::examinar, {de_ghostscript}), apto);
            QCOMPARE(servicio.pedir(Verbo::comparar, {de_ghostscript, de_ghostscript}), QByteArray("fiel\n"));
        }
        QCOMPARE(servicio.cerrar(), 0);
    }

    void servir_responde_con_codigos_y_relee_un_original_cambiado()
    {
        Rasgos etiquetado;
        etiquetado.etiquetas = true;
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = guardar(carpeta, "origen %41 ñ.pdf", crear_pdf_con_rasgos(etiquetado));
        const QString otras_palabras =
            guardar(carpeta, "otras.pdf", crear_pdf_con_rasgos(etiquetado, Alteracion::texto_cambiado));
        ServicioComprobador servicio;
        QVERIFY(servicio.arrancar());
        using protocolo_comprobador::Verbo;
        QCOMPARE(servicio.pedir(Verbo::examinar, {origen}), QByteArray("conservar\tgs_pierde_etiquetas\tsin_imagenes\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar, {origen, otras_palabras}), QByteArray("infiel\tpierde_texto\n"));
        QCOMPARE(servicio.pedir(Verbo::comparar_imagenes, {origen, otras_palabras}),
                 QByteArray("infiel\tcambia_palabras:1\n"));
        QCOMPARE(servicio.pedir("examinar\n"), QByteArray("petición desconocida\n"));
        escribir_archivo(origen, crear_pdf_sin_comprimir());
        QCOMPARE(servicio.pedir(Verbo::examinar, {origen}), QByteArray("apto\tsin_imagenes\n"));
        QCOMPARE(servicio.cerrar(), 0);
    }
};

QTEST_GUILESS_MAIN(TestComprobador)
#include "test_comprobador.moc"
