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
    return programa + QStringLiteral(".exe");
}

std::filesystem::path a_ruta_nativa(const QString& ruta)
{
    return std::filesystem::path(ruta.toStdWString());
}

QString desde_nombre_nativo(const std::filesystem::path& nombre)
{
    return QString::fromStdWString(nombre.native());
}

std::FILE* abrir_archivo_nativo(const std::filesystem::path& ruta, bool escribir)
{
    return _wfopen(ruta.c_str(), escribir ? L"wb" : L"rb");
}

bool es_falta_de_espacio(const std::error_code& error)
{
    return error == std::errc::no_space_on_device || error.value() == ERROR_DISK_FULL
           || error.value() == ERROR_HANDLE_DISK_FULL;
}

bool proceso_vivo(qint64 pid)
{
    HANDLE proceso = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!proceso)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    const bool vivo = GetExitCodeProcess(proceso, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(proceso);
    return vivo;
}

VinculoHijo::VinculoHijo(QProcess& proceso)
{
    proceso.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* argumentos) {
        argumentos->flags |= CREATE_NO_WINDOW;
    });
}

VinculoHijo::~VinculoHijo()
{
    if (objeto_trabajo_)
        CloseHandle(objeto_trabajo_);
}

void VinculoHijo::al_iniciar(QProcess& proceso)
{
    objeto_trabajo_ = CreateJobObjectW(nullptr, nullptr);
    if (!objeto_trabajo_)
        return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(objeto_trabajo_, JobObjectExtendedLimitInformation, &limites, sizeof(limites));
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
    return -1;
}

void AvisoSenales::vaciar() {}
