// SPDX-License-Identifier: GPL-3.0-or-later
#include "medida_hijo.h"

#ifdef Q_OS_WIN
#include "comprobador_prueba.h"

// Bajo wine no hay cómo pedir al sistema la memoria de un hijo: solo el veredicto.
SalidaMedida ejecutar_midiendo(const QString& programa, const QStringList& argumentos, int)
{
    const SalidaPrograma salida = ejecutar_programa(programa, argumentos);
    return {salida.codigo, salida.primera, salida.codigo >= 0, -1};
}
#else
#include <QElapsedTimer>

#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

SalidaMedida ejecutar_midiendo(const QString& programa, const QStringList& argumentos, int limite_ms)
{
    SalidaMedida medida;
    std::vector<std::string> textos{programa.toStdString()};
    for (const QString& argumento : argumentos)
        textos.push_back(argumento.toStdString());
    std::vector<char*> argv;
    for (std::string& texto : textos)
        argv.push_back(texto.data());
    argv.push_back(nullptr);

    int tubo[2];
    if (::pipe(tubo) != 0)
        return medida;
    // fork y no posix_spawn: un hijo que comparte la memoria de este proceso hasta el
    // exec hereda en su pico el mayor que tuvo este, no lo suyo.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    if (pid < 0) {
        ::close(tubo[0]);
        return medida;
    }
    // Se lee su salida hasta que la cierra o se acaba el tiempo.
    QByteArray salida;
    QElapsedTimer reloj;
    reloj.start();
    medida.a_tiempo = true;
    for (;;) {
        const qint64 queda = limite_ms - reloj.elapsed();
        if (queda <= 0) {
            medida.a_tiempo = false;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd espera{tubo[0], POLLIN, 0};
        if (::poll(&espera, 1, static_cast<int>(queda)) <= 0)
            continue;
        char trozo[4096];
        const ssize_t leidos = ::read(tubo[0], trozo, sizeof(trozo));
        if (leidos <= 0)
            break;
        salida.append(trozo, leidos);
    }
    ::close(tubo[0]);
    int estado = 0;
    rusage uso{};
    if (::wait4(pid, &estado, 0, &uso) == pid) {
        // En Linux ru_maxrss va en KB.
        medida.pico_bytes = static_cast<qint64>(uso.ru_maxrss) * 1024;
        if (WIFEXITED(estado) && medida.a_tiempo)
            medida.codigo = WEXITSTATUS(estado);
    }
    medida.primera = QString::fromUtf8(salida.left(salida.indexOf('\n')));
    return medida;
}
#endif
