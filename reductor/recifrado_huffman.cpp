// SPDX-License-Identifier: GPL-3.0-or-later
#include "recifrado_huffman.h"

#include "reglas_reduccion.h"
#include "tabla_huffman.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
constexpr int componentes_maximos = 4;
constexpr int bloques_por_mcu_maximos = 10;
// Un bloque da a lo sumo 65 símbolos (el DC, 63 AC y el fin de bloque).
constexpr long long simbolos_por_bloque = 65;

// Una tabla para leer: el símbolo de cada código, por largos, y un atajo para los
// códigos de hasta 9 bits.
struct TablaLectura {
    bool definida = false;
    std::array<std::int32_t, 18> maximo{};  // el mayor código de cada largo, o -1
    std::array<std::int32_t, 17> primero{};  // índice en simbolos del primero de cada largo
    std::array<std::int32_t, 17> menor{};
    std::array<std::uint8_t, 256> simbolos{};
    std::array<std::uint16_t, 512> atajo{};  // largo << 8 | símbolo; 0 si es más largo
};

bool preparar_lectura(const std::uint8_t* por_largo, const std::uint8_t* simbolos, int cuantos, TablaLectura& tabla)
{
    tabla = TablaLectura{};
    int codigo = 0;
    int indice = 0;
    for (int largo = 1; largo <= 16; ++largo) {
        const int n = por_largo[largo - 1];
        tabla.primero[static_cast<size_t>(largo)] = indice;
        tabla.menor[static_cast<size_t>(largo)] = codigo;
        // Un código de más bits que su largo: la tabla no es válida.
        if (codigo + n > (1 << largo))
            return false;
        for (int i = 0; i < n; ++i, ++indice, ++codigo)
            if (largo <= 9)
                for (int resto = 0; resto < (1 << (9 - largo)); ++resto)
                    tabla.atajo[static_cast<size_t>((codigo << (9 - largo)) | resto)] =
                        static_cast<std::uint16_t>((largo << 8) | simbolos[indice]);
        tabla.maximo[static_cast<size_t>(largo)] = n != 0 ? codigo - 1 : -1;
        codigo <<= 1;
    }
    tabla.maximo[17] = 0x7FFFFFFF;
    if (indice != cuantos)
        return false;
    for (int i = 0; i < cuantos; ++i)
        tabla.simbolos[static_cast<size_t>(i)] = simbolos[i];
    tabla.definida = true;
    return true;
}

// Los bits de un tramo ya sin el relleno de 0xFF 0x00.
class LectorBits {
public:
    explicit LectorBits(const std::vector<std::uint8_t>& datos) : datos_(datos) {}

    // Verdadero si quedaban bits; los que faltan al final del tramo no se inventan.
    bool leer(int cuantos, std::uint32_t& valor)
    {
        valor = 0;
        // Sin bits que leer, nada que desplazar (con 64 en reserva, desplazar 64 no vale).
        if (cuantos == 0)
            return true;
        if (!llenar(cuantos))
            return false;
        valor = static_cast<std::uint32_t>((reserva_ >> (bits_ - cuantos)) & ((std::uint64_t{1} << cuantos) - 1));
        bits_ -= cuantos;
        return true;
    }

    bool simbolo(const TablaLectura& tabla, std::uint8_t& resultado)
    {
        llenar(16);
        // Al final del tramo quedan menos de 16: se completan con ceros solo para mirar.
        const std::uint32_t siguientes = bits_ >= 16 ? static_cast<std::uint32_t>((reserva_ >> (bits_ - 16)) & 0xFFFF)
                                                     : static_cast<std::uint32_t>((reserva_ << (16 - bits_)) & 0xFFFF);
        const std::uint16_t atajo = tabla.atajo[siguientes >> 7];
        int largo = atajo >> 8;
        if (atajo != 0) {
            resultado = static_cast<std::uint8_t>(atajo & 0xFF);
        } else {
            for (largo = 10; largo <= 16; ++largo) {
                const auto codigo = static_cast<std::int32_t>(siguientes >> (16 - largo));
                if (codigo <= tabla.maximo[static_cast<size_t>(largo)]) {
                    const std::int32_t indice =
                        tabla.primero[static_cast<size_t>(largo)] + codigo - tabla.menor[static_cast<size_t>(largo)];
                    if (indice < 0 || indice > 255)
                        return false;
                    resultado = tabla.simbolos[static_cast<size_t>(indice)];
                    break;
                }
            }
            if (largo > 16)
                return false;
        }
        // Un código que solo cabía con los ceros de mirar: los datos se acabaron antes.
        if (largo > bits_)
            return false;
        bits_ -= largo;
        return true;
    }

private:
    bool llenar(int cuantos)
    {
        while (bits_ < cuantos && bits_ <= 56) {
            if (posicion_ >= datos_.size())
                return bits_ >= cuantos;
            reserva_ = (reserva_ << 8) | datos_[posicion_++];
            bits_ += 8;
        }
        return bits_ >= cuantos;
    }

    const std::vector<std::uint8_t>& datos_;
    size_t posicion_ = 0;
    std::uint64_t reserva_ = 0;
    int bits_ = 0;
};

// Cada símbolo leído: con qué tabla (0-3 DC, 4-7 AC), el símbolo y sus bits de más.
std::uint32_t anotar(int tabla, std::uint8_t simbolo, int bits, std::uint32_t valor)
{
    return (static_cast<std::uint32_t>(tabla) << 28) | (static_cast<std::uint32_t>(simbolo) << 20)
           | (static_cast<std::uint32_t>(bits) << 16) | valor;
}

struct Componente {
    int id = 0;
    int h = 1;
    int v = 1;
};

struct Barrido {
    std::vector<int> componentes;  // índices en el marco
    std::array<int, componentes_maximos> tabla_dc{};
    std::array<int, componentes_maximos> tabla_ac{};
};

// Lo leído de un JPEG: las piezas que se copian tal cual y, entre ellas, cada barrido
// como una serie de tramos de símbolos separados por sus reinicios.
struct Leido {
    std::string antes;  // hasta el primer SOS, sin las DHT
    struct Pieza {
        std::string cabecera;  // el SOS
        std::vector<size_t> finales_de_tramo;  // índice en simbolos tras cada tramo
        std::string despues;  // las marcas que siguen, sin las DHT
    };
    std::vector<Pieza> barridos;
    std::vector<std::uint32_t> simbolos;
    std::array<CuentasHuffman, 8> cuentas{};
    std::array<bool, 8> usada{};
    CoeficientesAc ac;
};

class Lectura {
public:
    explicit Lectura(const std::string& jpeg) : d_(reinterpret_cast<const std::uint8_t*>(jpeg.data())), n_(jpeg.size()) {}

    bool leer(Leido& leido);

private:
    bool leer_dht(size_t inicio, size_t largo);
    bool leer_sof(size_t inicio, size_t largo);
    bool leer_sos(size_t inicio, size_t largo, Barrido& barrido);
    bool leer_barrido(const Barrido& barrido, size_t& posicion, Leido& leido, Leido::Pieza& pieza);
    bool leer_tramo(const Barrido& barrido, const std::vector<std::uint8_t>& datos, long mcus, Leido& leido);
    bool leer_bloque(LectorBits& bits, int dc, int ac, Leido& leido);
    std::uint16_t palabra(size_t i) const { return static_cast<std::uint16_t>((d_[i] << 8) | d_[i + 1]); }

    const std::uint8_t* d_;
    size_t n_;
    std::array<TablaLectura, 8> tablas_{};
    std::array<Componente, componentes_maximos> marco_{};
    int componentes_ = 0;
    int ancho_ = 0;
    int alto_ = 0;
    int h_maximo_ = 1;
    int v_maximo_ = 1;
    long reinicio_ = 0;
    bool con_marco_ = false;
    long long bloques_ = 0;  // los de todos los barridos leídos
};

bool Lectura::leer_dht(size_t inicio, size_t largo)
{
    size_t i = inicio;
    const size_t fin = inicio + largo;
    while (i < fin) {
        if (i + 17 > fin)
            return false;
        const int clase = d_[i] >> 4;
        const int id = d_[i] & 0x0F;
        if (clase > 1 || id > 3)
            return false;
        int cuantos = 0;
        for (size_t l = 0; l < 16; ++l)
            cuantos += d_[i + 1 + l];
        if (cuantos > 256 || i + 17 + static_cast<size_t>(cuantos) > fin)
            return false;
        // Como libjpeg: una tabla DC con un símbolo de más de 15 bits no vale.
        for (int s = 0; clase == 0 && s < cuantos; ++s)
            if (d_[i + 17 + static_cast<size_t>(s)] > 15)
                return false;
        if (!preparar_lectura(d_ + i + 1, d_ + i + 17, cuantos, tablas_[static_cast<size_t>(clase * 4 + id)]))
            return false;
        i += 17 + static_cast<size_t>(cuantos);
    }
    return true;
}

bool Lectura::leer_sof(size_t inicio, size_t largo)
{
    if (con_marco_ || largo < 6 || d_[inicio] != 8)
        return false;
    alto_ = palabra(inicio + 1);
    ancho_ = palabra(inicio + 3);
    componentes_ = d_[inicio + 5];
    // Sin alto en el marco (DNL) no se sabe cuántas MCU hay; de más de 65500, libjpeg
    // no lo lee.
    if (alto_ == 0 || ancho_ == 0 || alto_ > 65500 || ancho_ > 65500 || componentes_ < 1 || componentes_ > componentes_maximos
        || largo != 6 + 3 * static_cast<size_t>(componentes_))
        return false;
    for (int c = 0; c < componentes_; ++c) {
        const size_t p = inicio + 6 + 3 * static_cast<size_t>(c);
        Componente& componente = marco_[static_cast<size_t>(c)];
        componente.id = d_[p];
        componente.h = d_[p + 1] >> 4;
        componente.v = d_[p + 1] & 0x0F;
        if (componente.h < 1 || componente.h > 4 || componente.v < 1 || componente.v > 4)
            return false;
        h_maximo_ = std::max(h_maximo_, componente.h);
        v_maximo_ = std::max(v_maximo_, componente.v);
    }
    con_marco_ = true;
    return true;
}

bool Lectura::leer_sos(size_t inicio, size_t largo, Barrido& barrido)
{
    if (!con_marco_ || largo < 1)
        return false;
    const int n = d_[inicio];
    if (n < 1 || n > componentes_ || largo != 4 + 2 * static_cast<size_t>(n))
        return false;
    int bloques = 0;
    for (int i = 0; i < n; ++i) {
        const size_t p = inicio + 1 + 2 * static_cast<size_t>(i);
        int indice = -1;
        for (int c = 0; c < componentes_; ++c)
            if (marco_[static_cast<size_t>(c)].id == d_[p])
                indice = c;
        const int dc = d_[p + 1] >> 4;
        const int ac = d_[p + 1] & 0x0F;
        if (indice < 0 || dc > 3 || ac > 3 || !tablas_[static_cast<size_t>(dc)].definida
            || !tablas_[static_cast<size_t>(4 + ac)].definida)
            return false;
        barrido.componentes.push_back(indice);
        barrido.tabla_dc[static_cast<size_t>(i)] = dc;
        barrido.tabla_ac[static_cast<size_t>(i)] = 4 + ac;
        bloques += n == 1 ? 1 : marco_[static_cast<size_t>(indice)].h * marco_[static_cast<size_t>(indice)].v;
    }
    const size_t p = inicio + 1 + 2 * static_cast<size_t>(n);
    // Secuencial: todos los coeficientes en un barrido, sin aproximaciones sucesivas.
    return bloques <= bloques_por_mcu_maximos && d_[p] == 0 && d_[p + 1] == 63 && d_[p + 2] == 0;
}

bool Lectura::leer_bloque(LectorBits& bits, int dc, int ac, Leido& leido)
{
    std::uint8_t simbolo = 0;
    std::uint32_t valor = 0;
    if (!bits.simbolo(tablas_[static_cast<size_t>(dc)], simbolo))
        return false;
    const int extra = simbolo & 0x0F;
    if (simbolo > 15 || !bits.leer(extra, valor))
        return false;
    leido.simbolos.push_back(anotar(dc, simbolo, extra, valor));
    ++leido.cuentas[static_cast<size_t>(dc)][simbolo];
    for (int k = 1; k < 64;) {
        if (!bits.simbolo(tablas_[static_cast<size_t>(ac)], simbolo))
            return false;
        const int ceros = simbolo >> 4;
        const int magnitud = simbolo & 0x0F;
        if (!bits.leer(magnitud, valor))
            return false;
        leido.simbolos.push_back(anotar(ac, simbolo, magnitud, valor));
        ++leido.cuentas[static_cast<size_t>(ac)][simbolo];
        if (magnitud == 0 && ceros != 15)
            break;  // fin de bloque
        // Sin saltos: es lo que más se repite del paso (los demás, de las cuentas).
        leido.ac.altos += static_cast<int>(magnitud != 0) & static_cast<int>(k + ceros >= CoeficientesAc::primero_alto);
        k += ceros + 1;
        // Un coeficiente más allá del 63: dañado.
        if (k > 64)
            return false;
    }
    return true;
}

bool Lectura::leer_tramo(const Barrido& barrido, const std::vector<std::uint8_t>& datos, long mcus, Leido& leido)
{
    LectorBits bits(datos);
    const bool entrelazado = barrido.componentes.size() > 1;
    for (long m = 0; m < mcus; ++m)
        for (size_t i = 0; i < barrido.componentes.size(); ++i) {
            const Componente& componente = marco_[static_cast<size_t>(barrido.componentes[i])];
            const int bloques = entrelazado ? componente.h * componente.v : 1;
            for (int b = 0; b < bloques; ++b)
                if (!leer_bloque(bits, barrido.tabla_dc[i], barrido.tabla_ac[i], leido))
                    return false;
        }
    return true;
}

bool Lectura::leer_barrido(const Barrido& barrido, size_t& posicion, Leido& leido, Leido::Pieza& pieza)
{
    long mcus = 0;
    if (barrido.componentes.size() > 1) {
        mcus = static_cast<long>((ancho_ + 8 * h_maximo_ - 1) / (8 * h_maximo_))
               * static_cast<long>((alto_ + 8 * v_maximo_ - 1) / (8 * v_maximo_));
    } else {
        const Componente& c = marco_[static_cast<size_t>(barrido.componentes[0])];
        mcus = static_cast<long>((ancho_ * c.h + 8 * h_maximo_ - 1) / (8 * h_maximo_))
               * static_cast<long>((alto_ * c.v + 8 * v_maximo_ - 1) / (8 * v_maximo_));
    }
    long long bloques = mcus;
    if (barrido.componentes.size() > 1) {
        int por_mcu = 0;
        for (int c : barrido.componentes)
            por_mcu += marco_[static_cast<size_t>(c)].h * marco_[static_cast<size_t>(c)].v;
        bloques *= por_mcu;
    }
    bloques_ += bloques;
    // Lo que se guarda de sus símbolos, con el mismo tope que los coeficientes que
    // guardaría libjpeg; se mira con la cabecera, antes de reservar nada.
    if (bloques_ * simbolos_por_bloque * static_cast<long long>(sizeof(std::uint32_t))
        > reglas_reduccion::coeficientes_maximos)
        return false;
    std::vector<std::uint8_t> datos;
    int siguiente_reinicio = 0;
    while (mcus > 0) {
        // Un tramo: hasta la próxima marca, sin el 0x00 tras cada 0xFF.
        datos.clear();
        while (posicion < n_) {
            const auto* ff = static_cast<const std::uint8_t*>(std::memchr(d_ + posicion, 0xFF, n_ - posicion));
            const size_t hasta = ff != nullptr ? static_cast<size_t>(ff - d_) : n_;
            datos.insert(datos.end(), d_ + posicion, d_ + hasta);
            posicion = hasta;
            if (posicion >= n_)
                break;
            if (posicion + 1 >= n_)
                return false;
            if (d_[posicion + 1] == 0x00) {
                datos.push_back(0xFF);
                posicion += 2;
                continue;
            }
            break;
        }
        const long en_tramo = reinicio_ > 0 && reinicio_ < mcus ? reinicio_ : mcus;
        if (!leer_tramo(barrido, datos, en_tramo, leido))
            return false;
        pieza.finales_de_tramo.push_back(leido.simbolos.size());
        mcus -= en_tramo;
        if (mcus > 0) {
            // Tras cada tramo menos el último, su reinicio, en orden.
            if (posicion + 1 >= n_ || d_[posicion + 1] != 0xD0 + siguiente_reinicio)
                return false;
            posicion += 2;
            siguiente_reinicio = (siguiente_reinicio + 1) % 8;
        }
    }
    return true;
}

bool Lectura::leer(Leido& leido)
{
    if (n_ < 4 || d_[0] != 0xFF || d_[1] != 0xD8)
        return false;
    size_t posicion = 2;
    std::string* copia = &leido.antes;
    copia->append(reinterpret_cast<const char*>(d_), 2);
    for (;;) {
        if (posicion + 1 >= n_ || d_[posicion] != 0xFF)
            return false;
        const std::uint8_t marca = d_[posicion + 1];
        if (marca == 0xFF) {
            ++posicion;  // relleno entre marcas
            continue;
        }
        if (marca == 0xD9) {
            // Lo que siga al final se queda tal cual.
            copia->append(reinterpret_cast<const char*>(d_ + posicion), n_ - posicion);
            return !leido.barridos.empty();
        }
        if ((marca >= 0xD0 && marca <= 0xD8) || marca == 0x01 || posicion + 3 >= n_)
            return false;
        const size_t largo = palabra(posicion + 2);
        if (largo < 2 || posicion + 2 + largo > n_)
            return false;
        const size_t datos = posicion + 4;
        const size_t fin = posicion + 2 + largo;
        if (marca == 0xC4) {
            if (!leer_dht(datos, largo - 2))
                return false;
            posicion = fin;
            continue;
        }
        if (marca == 0xC0 || marca == 0xC1) {
            if (!leer_sof(datos, largo - 2))
                return false;
        } else if ((marca >= 0xC2 && marca <= 0xCF) || marca == 0xDC) {
            return false;  // progresivo, sin pérdida, aritmético; DNL
        } else if (marca == 0xDD && largo >= 4) {
            reinicio_ = palabra(datos);
        }
        if (marca != 0xDA) {
            copia->append(reinterpret_cast<const char*>(d_ + posicion), fin - posicion);
            posicion = fin;
            continue;
        }
        Barrido barrido;
        if (!leer_sos(datos, largo - 2, barrido))
            return false;
        leido.barridos.emplace_back();
        Leido::Pieza& pieza = leido.barridos.back();
        pieza.cabecera.assign(reinterpret_cast<const char*>(d_ + posicion), fin - posicion);
        for (size_t i = 0; i < barrido.componentes.size(); ++i) {
            leido.usada[static_cast<size_t>(barrido.tabla_dc[i])] = true;
            leido.usada[static_cast<size_t>(barrido.tabla_ac[i])] = true;
        }
        posicion = fin;
        if (!leer_barrido(barrido, posicion, leido, pieza))
            return false;
        copia = &pieza.despues;
    }
}

// Los bits que se escriben, con un 0x00 tras cada 0xFF.
class EscritorBits {
public:
    explicit EscritorBits(std::string& salida) : salida_(salida) {}
    ~EscritorBits() { volcar(); }

    // Hasta 32 bits de una vez.
    void escribir(std::uint32_t valor, int cuantos)
    {
        reserva_ = (reserva_ << cuantos) | valor;
        bits_ += cuantos;
        if (bits_ >= 32)
            volcar();
    }

    // El último byte del tramo se completa con unos.
    void acabar()
    {
        if (bits_ % 8 != 0)
            escribir((1u << (8 - bits_ % 8)) - 1, 8 - bits_ % 8);
        volcar();
    }

private:
    void volcar()
    {
        while (bits_ >= 8) {
            bits_ -= 8;
            const auto byte = static_cast<char>((reserva_ >> bits_) & 0xFF);
            salida_.push_back(byte);
            if (byte == static_cast<char>(0xFF))
                salida_.push_back(0);
        }
    }

    std::string& salida_;
    std::uint64_t reserva_ = 0;
    int bits_ = 0;
};

struct TablaEscritura {
    std::array<std::uint16_t, 256> codigo{};
    std::array<std::uint8_t, 256> largo{};
};

TablaEscritura preparar_escritura(const TablaHuffman& tabla)
{
    TablaEscritura escritura;
    int codigo = 0;
    int indice = 0;
    for (size_t l = 1; l <= 16; ++l) {
        for (int i = 0; i < tabla.por_largo[l]; ++i, ++indice, ++codigo) {
            const std::uint8_t simbolo = tabla.simbolos[static_cast<size_t>(indice)];
            escritura.codigo[simbolo] = static_cast<std::uint16_t>(codigo);
            escritura.largo[simbolo] = static_cast<std::uint8_t>(l);
        }
        codigo <<= 1;
    }
    return escritura;
}

void anadir_dht(const std::array<TablaHuffman, 8>& tablas, const std::array<bool, 8>& usada, std::string& salida)
{
    std::string cuerpo;
    for (size_t t = 0; t < 8; ++t) {
        if (!usada[t])
            continue;
        cuerpo.push_back(static_cast<char>(((t / 4) << 4) | (t % 4)));
        for (size_t l = 1; l <= 16; ++l)
            cuerpo.push_back(static_cast<char>(tablas[t].por_largo[l]));
        cuerpo.append(reinterpret_cast<const char*>(tablas[t].simbolos.data()), static_cast<size_t>(tablas[t].cuantos));
    }
    const size_t largo = cuerpo.size() + 2;
    salida.push_back(static_cast<char>(0xFF));
    salida.push_back(static_cast<char>(0xC4));
    salida.push_back(static_cast<char>(largo >> 8));
    salida.push_back(static_cast<char>(largo & 0xFF));
    salida += cuerpo;
}
}

std::optional<std::string> recifrar_huffman(const std::string& jpeg, CoeficientesAc* ac)
{
    Leido leido;
    // Cada símbolo cuesta unos pocos bits, con los de más: casi nunca hará falta más.
    leido.simbolos.reserve(std::min<size_t>(jpeg.size() * 3, 1 << 24));
    if (!Lectura(jpeg).leer(leido))
        return std::nullopt;
    if (ac != nullptr) {
        *ac = leido.ac;
        // Un símbolo AC con magnitud es un coeficiente distinto de cero.
        for (size_t t = 4; t < 8; ++t)
            for (size_t simbolo = 0; simbolo < 256; ++simbolo)
                if ((simbolo & 0x0F) != 0)
                    ac->distintos_de_cero += leido.cuentas[t][simbolo];
    }
    std::array<TablaHuffman, 8> tablas{};
    std::array<TablaEscritura, 8> escritura{};
    for (size_t t = 0; t < 8; ++t)
        if (leido.usada[t]) {
            tablas[t] = tabla_optima(leido.cuentas[t]);
            escritura[t] = preparar_escritura(tablas[t]);
        }
    std::string salida;
    salida.reserve(jpeg.size());
    salida += leido.antes;
    // Las tablas nuevas, todas antes del primer barrido.
    anadir_dht(tablas, leido.usada, salida);
    size_t inicio = 0;
    for (const Leido::Pieza& pieza : leido.barridos) {
        salida += pieza.cabecera;
        for (size_t tramo = 0; tramo < pieza.finales_de_tramo.size(); ++tramo) {
            EscritorBits bits(salida);
            for (size_t s = inicio; s < pieza.finales_de_tramo[tramo]; ++s) {
                const std::uint32_t anotado = leido.simbolos[s];
                const size_t tabla = anotado >> 28;
                const std::uint8_t simbolo = static_cast<std::uint8_t>((anotado >> 20) & 0xFF);
                // El código nuevo y los bits de más, de una vez (16 + 15 como mucho).
                const int extra = static_cast<int>((anotado >> 16) & 0x0F);
                bits.escribir((static_cast<std::uint32_t>(escritura[tabla].codigo[simbolo]) << extra) | (anotado & 0xFFFF),
                              escritura[tabla].largo[simbolo] + extra);
            }
            bits.acabar();
            inicio = pieza.finales_de_tramo[tramo];
            if (tramo + 1 < pieza.finales_de_tramo.size()) {
                salida.push_back(static_cast<char>(0xFF));
                salida.push_back(static_cast<char>(0xD0 + tramo % 8));
            }
        }
        salida += pieza.despues;
    }
    return salida;
}
