// SPDX-License-Identifier: GPL-3.0-or-later
// El comprobador: lee PDF ajenos en un proceso aparte, para que un archivo dañado
// no pueda colgar ni tumbar el programa.
//   quelmar-comprobador examinar ORIGEN            → apto | protegido | conservar<TAB>motivo
//   quelmar-comprobador comparar ORIGEN RESULTADO  → fiel | infiel<TAB>motivo
// La primera línea de la salida es el veredicto; con --medir, la segunda da las
// medidas de texto y aspecto aunque el veredicto ya estuviera decidido.
//   quelmar-comprobador --servir
// atiende una petición por línea en la entrada estándar, "examinar<TAB>ORIGEN" o
// "comparar<TAB>ORIGEN<TAB>RESULTADO", con cada ruta en UTF-8 escapada con %, y
// responde a cada una con su veredicto en una línea.
#include "huella_pdf.h"
#include "lectura_visible.h"
#include "veredicto.h"

#include <poppler-global.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
void escribir(const QString& linea)
{
    std::fputs((linea + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString examinar(const QString& origen)
{
    const Veredicto veredicto = examinar_original(leer_huella_pdf(origen, LecturaPdf::examen));
    switch (veredicto.examen) {
    case Examen::apto:
        return QStringLiteral("apto");
    case Examen::protegido:
        return QStringLiteral("protegido");
    case Examen::conservar:
        break;
    }
    return QStringLiteral("conservar\t") + veredicto.motivo;
}

QString comparar_lo_visible(const QString& origen, const QString& resultado, bool medir, DiferenciaLectura& medida)
{
    UmbralesLectura umbrales;
    umbrales.medir_todo = medir;
    medida = comparar_lectura(origen, resultado, umbrales);
    if (!medida.legible)
        return QStringLiteral("el resultado estaba dañado");
    if (medida.palabras_distintas > umbrales.palabras_distintas)
        return QStringLiteral("el resultado perdía texto");
    if (medida.pagina_distinta != 0)
        return QStringLiteral("la página %1 cambiaba de aspecto").arg(medida.pagina_distinta);
    return {};
}

// El veredicto y, con medir, la línea de las medidas.
QStringList comparar(const QString& origen, const QString& resultado, bool medir)
{
    QString motivo = comparar_huellas(leer_huella_pdf(origen, LecturaPdf::original),
                                      leer_huella_pdf(resultado, LecturaPdf::resultado));
    DiferenciaLectura medida;
    if (motivo.isEmpty() || medir) {
        const QString visible = comparar_lo_visible(origen, resultado, medir, medida);
        if (motivo.isEmpty())
            motivo = visible;
    }
    QStringList lineas{motivo.isEmpty() ? QStringLiteral("fiel") : QStringLiteral("infiel\t") + motivo};
    if (medir)
        lineas.append(QStringLiteral("medida\tpalabras_distintas=%1\taspecto_maximo=%2\tpagina_distinta=%3")
                          .arg(medida.palabras_distintas, 0, 'f', 5)
                          .arg(medida.aspecto_maximo, 0, 'f', 5)
                          .arg(medida.pagina_distinta));
    return lineas;
}

QString campo(const QByteArray& escapado)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(escapado));
}

// Una petición tras otra hasta que se cierra la entrada; la que no se entiende
// recibe una línea que no es un veredicto.
int servir()
{
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QList<QByteArray> partes = QByteArray::fromStdString(linea).trimmed().split('\t');
        if (partes.size() == 2 && partes[0] == "examinar")
            escribir(examinar(campo(partes[1])));
        else if (partes.size() == 3 && partes[0] == "comparar")
            escribir(comparar(campo(partes[1]), campo(partes[2]), false).first());
        else
            escribir(QStringLiteral("petición desconocida"));
    }
    return 0;
}

// Los avisos de Poppler sobre archivos dañados no interesan a nadie: el veredicto lo dice.
void callar(const std::string&, void*) {}
}

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
#ifdef Q_OS_WIN
    // El veredicto sale igual en los dos sistemas: sin "\r" antes de cada salto de línea.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    poppler::set_debug_error_function(callar, nullptr);
    QStringList argumentos = aplicacion.arguments().mid(1);
    const bool medir = argumentos.removeAll(QStringLiteral("--medir")) > 0;
    if (argumentos == QStringList{QStringLiteral("--servir")})
        return servir();
    if (argumentos.size() == 2 && argumentos[0] == QLatin1String("examinar")) {
        escribir(examinar(argumentos[1]));
        return 0;
    }
    if (argumentos.size() == 3 && argumentos[0] == QLatin1String("comparar")) {
        for (const QString& linea : comparar(argumentos[1], argumentos[2], medir))
            escribir(linea);
        return 0;
    }
    std::fputs("Uso: quelmar-comprobador examinar ORIGEN | comparar ORIGEN RESULTADO [--medir] | --servir\n", stderr);
    return 2;
}
