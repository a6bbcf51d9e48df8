// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lo que el reductor de imágenes (quelmar-reductor ORIGEN SALIDA) responde con su
// código de salida; el motor y el reductor lo leen de aquí. Cualquier otro código, o
// un final por señal, es un fallo del reductor.
namespace protocolo_reductor {
// SALIDA escrita: al menos una imagen cambió. Nada se juzga aquí: eso es del comprobador.
constexpr int reducido = 0;
// Ninguna imagen se ve con más resolución de la que hace falta ("no tiene imágenes que
// reducir"): SALIDA no se crea.
constexpr int sin_imagenes = 3;
// libqpdf no pudo leerlo, o pide una contraseña para abrirlo: SALIDA no se crea.
constexpr int ilegible = 4;
// Alguna imagen se ve con más resolución de la que hace falta, pero ninguna cambió: el
// código dice por qué se quedó la que más ocupa de ellas. SALIDA no se crea.
namespace impedido {
constexpr int no_sale_menor = 5;
constexpr int jpeg2000 = 6;
constexpr int un_bit = 7;
constexpr int pocos_bits = 8;
constexpr int indexada = 9;
constexpr int otro_color = 10;
constexpr int transparencia = 11;
constexpr int demasiado_grande = 12;
constexpr int imagen_ilegible = 13;
constexpr int uso_aparte = 14;
// El contenido pasó del límite del recorrido: no se sabe a qué tamaño se ve nada.
constexpr int inabarcable = 15;
}
// Necesitó más memoria de la que puede gastar: SALIDA no queda.
constexpr int sin_memoria = 16;
}
