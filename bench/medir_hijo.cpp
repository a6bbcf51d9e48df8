// SPDX-License-Identifier: GPL-3.0-or-later
// Ocupa el lugar de un hijo del trabajo (Ghostscript, el reductor o el comprobador) solo
// en el bench: corre el programa de verdad con los mismos argumentos y descriptores, y al
// acabar añade una línea a $MEDIR_HIJO_REGISTRO con la etapa, el reloj y el procesador
// que gastó (el suyo y el de sus hijos, como lo da wait4):
//   ETAPA<tab>RELOJ_S<tab>USUARIO_S<tab>SISTEMA_S<tab>MEMORIA_MAXIMA_KB
// Sale como el programa: con su código, o muerto por la misma señal.
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef PROGRAMA_MEDIDO
#error "Falta PROGRAMA_MEDIDO: el programa que se corre y se mide"
#endif
#ifndef ETAPA_MEDIDA
#error "Falta ETAPA_MEDIDA: el nombre de la etapa en el registro"
#endif

namespace {

// Las que sirven para parar al hijo sin matarlo de golpe: se le pasan tal cual. SIGKILL
// no se puede pasar; para eso el hijo muere con este proceso (PR_SET_PDEATHSIG).
constexpr std::array senales_reenviadas{SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2};

double segundos(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double segundos_desde(const timespec& inicio)
{
    timespec ahora{};
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    return static_cast<double>(ahora.tv_sec - inicio.tv_sec) + static_cast<double>(ahora.tv_nsec - inicio.tv_nsec) / 1e9;
}

// Un primer argumento que es una palabra (no una ruta ni una opción) es una orden del
// programa, como "reempaquetar" del reductor: cuenta como etapa aparte.
bool es_orden(const char* argumento)
{
    if (argumento == nullptr || *argumento == '\0')
        return false;
    for (const char* c = argumento; *c != '\0'; ++c)
        if (*c < 'a' || *c > 'z')
            return false;
    return true;
}

void anotar(const char* orden, double reloj, const rusage& uso)
{
    const char* registro = std::getenv("MEDIR_HIJO_REGISTRO");
    if (registro == nullptr || *registro == '\0')
        return;
    std::array<char, 256> linea{};
    const int largo = std::snprintf(linea.data(), linea.size(), "%s%s%s\t%.6f\t%.6f\t%.6f\t%ld\n", ETAPA_MEDIDA,
                                    orden != nullptr ? " " : "", orden != nullptr ? orden : "", reloj,
                                    segundos(uso.ru_utime), segundos(uso.ru_stime), uso.ru_maxrss);
    if (largo <= 0 || static_cast<size_t>(largo) >= linea.size())
        return;
    // Una sola escritura con O_APPEND: las líneas de hijos simultáneos no se mezclan.
    const int descriptor = open(registro, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;
    [[maybe_unused]] const ssize_t escritos = write(descriptor, linea.data(), static_cast<size_t>(largo));
    close(descriptor);
}

// Muere de la misma señal que el hijo, sin volcar memoria (el hijo ya lo hizo si tocaba).
[[noreturn]] void morir_como(int senal)
{
    const rlimit sin_volcado{0, 0};
    setrlimit(RLIMIT_CORE, &sin_volcado);
    std::signal(senal, SIG_DFL);
    sigset_t solo{};
    sigemptyset(&solo);
    sigaddset(&solo, senal);
    sigprocmask(SIG_UNBLOCK, &solo, nullptr);
    raise(senal);
    _exit(128 + senal);
}

}

int main(int, char** argv)
{
    timespec inicio{};
    clock_gettime(CLOCK_MONOTONIC, &inicio);

    // Se bloquean antes de crear el hijo para no perder ninguna; se esperan con sigwaitinfo
    // y así no hace falta un manejador (ni un pid global que este lea).
    sigset_t esperadas{};
    sigemptyset(&esperadas);
    sigaddset(&esperadas, SIGCHLD);
    for (const int senal : senales_reenviadas)
        sigaddset(&esperadas, senal);
    sigset_t anterior{};
    sigprocmask(SIG_BLOCK, &esperadas, &anterior);
    // Con SIGCHLD ignorada el núcleo recogería al hijo solo y wait4 no daría su uso.
    struct sigaction accion_hijo {};
    struct sigaction accion_hijo_anterior {};
    accion_hijo.sa_handler = SIG_DFL;
    sigemptyset(&accion_hijo.sa_mask);
    sigaction(SIGCHLD, &accion_hijo, &accion_hijo_anterior);

    const pid_t padre = getpid();
    const char* orden = es_orden(argv[1]) ? argv[1] : nullptr;
    argv[0] = const_cast<char*>(PROGRAMA_MEDIDO);
    // vfork y no fork: copiar este proceso costaba tanto como lo que se mide en los hijos
    // cortos. Hasta exec el hijo solo hace llamadas al sistema, sin tocar memoria del padre.
    const pid_t hijo = vfork();
    if (hijo < 0) {
        std::perror("medir_hijo: vfork");
        return 127;
    }
    if (hijo == 0) {
        // Si matan a este proceso (el límite de tiempo, la cancelación), el hijo muere también.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != padre)
            _exit(127);
        sigaction(SIGCHLD, &accion_hijo_anterior, nullptr);
        sigprocmask(SIG_SETMASK, &anterior, nullptr);
        execvp(PROGRAMA_MEDIDO, argv);
        constexpr char fallo[] = "medir_hijo: no se pudo ejecutar " PROGRAMA_MEDIDO "\n";
        [[maybe_unused]] const ssize_t escritos = write(STDERR_FILENO, fallo, sizeof fallo - 1);
        _exit(127);
    }

    int estado = 0;
    rusage uso{};
    for (;;) {
        siginfo_t info{};
        if (sigwaitinfo(&esperadas, &info) < 0)
            continue;
        if (info.si_signo != SIGCHLD) {
            kill(hijo, info.si_signo);
            continue;
        }
        const pid_t recogido = wait4(hijo, &estado, WNOHANG, &uso);
        if (recogido == hijo)
            break;
    }
    anotar(orden, segundos_desde(inicio), uso);
    if (WIFSIGNALED(estado))
        morir_como(WTERMSIG(estado));
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 127;
}
