// SPDX-License-Identifier: GPL-3.0-or-later
#include "barra_tareas_windows.h"

#include <QWidget>

#include <objbase.h>

namespace {
// BotonCom holds one reference to the ITaskbarList3 and, when com_iniciado is true, one
// CoInitializeEx call. The destructor releases both. Copying is deleted so neither is released
// twice.
class BotonCom : public BotonBarraTareas {
public:
    BotonCom(ITaskbarList3* lista, HWND ventana, bool com_iniciado)
        : lista_(lista), ventana_(ventana), com_iniciado_(com_iniciado)
    {
    }
    ~BotonCom() override
    {
        lista_->Release();
        if (com_iniciado_)
            CoUninitialize();
    }
    BotonCom(const BotonCom&) = delete;
    BotonCom& operator=(const BotonCom&) = delete;

    // Un fallo (el botón aún no existe, Explorer se reinició) solo deja el botón como estaba.
    void poner_estado(TBPFLAG estado) override { lista_->SetProgressState(ventana_, estado); }
    void poner_valor(ULONGLONG hecho, ULONGLONG total) override { lista_->SetProgressValue(ventana_, hecho, total); }

private:
    ITaskbarList3* lista_;
    HWND ventana_;
    bool com_iniciado_;
};
}

// Each state sets the button's state; only en_curso and error also set a value. For error with
// maximo 120, the value is 120 of 120, so the bar shows full. The int values widen to ULONGLONG.
void mostrar_en_boton(const AvanceEscritorio& avance, BotonBarraTareas& boton)
{
    switch (avance.estado) {
    case AvanceEscritorio::Estado::oculto:
        boton.poner_estado(TBPF_NOPROGRESS);
        return;
    case AvanceEscritorio::Estado::en_curso:
        boton.poner_estado(TBPF_NORMAL);
        boton.poner_valor(avance.valor, avance.maximo);
        return;
    case AvanceEscritorio::Estado::error:
        boton.poner_estado(TBPF_ERROR);
        boton.poner_valor(avance.maximo, avance.maximo);
        return;
    }
}

// CoInitializeEx also returns S_FALSE when COM is already set up on the thread. SUCCEEDED counts
// that as success, and such a call must still be balanced by CoUninitialize, which is why
// com_iniciado is true then too.
std::unique_ptr<BotonBarraTareas> crear_boton_barra_tareas(QWidget& ventana)
{
    // Qt ya inició COM en este hilo; si no, se inicia aquí y se cierra con el botón.
    const bool com_iniciado = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ITaskbarList3* lista = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                   reinterpret_cast<void**>(&lista)))) {
        // HrInit must succeed before the list is used. If it fails, the reference is released here
        // and COM is uninitialized below, so nothing is leaked when nullptr is returned.
        if (SUCCEEDED(lista->HrInit()))
            return std::make_unique<BotonCom>(lista, reinterpret_cast<HWND>(ventana.winId()), com_iniciado);
        lista->Release();
    }
    if (com_iniciado)
        CoUninitialize();
    return nullptr;
}
