// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

#include <memory>
#include <utility>

// Un hilo con la forma de std::thread (joinable, join) que nace como hilo de Qt: Qt
// tiene sus datos de hilo desde el principio y no adopta uno ajeno. En Windows, un
// std::thread que usa Qt (cadenas, QFileInfo, expresiones regulares) es un hilo
// adoptado, y al acabar tumbaba el comprobador bajo wine. Hay que esperarlo antes de
// destruirlo, como a un std::thread.
class HiloQt {
public:
    HiloQt() = default;
    template <typename Funcion>
    explicit HiloQt(Funcion&& funcion) : hilo_(QThread::create(std::forward<Funcion>(funcion)))
    {
        hilo_->start();
    }

    bool joinable() const { return hilo_ != nullptr; }
    void join()
    {
        hilo_->wait();
        hilo_.reset();
    }

private:
    std::unique_ptr<QThread> hilo_;
};
