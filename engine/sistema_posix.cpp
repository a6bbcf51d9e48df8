// SPDX-License-Identifier: GPL-3.0-or-later
// Lo propio de Linux (y de cualquier POSIX) de sistema.h.
#include "sistema.h"

#include "bytes_utf8.h"

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
// AvisoSenales routes these three signals to its descriptor. Its destructor returns them to their
// default action.
constexpr int senales_cierre[] = {SIGTERM, SIGINT, SIGHUP};

// Un manejador de señales solo puede escribir en un descriptor ya abierto:
// por eso este valor vive fuera del objeto.
volatile sig_atomic_t descriptor_escritura = -1;

void al_recibir_senal(int)
{
    // The handler reads the descriptor once and only calls write, which is allowed inside a
    // signal. The socket is non-blocking, so with a full buffer the byte is dropped instead of
    // blocking, and one unread byte is already enough.
    const int descriptor = descriptor_escritura;
    if (descriptor >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t escritos = ::write(descriptor, &byte, 1);
    }
}
}

QString obtener_nombre_sistema()
{
    struct utsname datos {};
    // An empty name comes back when uname fails.
    if (uname(&datos) != 0)
        return QString();
    return QString::fromLocal8Bit(datos.sysname);
}

bool obtener_reglas_windows()
{
    return false;
}

Qt::CaseSensitivity obtener_sensibilidad_nombres()
{
    return Qt::CaseSensitive;
}

QString obtener_nombre_ejecutable(const QString& programa)
{
    return programa;
}

std::filesystem::path a_ruta_nativa(const QString& ruta)
{
    // The text goes through codificar_bytes so that names which aren't UTF-8 keep their exact
    // bytes. desde_nombre_nativo does the reverse.
    return std::filesystem::path(codificar_bytes(ruta));
}

QString desde_nombre_nativo(const std::filesystem::path& nombre)
{
    return decodificar_bytes(nombre.native());
}

std::optional<std::vector<EntradaCarpeta>> listar_carpeta_nativa(const std::filesystem::path& carpeta)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entradas(carpeta, error);
    // An unreadable folder gives nothing, not an empty list, so callers can tell the two cases
    // apart.
    if (error)
        return std::nullopt;
    std::vector<EntradaCarpeta> lista;
    for (const fs::directory_iterator fin; entradas != fin; entradas.increment(error)) {
        if (error)
            return std::nullopt;
        std::error_code error_tipo;
        // symlink_status looks at the entry itself, while status follows a link. A link to a
        // folder has es_carpeta false and lleva_a_carpeta true, and a broken link has both false.
        // An entry whose type can't be read is still listed, with its flags false.
        const fs::file_status propio = entradas->symlink_status(error_tipo);
        const bool lleva = fs::is_directory(propio) || fs::is_directory(entradas->status(error_tipo));
        lista.push_back({entradas->path().filename(), fs::is_directory(propio), fs::is_regular_file(propio), lleva});
    }
    // An error from the last increment is caught here when it has already ended the loop.
    if (error)
        return std::nullopt;
    return lista;
}

std::FILE* abrir_archivo_nativo(const std::filesystem::path& ruta, bool escribir)
{
    return std::fopen(ruta.c_str(), escribir ? "wb" : "rb");
}

bool es_falta_de_espacio(const std::error_code& error)
{
    // EDQUOT is a full quota. It is compared by raw value because std::errc has no name for it.
    return error == std::errc::no_space_on_device || error.value() == EDQUOT;
}

bool proceso_vivo(qint64 pid)
{
    // Signal 0 only checks and sends nothing. Only ESRCH proves the process is gone. EPERM means
    // it exists under another user, so it counts as alive.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

qint64 obtener_memoria_fisica()
{
    const long paginas = ::sysconf(_SC_PHYS_PAGES);
    const long tamano = ::sysconf(_SC_PAGESIZE);
    // For example, 4,000,000 pages of 4096 bytes give 16,384,000,000. A failed sysconf gives 0.
    return paginas > 0 && tamano > 0 ? static_cast<qint64>(paginas) * tamano : 0;
}

VinculoHijo::VinculoHijo(QProcess& proceso, qint64 memoria_maxima) : memoria_maxima_(memoria_maxima)
{
    const pid_t padre = getpid();
    // Soft and hard limits are equal, so the child can't raise its own.
    const rlimit limite{static_cast<rlim_t>(memoria_maxima_), static_cast<rlim_t>(memoria_maxima_)};
    // The lambda runs in the child between fork and exec. If the parent died before prctl, getppid
    // no longer matches the pid taken here, and the child exits with 127 instead of running
    // without a parent.
    proceso.setChildProcessModifier([padre, limite] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Entre fork y exec solo vale lo que puede llamarse desde una señal: setrlimit sí.
        ::setrlimit(RLIMIT_AS, &limite);
        // El padre pudo morir antes de la llamada: entonces no hay nada que hacer.
        if (getppid() != padre)
            _exit(127);
    });
}

VinculoHijo::~VinculoHijo() = default;

// Everything was set up before fork, so there is nothing to do after start.
void VinculoHijo::al_iniciar(QProcess&) {}

AvisoSenales::AvisoSenales()
{
    // Close-on-exec keeps children from inheriting the pair. Non-blocking means neither the
    // handler's write nor vaciar's reads can wait. On failure both ends stay -1 and no handler is
    // installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, descriptores_) != 0) {
        descriptores_[0] = descriptores_[1] = -1;
        return;
    }
    // The write end is published before any handler is installed, so a handled signal always finds
    // it. It is a single global, which is why only one instance may exist.
    descriptor_escritura = descriptores_[0];
    struct sigaction accion {};
    accion.sa_handler = al_recibir_senal;
    sigemptyset(&accion.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupts, instead of making them fail with
    // EINTR.
    accion.sa_flags = SA_RESTART;
    for (const int senal : senales_cierre)
        ::sigaction(senal, &accion, nullptr);
}

AvisoSenales::~AvisoSenales()
{
    if (descriptores_[0] < 0)
        return;
    // Handlers go back to default before the descriptor is cleared and closed, so the handler
    // can't write to a closed or reused descriptor.
    struct sigaction accion {};
    accion.sa_handler = SIG_DFL;
    sigemptyset(&accion.sa_mask);
    for (const int senal : senales_cierre)
        ::sigaction(senal, &accion, nullptr);
    descriptor_escritura = -1;
    ::close(descriptores_[0]);
    ::close(descriptores_[1]);
}

int AvisoSenales::descriptor() const
{
    // A byte written on end 0 becomes readable on end 1, so the loop watches end 1.
    return descriptores_[1];
}

void AvisoSenales::vaciar()
{
    char bytes[16];
    // Reading continues until the non-blocking socket is empty, so a burst of signals gives a
    // single notice.
    while (::read(descriptores_[1], bytes, sizeof(bytes)) > 0) {
    }
}
