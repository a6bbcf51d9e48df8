// SPDX-License-Identifier: GPL-3.0-or-later
#include "carta_prueba.h"

#include <QStringList>

#include <iterator>

namespace {
// Texto justificado a mano: líneas de carta de unos 88 caracteres en Times de 11 pt.
QStringList partir(const QString& parrafo)
{
    // Greedy filling: each word joins the current line unless the line, a space and the word would
    // pass 88 characters. A single word longer than 88 still gets its own line. An empty paragraph
    // yields no lines.
    QStringList lineas;
    QString actual;
    for (const QString& palabra : parrafo.split(QLatin1Char(' '))) {
        // Example: an 85-character line followed by "obra" would reach 85 + 1 + 4 = 90 > 88, so
        // the line is closed and "obra" starts the next one.
        if (!actual.isEmpty() && actual.size() + 1 + palabra.size() > 88) {
            lineas.append(actual);
            actual.clear();
        }
        actual += (actual.isEmpty() ? QString() : QStringLiteral(" ")) + palabra;
    }
    if (!actual.isEmpty())
        lineas.append(actual);
    return lineas;
}

// y is passed by reference so the caller keeps writing below the last paragraph. Lines are 14.5 pt
// apart, with 7 pt more after each paragraph. A two-line paragraph at 618 puts its lines at 618
// and 603.5 and leaves y at 582.
void parrafos(std::vector<Linea>& lineas, double& y, const QStringList& textos)
{
    for (const QString& texto : textos) {
        for (const QString& linea : partir(texto)) {
            lineas.push_back({72, y, "/TR", 11, linea});
            y -= 14.5;
        }
        y -= 7;
    }
}

// El trazo de la firma, en puntos dentro de su caja: un nombre seguido y una rúbrica.
std::string firma_postscript()
{
    // En píxeles de 300 ppp sobre una caja de 496 × 177, con y hacia abajo.
    const double trazo[][2] = {{25, 120}, {40, 40}, {70, 30}, {75, 90}, {78, 130}, {60, 140}, {70, 100},
                               {85, 50}, {110, 60}, {115, 110}, {118, 140}, {135, 80}, {150, 70}, {170, 60},
                               {160, 130}, {180, 120}, {200, 110}, {205, 60}, {225, 65}, {245, 70}, {230, 125},
                               {255, 118}, {280, 110}, {285, 50}, {305, 55}, {330, 60}, {310, 130}, {340, 120},
                               {370, 110}, {380, 60}, {400, 70}, {420, 80}, {410, 120}, {440, 100}, {455, 90},
                               {470, 70}, {480, 60}};
    // Converts 300 ppp pixels to points (72 / 300 = 0.24) and flips y from the top edge y1 of the
    // box. For example, {25, 120} becomes 100 + 6 = 106 and 360.5 − 28.8 = 331.7.
    const auto punto = [](double x, double y) {
        return std::to_string(caja_firma.x0 + x * 0.24) + " " + std::to_string(caja_firma.y1 - y * 0.24) + " ";
    };
    // Dark blue ink with round caps and joins. gsave and grestore keep the colour and width from
    // leaking into the seal that may follow.
    std::string ps = "gsave 0.106 0.165 0.44 setrgbcolor 1.2 setlinewidth 1 setlinecap 1 setlinejoin\n";
    ps += punto(trazo[0][0], trazo[0][1]) + "moveto\n";
    // After the moveto, the points are taken in threes as the two control points and the end of
    // each Bezier curve. 37 points are 1 + 12 × 3, so all of them are used in 12 curves.
    for (size_t i = 1; i + 2 < std::size(trazo); i += 3)
        ps += punto(trazo[i][0], trazo[i][1]) + punto(trazo[i + 1][0], trazo[i + 1][1]) + punto(trazo[i + 2][0], trazo[i + 2][1])
              + "curveto\n";
    // The underline is a second, thinner stroke: a single curve from (30, 150) to (470, 152) in
    // the box's pixel coordinates.
    ps += "stroke 1 setlinewidth " + punto(30, 150) + "moveto " + punto(150, 168) + punto(320, 132) + punto(470, 152)
          + "curveto stroke grestore\n";
    return ps;
}

// El óvalo doble del sello en tinta roja, con su texto centrado.
std::string sello_postscript()
{
    // With the constants of the box, the centre is (400.5, 340). Both ovals and the three lines of
    // text are laid out from it.
    const double cx = (caja_sello.x0 + caja_sello.x1) / 2;
    const double cy = (caja_sello.y0 + caja_sello.y1) / 2;
    const std::string centro = std::to_string(cx) + " " + std::to_string(cy);
    // elipse consumes "width rx ry". It saves the current matrix under them with 4 1 roll,
    // translates to the centre, scales the unit circle by rx and ry, then restores the matrix
    // before stroke so the line width is not stretched. centrado consumes "y (text)" and starts
    // the text at cx minus half its width.
    return "gsave 0.7 0.14 0.235 setrgbcolor\n"
           // ancho rx ry elipse: el óvalo del sello, con el trazo sin estirar.
           "/elipse { matrix currentmatrix 4 1 roll " + centro + " translate scale 0 0 1 0 360 arc closepath exch"
           " setmatrix setlinewidth stroke } def\n"
           "1.7 40.5 27 elipse 0.7 34.5 21.5 elipse\n"
           "/centrado { dup stringwidth pop 2 div " + std::to_string(cx) + " exch sub 3 -1 roll moveto show } def\n"
           "/HB 9.6 selectfont " + std::to_string(cy + 4) + " (RECIBIDO) centrado\n"
           "/HB 6.7 selectfont " + std::to_string(cy - 5.5) + " (12 MAR 2024) centrado\n"
           "/HV 4.8 selectfont " + std::to_string(cy - 14) + " (Registro General) centrado\n"
           "grestore\n";
}
}

std::vector<Linea> lineas_primera()
{
    // Only lines with y above 770 are drawn in blue as the letterhead by pagina_postscript. Here
    // those are the first two lines.
    std::vector<Linea> lineas{
        {72, 790, "/HB", 14, QStringLiteral("AYUNTAMIENTO DE VILLANUEVA DEL RÍO")},
        {72, 773, "/HV", 10, QStringLiteral("Secretaría General · Registro y Atención Ciudadana")},
        {72, 735, "/HV", 9.5, QStringLiteral("Expediente: 2024/LOM-0871")},
        {72, 722, "/HV", 9.5, QStringLiteral("Villanueva del Río, 14 de marzo de 2024")},
        {72, 700, "/HV", 9.5, QStringLiteral("Sr. D. Antonio Fernández Gómez, C/ Hernán Cortés, 27, 06800 Mérida")},
        {72, 665, "/TB", 11, QStringLiteral("Asunto: licencia de obra menor del local de la calle Mayor, 14")},
        {72, 640, "/TR", 11, QStringLiteral("Muy señor mío:")},
    };
    // The body starts 22 pt below the greeting at 640 and continues downward through parrafos.
    double y = 618;
    parrafos(lineas, y,
             {QStringLiteral("En relación con su escrito de fecha 3 de febrero, registrado de entrada con el número "
                             "2024/00871, le comunicamos que la solicitud de licencia de obra menor para la reforma del "
                             "local situado en la calle Mayor, número 14, ha sido examinada por los servicios técnicos "
                             "municipales."),
              QStringLiteral("De acuerdo con el informe emitido, la documentación presentada está completa, salvo el "
                             "presupuesto detallado por partidas, que deberá aportar en el plazo de diez días hábiles a "
                             "contar desde el día siguiente al de la recepción de esta carta, según lo dispuesto en el "
                             "artículo 68 de la Ley 39/2015."),
              QStringLiteral("Si no lo aportara en dicho plazo, se le tendrá por desistido de su petición, previa "
                             "resolución que deberá ser dictada en los términos previstos en el artículo 21 de la citada "
                             "ley, y se archivará el expediente sin más trámite."),
              QStringLiteral("Le recordamos que puede presentar la documentación en cualquiera de las oficinas de "
                             "asistencia en materia de registros, en la sede electrónica del Ayuntamiento o por correo "
                             "certificado, indicando siempre el número de expediente que figura en el encabezamiento."),
              QStringLiteral("Asimismo, le informamos de que el importe de la tasa por la tramitación de la licencia "
                             "asciende a 186,40 euros, que podrá abonar mediante transferencia a la cuenta municipal o en "
                             "las entidades colaboradoras, con el documento de pago que se adjunta."),
              QStringLiteral("Una vez concedida la licencia, las obras deberán comenzar en el plazo de seis meses y "
                             "terminar en el de un año; la licencia se entenderá caducada si no se cumplen estos plazos, "
                             "salvo prórroga solicitada antes de que venzan.")});
    return lineas;
}

std::vector<Linea> lineas_segunda()
{
    std::vector<Linea> lineas;
    // This page has no letterhead lines of its own, so the body starts near the top.
    double y = 790;
    parrafos(lineas, y,
             {QStringLiteral("Durante la ejecución de las obras deberá tener en el lugar una copia de la licencia, a "
                             "disposición de los inspectores municipales, y colocar en la fachada el cartel informativo "
                             "que se le entregará junto con ella."),
              QStringLiteral("Contra esta resolución, que pone fin a la vía administrativa, podrá interponer recurso "
                             "potestativo de reposición ante el mismo órgano en el plazo de un mes, o bien recurso "
                             "contencioso-administrativo en el plazo de dos meses."),
              QStringLiteral("Para cualquier duda sobre el contenido de esta carta puede dirigirse a la oficina de "
                             "atención ciudadana, de lunes a viernes de 9:00 a 14:00 horas, o llamar al teléfono "
                             "924 55 12 30.")});
    // The closing is placed 20 pt below where the last paragraph left y, which already includes
    // that paragraph's 7 pt gap.
    lineas.push_back({72, y - 20, "/TR", 11, QStringLiteral("Atentamente,")});
    // The signatory's name sits at a fixed height below both boxes (caja_firma starts at 318,
    // caja_sello at 311.5), whatever length the text above has.
    lineas.push_back({100, 290, "/HV", 9.5, QStringLiteral("Fdo.: María Isabel Sánchez Rubio")});
    lineas.push_back({100, 278, "/HV", 9.5, QStringLiteral("La secretaria general")});
    return lineas;
}

// Una cadena de PostScript o de PDF en Latin-1, con los tres signos que hay que escapar.
std::string cadena(const QString& texto)
{
    // toLatin1 gives one byte per character and turns characters outside Latin-1 into '?'.
    // Accented bytes go out unescaped, which literal strings allow.
    std::string escrita = "(";
    for (const char c : texto.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            escrita += '\\';
        escrita += c;
    }
    return escrita + ")";
}

std::string pagina_postscript(const std::vector<Linea>& lineas, bool firma, bool sello)
{
    // latin copies every entry of a base font except FID, sets ISOLatin1Encoding and defines the
    // copy under a new name. That way /TR, /TB, /HV and /HB show the Latin-1 bytes written by
    // cadena as accented letters.
    std::string ps = "%!PS\n"
                     "/latin { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall"
                     " /Encoding ISOLatin1Encoding def currentdict end definefont pop } def\n"
                     "/TR /Times-Roman latin /TB /Times-Bold latin /HV /Helvetica latin /HB /Helvetica-Bold latin\n";
    for (const Linea& linea : lineas) {
        // The letterhead test depends only on height: any line with y above 770 is drawn in blue,
        // all others in black.
        const bool membrete = linea.y > 770;
        ps += std::string(membrete ? "0.12 0.3 0.47" : "0 0 0") + " setrgbcolor " + linea.fuente + " "
              + std::to_string(linea.cuerpo) + " selectfont " + std::to_string(linea.x) + " " + std::to_string(linea.y)
              + " moveto " + cadena(linea.texto) + " show\n";
    }
    // Signature and seal are appended after the text, so they are painted on top of it.
    if (firma)
        ps += firma_postscript();
    if (sello)
        ps += sello_postscript();
    return ps + "showpage\n";
}
