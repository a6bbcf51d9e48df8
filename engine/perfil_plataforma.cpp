// SPDX-License-Identifier: GPL-3.0-or-later
#include "perfil_plataforma.h"

#include "sistema.h"

#include <QDir>
#include <QFileInfo>

// Only the exact names "Windows" and "Linux" have a profile; any other name, including a
// differently cased one, gives nothing. Windows points to a relative path for the console
// Ghostscript, and Linux uses the bare name found through the search path.
std::optional<PerfilPlataforma> obtener_perfil_para_sistema(const QString& nombre_sistema)
{
    if (nombre_sistema == QLatin1String("Windows"))
        return PerfilPlataforma{.separador = QStringLiteral("\\"),
                                .nombre_gs = QStringLiteral(".\\bin\\gswin\\gswin64c.exe")};
    if (nombre_sistema == QLatin1String("Linux"))
        return PerfilPlataforma{.separador = QStringLiteral("/"), .nombre_gs = QStringLiteral("gs")};
    return std::nullopt;
}

std::optional<PerfilPlataforma> obtener_separador_y_path_gs(const QString& nombre_sistema,
                                                            const LineaTexto& consola,
                                                            const LineaTexto& mostrar_error)
{
    // The system is announced before the lookup, so it appears in the console even when it is
    // unsupported.
    consola(QStringLiteral("Sistema operativo detectado: ") + nombre_sistema + QLatin1Char('.'));
    auto perfil = obtener_perfil_para_sistema(nombre_sistema);
    if (!perfil)
        mostrar_error(QStringLiteral("Sistema operativo no soportado."));
    return perfil;
}

PerfilPlataforma resolver_ghostscript(const PerfilPlataforma& perfil, const QString& carpeta_programa)
{
    // A bare name such as "gs" has no folder and is left to the search path.
    const bool con_carpeta = perfil.nombre_gs.contains(QLatin1Char('/')) || perfil.nombre_gs.contains(QLatin1Char('\\'));
    QString relativa = perfil.nombre_gs;
    relativa.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The profile is kept as is when the name is bare, already absolute, or exists relative to the
    // working folder. For example, ".\bin\gswin\gswin64c.exe" is tested as
    // "./bin/gswin/gswin64c.exe" under the working folder first.
    if (!con_carpeta || QFileInfo(relativa).isAbsolute() || QFileInfo::exists(relativa))
        return perfil;
    const QString junto_al_programa = QDir(carpeta_programa).filePath(relativa);
    // If the program folder lacks it too, the original relative name is kept rather than a path
    // known not to exist.
    if (!QFileInfo::exists(junto_al_programa))
        return perfil;
    PerfilPlataforma resuelto = perfil;
    // cleanPath drops the "./" segment, so the result is the program folder followed by bin, gswin
    // and gswin64c.exe, in native separators.
    resuelto.nombre_gs = QDir::toNativeSeparators(QDir::cleanPath(junto_al_programa));
    return resuelto;
}

namespace {
QString ruta_junto_al_programa(const QString& carpeta_programa, const QString& programa)
{
    return QDir::toNativeSeparators(QDir(carpeta_programa).filePath(obtener_nombre_ejecutable(programa)));
}
}

QString obtener_ruta_comprobador(const QString& carpeta_programa)
{
    return ruta_junto_al_programa(carpeta_programa, QStringLiteral("quelmar-comprobador"));
}

QString obtener_ruta_reductor(const QString& carpeta_programa)
{
    return ruta_junto_al_programa(carpeta_programa, QStringLiteral("quelmar-reductor"));
}

namespace {
// Un nombre sin carpeta, como "gs", se busca en la ruta de búsqueda: no se toca.
QString ghostscript_bajo(const QString& nombre_gs, const QString& carpeta_programa)
{
    if (!nombre_gs.contains(QLatin1Char('/')) && !nombre_gs.contains(QLatin1Char('\\')))
        return nombre_gs;
    const QString relativa = QString(nombre_gs).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Unlike resolver_ghostscript, this returns the path under the program folder without checking
    // that it exists and without cleanPath.
    return QDir::toNativeSeparators(QDir(carpeta_programa).filePath(relativa));
}
}

std::optional<PerfilPlataforma> crear_perfil_plataforma(const QString& nombre_sistema,
                                                        const ProgramasDelPerfil& programas,
                                                        const LineaTexto& consola,
                                                        const LineaTexto& mostrar_error)
{
    auto del_sistema = obtener_separador_y_path_gs(nombre_sistema, consola, mostrar_error);
    if (!del_sistema)
        return std::nullopt;
    PerfilPlataforma perfil = *del_sistema;
    // An explicit Ghostscript wins over both resolutions; ghostscript_bajo_el_programa only
    // matters when none is given.
    if (!programas.ghostscript.isEmpty())
        perfil.nombre_gs = programas.ghostscript;
    else if (programas.ghostscript_bajo_el_programa)
        perfil.nombre_gs = ghostscript_bajo(perfil.nombre_gs, programas.carpeta_programa);
    else
        perfil = resolver_ghostscript(perfil, programas.carpeta_programa);
    // An empty path falls back to the executable in the program folder; a given path is used
    // exactly as it is.
    perfil.ruta_comprobador =
        programas.comprobador.isEmpty() ? obtener_ruta_comprobador(programas.carpeta_programa) : programas.comprobador;
    perfil.ruta_reductor =
        programas.reductor.isEmpty() ? obtener_ruta_reductor(programas.carpeta_programa) : programas.reductor;
    perfil.solapar_comparacion = programas.solapar_comparacion;
    return perfil;
}
