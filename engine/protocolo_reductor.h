// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lo que el reductor de imágenes (quelmar-reductor ORIGEN SALIDA) responde con su
// código de salida; el motor y el reductor lo leen de aquí. Cualquier otro código, o
// un final por señal, es un fallo del reductor.
namespace protocolo_reductor {
// SALIDA escrita: al menos una imagen cambió. Nada se juzga aquí: eso es del comprobador.
constexpr int reducido = 0;
// Nada que cambiar ("no tiene imágenes que reducir"): SALIDA no se crea.
constexpr int sin_imagenes = 3;
// libqpdf no pudo leerlo, o está cifrado: SALIDA no se crea.
constexpr int ilegible = 4;
// Necesitó más memoria de la que puede gastar: SALIDA no queda.
constexpr int sin_memoria = 5;
}
