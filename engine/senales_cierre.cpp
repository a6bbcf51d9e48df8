// SPDX-License-Identifier: GPL-3.0-or-later
#include "senales_cierre.h"

#include <QSocketNotifier>

SenalesCierre::SenalesCierre(QObject* padre) : QObject(padre)
{
    // Without a descriptor (on Windows, or if the pair failed) no notifier is made and recibida is
    // never emitted.
    if (aviso_.descriptor() < 0)
        return;
    auto* vigia = new QSocketNotifier(aviso_.descriptor(), QSocketNotifier::Read, this);
    connect(vigia, &QSocketNotifier::activated, this, [this] {
        // The bytes are read first so the notifier doesn't fire again for the same signals.
        aviso_.vaciar();
        emit recibida();
    });
}

SenalesCierre::~SenalesCierre() = default;
