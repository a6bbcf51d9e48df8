#include "cancelacion.h"

void Cancelacion::solicitar()
{
    if (solicitada_)
        return;
    solicitada_ = true;
    emit solicitada();
}
