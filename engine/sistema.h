// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

class QProcess;

// Todo lo que cambia de un sistema a otro se decide aquí y solo aquí: CMake compila
// sistema_posix.cpp o sistema_windows.cpp, y el resto del motor no lleva ni un #if
// de sistema. Lo único que se elige al correr es el perfil (perfil_plataforma.h):
// el separador de rutas y el Ghostscript, por el nombre del sistema, y el comprobador
// y el reductor.

// "Windows" en Windows; en los demás, el nombre del núcleo que da uname.
QString obtener_nombre_sistema();

// Verdadero en Windows: allí "C:" y la barra invertida tienen su sentido de siempre.
bool obtener_reglas_windows();

// La regla de mayúsculas de los nombres de archivo: en Windows no cuentan.
Qt::CaseSensitivity obtener_sensibilidad_nombres();

// El nombre de archivo de un programa: con ".exe" en Windows.
QString obtener_nombre_ejecutable(const QString& programa);

// Paso entre el texto de una ruta y la ruta nativa, sin tocar el texto (ni
// normalizar ni hacer absoluto). En Windows un nombre es UTF-16; en Linux una
// cadena de bytes, que pasa por bytes_utf8.h para no perder ninguno.
std::filesystem::path a_ruta_nativa(const QString& ruta);
QString desde_nombre_nativo(const std::filesystem::path& nombre);

// Una entrada de una carpeta. Un enlace no se sigue, salvo para saber si lleva a una carpeta.
struct EntradaCarpeta {
    std::filesystem::path nombre;
    bool es_carpeta = false;       // una carpeta de verdad, no un enlace
    bool es_archivo = false;       // un archivo de verdad, no un enlace
    bool lleva_a_carpeta = false;  // una carpeta o un enlace que lleva a una
};

// Las entradas de una carpeta, sin "." ni ".."; nada si no se puede leer entera. En
// Windows la carpeta puede pasar de 260 caracteres: allí no se lista a través del
// opendir de mingw, que con una ruta así lista otra carpeta, la de trabajo.
std::optional<std::vector<EntradaCarpeta>> listar_carpeta_nativa(const std::filesystem::path& carpeta);

// Abre un archivo por su ruta nativa para leer o escribir bytes; nullptr si no se puede.
std::FILE* abrir_archivo_nativo(const std::filesystem::path& ruta, bool escribir);

// Verdadero si el error dice que el disco, o la cuota, se llenó.
bool es_falta_de_espacio(const std::error_code& error);

// Verdadero si el proceso sigue vivo o no se puede saber: sus temporales no se tocan.
bool proceso_vivo(qint64 pid);

// La memoria física de la máquina, en bytes; 0 si no se sabe.
qint64 obtener_memoria_fisica();

// Lo que une un proceso hijo a este: nunca le sobrevive. En Linux el núcleo lo mata
// en cuanto muere este proceso, aunque sea con SIGKILL; en Windows va en un objeto de
// trabajo que lo mata cuando se cierra su último asa, y el sistema la cierra también
// si este proceso muere de golpe (y no abre ventana de consola). Además no puede
// ocupar más de memoria_maxima bytes: en Linux, de espacio de direcciones (setrlimit
// antes de exec); en Windows, de memoria confirmada (el límite del objeto de trabajo).
// Pasado eso, cada petición de memoria del hijo falla. Se crea antes de lanzar el
// hijo y vive tanto como él.
class VinculoHijo {
public:
    VinculoHijo(QProcess& proceso, qint64 memoria_maxima);
    ~VinculoHijo();
    VinculoHijo(const VinculoHijo&) = delete;
    VinculoHijo& operator=(const VinculoHijo&) = delete;

    // Justo después de que el hijo haya arrancado.
    void al_iniciar(QProcess& proceso);

private:
    const qint64 memoria_maxima_;
    void* objeto_trabajo_ = nullptr;  // solo en Windows
};

// Las señales de cierre (SIGTERM, SIGINT, SIGHUP) vueltas un byte que se puede leer:
// cada una escribe uno en el descriptor de aviso, que el bucle de eventos vigila. En
// Windows no hay señales que recibir y no hay descriptor. Solo puede haber uno a la vez.
class AvisoSenales {
public:
    AvisoSenales();
    ~AvisoSenales();
    AvisoSenales(const AvisoSenales&) = delete;
    AvisoSenales& operator=(const AvisoSenales&) = delete;

    // El descriptor que se vuelve legible al llegar una señal; -1 si no hay.
    int descriptor() const;
    // Lee lo que haya pendiente, para que el aviso no se repita.
    void vaciar();

private:
    int descriptores_[2] = {-1, -1};  // solo en POSIX
};
