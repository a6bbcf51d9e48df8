// SPDX-License-Identifier: GPL-3.0-or-later
// Lo propio de Windows de sistema.h.
#include "sistema.h"

#include <QProcess>

#include <windows.h>

QString obtener_nombre_sistema()
{
    return QStringLiteral("Windows");
}

bool obtener_reglas_windows()
{
    return true;
}

Qt::CaseSensitivity obtener_sensibilidad_nombres()
{
    return Qt::CaseInsensitive;
}

QString obtener_nombre_ejecutable(const QString& programa)
{
    // "quelmar-reductor" becomes "quelmar-reductor.exe".
    return programa + QStringLiteral(".exe");
}

std::filesystem::path a_ruta_nativa(const QString& ruta)
{
    // QString's UTF-16 goes into wchar_t unchanged, so no character of a name is lost.
    return std::filesystem::path(ruta.toStdWString());
}

QString desde_nombre_nativo(const std::filesystem::path& nombre)
{
    return QString::fromStdWString(nombre.native());
}

namespace {
// La forma \\?\ de una ruta absoluta, la única que Windows deja pasar de 260
// caracteres sin más ajustes; una ruta relativa, o con "." o "..", queda como está
// (esa forma no los resuelve).
std::wstring ruta_extendida(const std::filesystem::path& ruta)
{
    std::wstring texto = ruta.native();
    for (wchar_t& c : texto) {
        if (c == L'/')
            c = L'\\';
    }
    if (texto.rfind(L"\\\\?\\", 0) == 0)
        return texto;
    for (const auto& pieza : ruta) {
        if (pieza == L"." || pieza == L"..")
            return texto;
    }
    // "C:/a/b" becomes "\\?\C:\a\b".
    const bool con_unidad = texto.size() >= 3 && texto[1] == L':' && texto[2] == L'\\';
    if (con_unidad)
        return L"\\\\?\\" + texto;
    // "\\srv\share\x" becomes "\\?\UNC\srv\share\x".
    if (texto.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + texto.substr(2);
    // Anything else is left as it is, such as a relative "a\b" or a drive-relative "C:x".
    return texto;
}
}

std::optional<std::vector<EntradaCarpeta>> listar_carpeta_nativa(const std::filesystem::path& carpeta)
{
    // Con una ruta vacía se listaría la carpeta de trabajo.
    if (carpeta.empty())
        return std::nullopt;
    std::wstring patron = ruta_extendida(carpeta);
    // FindFirstFileExW takes a pattern, not a folder. "C:\a" becomes "\\?\C:\a\*".
    if (patron.back() != L'\\')
        patron += L'\\';
    patron += L'*';
    WIN32_FIND_DATAW datos;
    HANDLE busqueda = FindFirstFileExW(patron.c_str(), FindExInfoBasic, &datos, FindExSearchNameMatch, nullptr, 0);
    if (busqueda == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<EntradaCarpeta> lista;
    do {
        const std::wstring nombre = datos.cFileName;
        if (nombre == L"." || nombre == L"..")
            continue;
        // A link to a folder, or a junction, also carries the directory attribute. dwReserved0
        // holds the reparse tag, and only symlinks and mount points count as links, so any other
        // reparse point is listed as a real file or folder.
        const bool carpeta_o_enlace = datos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        const bool enlace = (datos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                            && (datos.dwReserved0 == IO_REPARSE_TAG_SYMLINK
                                || datos.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
        lista.push_back({nombre, carpeta_o_enlace && !enlace, !carpeta_o_enlace && !enlace, carpeta_o_enlace});
    } while (FindNextFileW(busqueda, &datos));
    // The loop stops at the first failure of FindNextFileW. Only ERROR_NO_MORE_FILES means the
    // whole folder was read, and any other error gives nothing. The error is read before
    // FindClose, which could change it.
    const bool completa = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(busqueda);
    if (!completa)
        return std::nullopt;
    return lista;
}

std::FILE* abrir_archivo_nativo(const std::filesystem::path& ruta, bool escribir)
{
    // _wfopen takes the UTF-16 name directly. "wb" empties an existing file.
    return _wfopen(ruta.c_str(), escribir ? L"wb" : L"rb");
}

bool es_falta_de_espacio(const std::error_code& error)
{
    // Errors from copiar_bytes are in generic_category and match no_space_on_device. The two
    // Windows codes are compared by raw value, for errors that carry the system's own numbers.
    return error == std::errc::no_space_on_device || error.value() == ERROR_DISK_FULL
           || error.value() == ERROR_HANDLE_DISK_FULL;
}

bool proceso_vivo(qint64 pid)
{
    HANDLE proceso = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Access denied means the process exists but can't be queried, so it counts as alive. Any
    // other failure, such as an unknown pid, counts as gone.
    if (!proceso)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    // A process that has ended can still be opened. Only the STILL_ACTIVE exit code means it is
    // running.
    const bool vivo = GetExitCodeProcess(proceso, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(proceso);
    return vivo;
}

qint64 obtener_memoria_fisica()
{
    MEMORYSTATUSEX estado{};
    estado.dwLength = sizeof(estado);
    // The result is 0 when the query fails.
    return GlobalMemoryStatusEx(&estado) ? static_cast<qint64>(estado.ullTotalPhys) : 0;
}

VinculoHijo::VinculoHijo(QProcess& proceso, qint64 memoria_maxima) : memoria_maxima_(memoria_maxima)
{
    // Only the no-window flag is set before start. The job object needs the child's pid, so it is
    // made in al_iniciar.
    proceso.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* argumentos) {
        argumentos->flags |= CREATE_NO_WINDOW;
    });
}

VinculoHijo::~VinculoHijo()
{
    // KILL_ON_JOB_CLOSE makes closing this last handle kill the child.
    if (objeto_trabajo_)
        CloseHandle(objeto_trabajo_);
}

void VinculoHijo::al_iniciar(QProcess& proceso)
{
    objeto_trabajo_ = CreateJobObjectW(nullptr, nullptr);
    if (!objeto_trabajo_)
        return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    // PROCESS_MEMORY caps the committed memory of each process in the job at memoria_maxima_
    // bytes.
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limites.ProcessMemoryLimit = static_cast<SIZE_T>(memoria_maxima_);
    SetInformationJobObject(objeto_trabajo_, JobObjectExtendedLimitInformation, &limites, sizeof(limites));
    // AssignProcessToJobObject needs PROCESS_SET_QUOTA and PROCESS_TERMINATE. If opening fails,
    // the child is not in the job. The job handle is still kept and is closed by the destructor.
    HANDLE hijo = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(proceso.processId()));
    if (hijo) {
        AssignProcessToJobObject(objeto_trabajo_, hijo);
        CloseHandle(hijo);
    }
}

AvisoSenales::AvisoSenales() = default;

AvisoSenales::~AvisoSenales() = default;

int AvisoSenales::descriptor() const
{
    // There is no descriptor, so SenalesCierre never sets up a notifier.
    return -1;
}

void AvisoSenales::vaciar() {}
