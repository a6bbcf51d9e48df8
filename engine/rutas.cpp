// SPDX-License-Identifier: GPL-3.0-or-later
#include "rutas.h"

bool termina_en_separador(const QString& ruta, const QString& separador)
{
    // "/" always counts, even when the separator is "\\". With an empty separator only "/" counts.
    return ruta.endsWith(QLatin1Char('/')) || (!separador.isEmpty() && ruta.endsWith(separador));
}

QString unir_ruta(const QString& carpeta, const QString& nombre, const QString& separador)
{
    // With ("/a/", "b", "/") the result is "/a/b" and not "/a//b".
    if (termina_en_separador(carpeta, separador))
        return carpeta + nombre;
    return carpeta + separador + nombre;
}

QString obtener_carpeta_espejo(const QString& nombre_dir, const QString& dir_origen,
                               const QString& dir_destino)
{
    Q_ASSERT(nombre_dir.startsWith(dir_origen));
    // This is a plain swap of the start of the text. With "/src/x/y", origin "/src" and
    // destination "/dst", the result is "/dst/x/y".
    return dir_destino + nombre_dir.mid(dir_origen.size());
}

QString obtener_ultimo_elemento(const QString& ruta, const QString& separador)
{
    const qsizetype corte = ruta.lastIndexOf(separador);
    // lastIndexOf gives -1 when the separator is absent, and then the whole path is returned.
    // "a/b/c" with "/" gives "c".
    return corte < 0 ? ruta : ruta.mid(corte + separador.size());
}

QString obtener_ultimo_elemento_cualquier_barra(const QString& ruta)
{
    // When neither slash is present, -1 + 1 = 0 and the whole path is returned. A trailing slash
    // gives an empty name.
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.mid(corte + 1);
}

namespace {
bool es_separador(QChar c, bool reglas_windows)
{
    return c == QLatin1Char('/') || (reglas_windows && c == QLatin1Char('\\'));
}

bool es_unidad(const QString& texto)
{
    return texto.size() == 2 && texto[0].isLetter() && texto[1] == QLatin1Char(':');
}
}

QString obtener_carpeta_padre(const QString& ruta, bool reglas_windows)
{
    qsizetype corte = ruta.size() - 1;
    // This walks back to the last separator. "/a/b" keeps "/a/".
    while (corte >= 0 && !es_separador(ruta[corte], reglas_windows))
        --corte;
    if (corte < 0)
        return QString();
    QString padre = ruta.left(corte + 1);
    // Trailing separators are stripped, but a lone "/" stays. "/a/" becomes "/a" and "/" stays
    // "/". With Windows rules "C:\" keeps its backslash, because "C:" alone would mean the current
    // folder of that drive.
    while (padre.size() > 1 && es_separador(padre.back(), reglas_windows)) {
        const QString sin_separador = padre.chopped(1);
        if (reglas_windows && es_unidad(sin_separador))
            break;
        padre = sin_separador;
    }
    return padre;
}

bool es_ruta_absoluta(const QString& ruta, bool reglas_windows)
{
    if (ruta.isEmpty())
        return false;
    if (es_separador(ruta[0], reglas_windows))
        return true;
    // Only an ASCII letter followed by a colon counts as a drive, so "é:x" stays relative.
    return reglas_windows && ruta.size() >= 2 && ruta[0].isLetter() && ruta[0].unicode() < 128
           && ruta[1] == QLatin1Char(':');
}

QString proteger_ruta_para_gs(const QString& ruta, bool reglas_windows)
{
    if (es_ruta_absoluta(ruta, reglas_windows))
        return ruta;
    // "-x.pdf" becomes "./-x.pdf".
    return (reglas_windows ? QStringLiteral(".\\") : QStringLiteral("./")) + ruta;
}

QString escapar_plantilla_salida(const QString& ruta)
{
    QString escapada = ruta;
    // replace works on the copy. "50%.pdf" becomes "50%%.pdf".
    return escapada.replace(QLatin1Char('%'), QStringLiteral("%%"));
}
