// SPDX-License-Identifier: GPL-3.0-or-later
// El comprobador lee cada JPEG del original sin rehacer sus píxeles: lo que lee y lo
// que rechaza es lo mismo que con el descodificador de libqpdf.
#include "jpeg_legible.h"
#include "pdf_imagenes.h"

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>

#include <QTest>

#include <string>

namespace {
// Un JPEG de una foto: sus datos no se repiten.
std::string foto_jpeg(int ancho, int alto, int componentes)
{
    return jpeg(pixeles_foto(ancho, alto, componentes), ancho, alto, componentes);
}

// Lo que dice libqpdf del mismo JPEG, como imagen /DCTDecode de un PDF.
bool lo_lee_libqpdf(const std::string& datos)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle imagen = QPDFObjectHandle::newStream(&pdf, datos);
    imagen.getDict().replaceKey("/Filter", QPDFObjectHandle::newName("/DCTDecode"));
    try {
        Pl_Discard nada;
        return imagen.pipeStreamData(&nada, nullptr, 0, qpdf_dl_all, true, false);
    } catch (const std::exception&) {
        return false;
    }
}

// Dónde empiezan los datos de la imagen: tras la marca SOS y su cabecera.
size_t inicio_de_datos(const std::string& datos)
{
    const size_t sos = datos.find("\xFF\xDA");
    return sos + 2 + (static_cast<unsigned char>(datos[sos + 2]) << 8 | static_cast<unsigned char>(datos[sos + 3]));
}
}

class TestJpegLegible : public QObject {
    Q_OBJECT
private slots:
    void lee_lo_mismo_que_libqpdf_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("legible");
        const std::string gris = foto_jpeg(333, 257, 1);
        const std::string color = foto_jpeg(333, 257, 3);
        const auto fila = [](const char* nombre, const std::string& datos, bool legible) {
            QTest::newRow(nombre) << QByteArray::fromStdString(datos) << legible;
        };
        fila("en gris", gris, true);
        fila("en color", color, true);
        fila("en CMYK", foto_jpeg(97, 61, 4), true);
        fila("con basura tras el final", color + std::string(40, '\x5a'), true);
        // Una marca de reinicio donde no la hay solo da un aviso: libqpdf lo deja pasar.
        std::string con_marca = color;
        const size_t medio = (inicio_de_datos(color) + color.size()) / 2;
        con_marca[medio] = '\xFF';
        con_marca[medio + 1] = '\xD3';
        fila("con una marca de más en sus datos", con_marca, true);
        fila("cortado a media imagen", color.substr(0, medio), false);
        fila("cortado en la cabecera", color.substr(0, inicio_de_datos(color) - 10), false);
        fila("sin nada tras la cabecera", color.substr(0, inicio_de_datos(color)), false);
        fila("con dos marcas de inicio, como tiff2pdf", color.substr(0, 2) + color, false);
        fila("solo la marca de inicio", color.substr(0, 2), false);
        fila("vacío, que libqpdf no rechaza", std::string(), true);
    }

    void lee_lo_mismo_que_libqpdf()
    {
        QFETCH(QByteArray, datos);
        QFETCH(bool, legible);
        QCOMPARE(lo_lee_libqpdf(datos.toStdString()), legible);
        QCOMPARE(jpeg_se_lee_entero(reinterpret_cast<const unsigned char*>(datos.constData()),
                                    static_cast<size_t>(datos.size())),
                 legible);
    }
};

QTEST_GUILESS_MAIN(TestJpegLegible)
#include "test_jpeg_legible.moc"
