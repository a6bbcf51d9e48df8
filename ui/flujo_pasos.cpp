// SPDX-License-Identifier: GPL-3.0-or-later
#include "flujo_pasos.h"

#include "etiqueta_recortada.h"
#include "filtro_soltar.h"
#include "informe.h"
#include "reglas_origen.h"
#include "rutas.h"
#include "trabajo.h"
#include "ventana_principal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

FlujoPasos::FlujoPasos(VentanaPrincipal& ventana, const PerfilPlataforma& perfil, PuertasEscritorio puertas)
    : ventana_(ventana), perfil_(perfil), puertas_(std::move(puertas))
{
    connect(ventana_.widget_button_seleccionar, &QPushButton::clicked, this, &FlujoPasos::command_seleccionar);
    connect(ventana_.filtro_soltar, &FiltroSoltar::soltado, this, &FlujoPasos::bind_soltar);
    connect(ventana_.widget_button_cancelar, &QPushButton::clicked, this, &FlujoPasos::command_cancelar);
    connect(ventana_.widget_button_reducir, &QPushButton::clicked, this, &FlujoPasos::command_reducir);
    connect(ventana_.widget_entry_directorio, &QLineEdit::returnPressed, this, &FlujoPasos::command_reducir);
    connect(ventana_.widget_textbox_fin, &QLabel::linkActivated, this, &FlujoPasos::bind_explorador);
    connect(ventana_.widget_button_volver, &QPushButton::clicked, this, &FlujoPasos::tab_1);
    ventana_.root.al_cerrar = [this] { return pedir_cierre(); };
}

void FlujoPasos::mostrar_paginas(Pagina pagina)
{
    VentanaPrincipal::mostrar_pagina(ventana_.widget_tabview_izquierda, pagina);
    VentanaPrincipal::mostrar_pagina(ventana_.widget_tabview_derecha, pagina);
}

void FlujoPasos::tab_1()
{
    // Volver a empezar es también dejar atrás el error del último trabajo.
    quedo_sin_escribir_ = false;
    reiniciar_estado();
    ventana_.widget_label_tamano->clear();
    ventana_.widget_label_copiados->clear();
    mostrar_paginas(Pagina::tab_1);
    ventana_.widget_button_seleccionar->setFocus();
}

void FlujoPasos::tab_2()
{
    mostrar_paginas(Pagina::tab_2);
}

void FlujoPasos::tab_3()
{
    mostrar_paginas(Pagina::tab_3);
    ventana_.widget_textbox_fin->setFocus();
}

void FlujoPasos::reiniciar_estado()
{
    poner_progreso(0);
    ventana_.widget_label_estado->clear();
    QCoreApplication::processEvents();
}

void FlujoPasos::establecer_estado_label(const QString& texto)
{
    ventana_.widget_label_estado->setText(texto);
    QCoreApplication::processEvents();
}

void FlujoPasos::establecer_estado_progressbar(double porcentaje)
{
    const int maximo = ventana_.widget_progressbar_estado->maximum();
    poner_progreso(static_cast<int>(std::lround(porcentaje * maximo)));
    QCoreApplication::processEvents();
}

// El único sitio que mueve la barra: lo de fuera de la ventana sale de ella.
void FlujoPasos::poner_progreso(int valor)
{
    ventana_.widget_progressbar_estado->setValue(valor);
    mostrar_avance_fuera();
}

// Fuera de la ventana el avance se ve solo durante un trabajo; después, nada, o el
// error si quedaron archivos sin escribir. Lo que no cambia no se vuelve a enviar.
void FlujoPasos::mostrar_avance_fuera()
{
    const QProgressBar* barra = ventana_.widget_progressbar_estado;
    AvanceEscritorio avance;
    if (reduciendo())
        avance = {AvanceEscritorio::Estado::en_curso, barra->value(), barra->maximum()};
    else if (quedo_sin_escribir_)
        avance = {AvanceEscritorio::Estado::error, barra->maximum(), barra->maximum()};
    if (avance == avance_fuera_)
        return;
    avance_fuera_ = avance;
    puertas_.mostrar_avance(avance);
}

void FlujoPasos::seleccionar_directorio(const QString& ruta)
{
    ventana_.widget_entry_directorio->setText(ruta);
    tab_2();
    ventana_.widget_button_reducir->setFocus();
}

void FlujoPasos::command_seleccionar()
{
    const QString ruta = puertas_.elegir_carpeta();
    if (!ruta.isEmpty())
        seleccionar_directorio(ruta);
}

void FlujoPasos::bind_soltar(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    if (urls.size() > 1) {
        mostrar_error(QStringLiteral("Elija solo un elemento."));
        return;
    }
    const QString ruta = urls.first().toLocalFile();
    if (ruta.isEmpty() || !QFileInfo(ruta).isDir()) {
        mostrar_error(QStringLiteral("Elija una carpeta."));
        return;
    }
    seleccionar_directorio(ruta);
}

void FlujoPasos::command_reducir()
{
    if (reduciendo())
        return;
    const QString ruta = ventana_.widget_entry_directorio->text();
    // Los controles se apagan solo cuando la ruta vale: tras la caja de una ruta
    // rechazada siguen como estaban, para corregirla.
    const auto dir_origen = obtener_directorio_origen(ruta, [this](const QString& mensaje) { mostrar_error(mensaje); });
    if (!dir_origen)
        return;
    Cancelacion cancelacion;
    marcar_reduccion(&cancelacion);
    const auto resultado = ejecutar_trabajo_sobre_origen(*dir_origen, perfil_, *this, cancelacion);
    const bool cerrar = fase_ == Fase::cerrando;
    // Un disco lleno también deja archivos sin escribir: los que faltaban.
    quedo_sin_escribir_ = !cerrar && resultado && !resultado->cancelado
                          && (resultado->sin_espacio || hay_archivos_sin_escribir(*resultado));
    marcar_reduccion(nullptr);

    if (cerrar) {
        ventana_.root.close();
        return;
    }
    if (!resultado)
        return;
    if (resultado->cancelado) {
        tab_1();
        return;
    }
    // Con el disco lleno ya se mostró la caja de error: se sigue en "Tab 2" para volver a probar.
    if (resultado->sin_espacio) {
        reiniciar_estado();
        return;
    }
    establecer_estado_label(QStringLiteral("¡Listo!"));
    ventana_.widget_label_tamano->setText(componer_tamano(resultado->bytes_leidos, resultado->bytes_escritos));
    ventana_.widget_label_copiados->setText(componer_copiados(*resultado));
    tab_3();
    avisar_si_no_se_mira(*resultado);
    const CarpetaElegida carpeta{*dir_origen, obtener_reglas_windows()};
    const QString informe = componer_informe(*resultado, carpeta);
    if (!informe.isEmpty())
        puertas_.mostrar_mensaje(hay_archivos_sin_escribir(*resultado) ? QMessageBox::Critical : QMessageBox::Warning,
                                 informe, componer_detalle(*resultado, carpeta));
}

// Quien se fue a otra ventana durante un trabajo largo se entera de que acabó.
void FlujoPasos::avisar_si_no_se_mira(const ResultadoReduccion& resultado)
{
    if (ventana_.root.isActiveWindow())
        return;
    puertas_.notificar(QStringLiteral("Reducción terminada"), componer_aviso_fin(resultado));
    puertas_.pedir_atencion();
}

void FlujoPasos::command_cancelar()
{
    // Durante una reducción se cancela; la orden de reducir vuelve después a la primera página.
    if (reduciendo()) {
        cancelacion_->solicitar();
        return;
    }
    tab_1();
}

void FlujoPasos::bind_explorador()
{
    QString carpeta = obtener_carpeta_padre(ventana_.widget_entry_directorio->text(), obtener_reglas_windows());
    if (carpeta.isEmpty())
        carpeta = QDir::currentPath();
    if (!puertas_.abrir_carpeta(carpeta))
        mostrar_error(QStringLiteral("No se pudo abrir la carpeta ") + carpeta + QLatin1Char('.'));
}

void FlujoPasos::mostrar_error(const QString& mensaje)
{
    puertas_.mostrar_mensaje(QMessageBox::Critical, mensaje, QString());
}

void FlujoPasos::marcar_reduccion(Cancelacion* cancelacion)
{
    const bool en_curso = cancelacion != nullptr;
    cancelacion_ = cancelacion;
    fase_ = en_curso ? Fase::reduciendo : Fase::en_reposo;
    ventana_.widget_button_reducir->setEnabled(!en_curso);
    ventana_.widget_entry_directorio->setEnabled(!en_curso);
    mostrar_avance_fuera();
}

bool FlujoPasos::pedir_cierre()
{
    if (!reduciendo())
        return true;
    fase_ = Fase::cerrando;
    cancelacion_->solicitar();
    return false;
}
