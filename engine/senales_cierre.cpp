// SPDX-License-Identifier: GPL-3.0-or-later
#include "senales_cierre.h"

#include <QSocketNotifier>

#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {
constexpr int senales[] = {SIGTERM, SIGINT, SIGHUP};

// Un manejador de señales solo puede escribir en un descriptor ya abierto:
// por eso este valor vive fuera del objeto.
volatile sig_atomic_t descriptor_escritura = -1;

void al_recibir(int)
{
    const int descriptor = descriptor_escritura;
    if (descriptor >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t escritos = ::write(descriptor, &byte, 1);
    }
}
}
#endif

SenalesCierre::SenalesCierre(QObject* padre) : QObject(padre)
{
#ifndef Q_OS_WIN
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, descriptores_) != 0)
        return;
    aviso_ = new QSocketNotifier(descriptores_[1], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(descriptores_[1], bytes, sizeof(bytes)) > 0) {
        }
        emit recibida();
    });
    descriptor_escritura = descriptores_[0];
    struct sigaction accion {};
    accion.sa_handler = al_recibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (const int senal : senales)
        ::sigaction(senal, &accion, nullptr);
#endif
}

SenalesCierre::~SenalesCierre()
{
#ifndef Q_OS_WIN
    if (descriptores_[0] < 0)
        return;
    struct sigaction accion {};
    accion.sa_handler = SIG_DFL;
    sigemptyset(&accion.sa_mask);
    for (const int senal : senales)
        ::sigaction(senal, &accion, nullptr);
    descriptor_escritura = -1;
    ::close(descriptores_[0]);
    ::close(descriptores_[1]);
#endif
}
