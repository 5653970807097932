/*
 * Writes a text file in which each line is a JSON value of its own, ended by CR LF. Add_FileBegin
 * must come first, as it writes the version line and, on request, the program's name and version.
 * Add_Tabella then writes a line with the table's name, the column names, on request the column
 * definitions, and one array per row. Cells pass through cellValue, which also reports numbers
 * that a double would alter; rows holding such numbers are put together by hand instead of by the
 * JSON library. Nothing is kept between tables.
 */
#include "base/export/convertertojcsv.h"

#include "base/services/cprogrversion.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "system/cdecimal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The default text length, which the format leaves unsaid.
constexpr int DefaultTextLength = 1024;

// The compact form has no line breaks, and the library writes a line break inside a string as an
// escape. The format depends on this, since a line end separates one value from the next.
QString compactJson(const QJsonObject& oggetto)
{
    return QString::fromUtf8(QJsonDocument(oggetto).toJson(QJsonDocument::Compact));
}

QString compactJson(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Gives the bare type name when there is nothing to add, otherwise an object with the name under
// "base". A text of maximum length 50 gives an object with maxLength 50, one of 1024 just
// "string". Numbers are always objects, because their scale is always written.
QJsonValue dataType(const TipoColonna& colonna)
{
    const TipoDefCampo& def = colonna.GetDefCampo();
    QString base;
    QJsonObject faccette;
    switch (def.tipo) {
    case TVC_TESTO:
        base = QStringLiteral("string");
        if (def.lunMax != 0 && def.lunMax != DefaultTextLength)
            faccette.insert(QStringLiteral("maxLength"), def.lunMax);
        if (def.lunMinControllo != 0)
            faccette.insert(QStringLiteral("minLength"), def.lunMinControllo);
        break;
    case TVC_NUMERO:
    case TVC_IMPORTO:
        base = QStringLiteral("number");
        faccette.insert(QStringLiteral("scale"), def.arrotonda.decimals());
        if (!def.valMin.isEmpty())
            faccette.insert(QStringLiteral("minimum"), def.valMin);
        if (!def.valMax.isEmpty())
            faccette.insert(QStringLiteral("maximum"), def.valMax);
        break;
    case TVC_DATA:
        base = QStringLiteral("date");
        break;
    case TVC_ORA:
        base = QStringLiteral("time");
        break;
    case TVC_BOOL:
        base = QStringLiteral("boolean");
        break;
    case 7:
        base = QStringLiteral("timestamp");
        break;
    // A type not listed keeps an empty name, written as an empty string or as the "base" of the
    // object when the column has a format.
    default:
        break;
    }
    // Applies to any type, so a date column with a format becomes an object instead of plain
    // "date".
    if (!colonna.GetFormato().isEmpty())
        faccette.insert(QStringLiteral("format"), colonna.GetFormato());
    if (faccette.isEmpty())
        return base;
    faccette.insert(QStringLiteral("base"), base);
    return faccette;
}

QJsonObject columnObject(const TipoColonna& colonna)
{
    QJsonObject oggetto;
    oggetto.insert(QStringLiteral("name"), colonna.GetNomeCampoXML());
    const QString& uno = colonna.GetIntestazione1();
    const QString& due = colonna.GetIntestazione2();
    // Two headings become an array, a single one a plain string, and without headings the key is
    // left out. A reader has to accept all three.
    if (!uno.isEmpty() && !due.isEmpty())
        oggetto.insert(QStringLiteral("titles"), QJsonArray { uno, due });
    else if (!uno.isEmpty() || !due.isEmpty())
        oggetto.insert(QStringLiteral("titles"), uno.isEmpty() ? due : uno);
    if (!colonna.GetDescrizione().isEmpty())
        oggetto.insert(QStringLiteral("dc:description"), colonna.GetDescrizione());
    oggetto.insert(QStringLiteral("datatype"), dataType(colonna));
    return oggetto;
}

// A stored number that no double gives back, when it is a JSON number as it
// stands: written with its own digits, so that reading the file back gives
// the figure (12345678901234567891 is no 12345678901234567000). Empty when
// the double holds it.
QString ownDigits(const QString& testo, double numero)
{
    // A decimal number of up to 15 digits survives the way through a double, so most numbers stop
    // here. Leading and trailing zeros are counted as well, which only sends a few more to the
    // full check. A number with an exponent takes the full check whatever its length.
    int cifre = 0;
    for (const QChar c : testo)
        cifre += c.isDigit() ? 1 : 0;
    if (cifre <= 15 && !testo.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return QString();
    // Since the text would be copied unquoted into the file, it must follow the JSON grammar: 007,
    // +5 and .5 do not, and go out as the double instead.
    static const QRegularExpression numeroJson(
        QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    if (!numeroJson.match(testo).hasMatch())
        return QString();
    const CDecimal scritto(testo);
    // The shortest text that reads back as the same double is compared as a decimal with the
    // stored number. 1234567890123456 has 16 digits but fits a double exactly, so it needs no
    // digits of its own.
    const CDecimal doppio(QString::number(numero, 'g', QLocale::FloatingPointShortest));
    // Past 34 digits the decimals compare rounded: the digits decide.
    const bool tenuto = cifre <= 34 && scritto == doppio;
    return tenuto ? QString() : testo;
}

// The digits are set only for a number that could be read. The caller must therefore pass in an
// empty string for each cell, or digits of an earlier cell would be taken for this one.
QJsonValue cellValue(const TipoColonna& colonna, const TipoRiga& riga, QString* cifre)
{
    const TipoDefCampo& def = colonna.GetDefCampo();
    const QString testo
        = def.ConvertiPerOutputXML(riga.CampoDatiGetString(colonna.GetNrCampoDati()), nullptr);
    switch (def.tipo) {
    case TVC_NUMERO:
    case TVC_IMPORTO: {
        bool ok = false;
        const double numero = testo.toDouble(&ok);
        if (ok)
            *cifre = ownDigits(testo, numero);
        // Text that is no number, an empty one included, is written as 0, so a number column never
        // holds a string or null.
        return ok ? numero : 0.0;
    }
    case TVC_BOOL:
        return testo.toInt() != 0;
    default:
        return testo;
    }
}

} // namespace

const QString& ConverterToJCsv::LINETERMINATOR()
{
    static const QString terminatore = QStringLiteral("\r\n");
    return terminatore;
}

// The type's name as the format has always given it.
QString ConverterToJCsv::GetReturnMime()
{
    return QStringLiteral("text/jscv");
}

ConverterToJCsv::ConverterToJCsv(const ConvertTo_Parametri& param)
    : ConverterToBase(param)
{
}

bool ConverterToJCsv::Add_FileBegin(QTextStream& out, KivCartella*)
{
    // The line promises UTF-8, but the codec of the stream is not set here; whoever opens the
    // stream must choose it.
    out << QStringLiteral(R"({"jcsv" : {"version" : "1.0", "encoding":"UTF-8"}})")
        << LINETERMINATOR();
    if (param.includiFileInfo) {
        QJsonObject info;
        info.insert(QStringLiteral("Application"), CProgrVersion::GetAppName());
        info.insert(
            QStringLiteral("Application version"), CProgrVersion::GetCurrentVersionString());
        out << compactJson(QJsonObject { { QStringLiteral("fileinfo"), info } })
            << LINETERMINATOR();
    }
    return true;
}

bool ConverterToJCsv::Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista)
{
    // No table is a failure here, while the HTML converter takes it as success.
    if (!tabella)
        return false;
    ColonnaList colonne = tabella->GetVisteList().GetVista(vista);
    // Done before the selection is applied, so the selected column positions count only the
    // columns that remain.
    if (param.soloColonneVisibili || (param.selectionOnly && param.selectionColumns))
        colonne.TogliColonneNonStampabili();

    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    int primaRiga = 0;
    int ultimaRiga = righe->count() - 1;
    int primaColonna = 0;
    int ultimaColonna = colonne.length() - 1;
    if (param.selectionOnly) {
        primaRiga = param.selFirstRow;
        ultimaRiga = param.selLastRow;
        if (param.selectionColumns) {
            // The loop below does not test its positions, so the bounds are brought into range
            // here: columns 2 to 9 of a list of five become 2 to 4. Rows are limited in their own
            // loop.
            primaColonna = qMax(0, param.selFirstColumn);
            ultimaColonna = qMin(ultimaColonna, param.selLastColumn);
        }
    }
    // Names, definitions and cells are all written from this one list, which keeps the values of a
    // row in the order of the column names.
    QList<TipoColonna> esportate;
    for (int i = primaColonna; i <= ultimaColonna; ++i)
        esportate.append(colonne.GetColonnaAtPosition(i));

    // Line by line into the stream: a big table is never held as text.
    const auto line = [&out](const QString& testo) { out << testo << LINETERMINATOR(); };
    // This line also marks where a table starts. No line marks its end: its rows run until the
    // next table line or the end of the file.
    line(compactJson(QJsonObject { { QStringLiteral("table"), GetNomeTabellaCompleto(tabella) } }));
    QJsonArray nomi;
    QJsonArray definizioni;
    for (const TipoColonna& colonna : qAsConst(esportate)) {
        nomi.append(colonna.GetNomeCampoXML());
        if (param.includiFieldList)
            definizioni.append(columnObject(colonna));
    }
    if (!nomi.isEmpty())
        line(compactJson(QJsonObject { { QStringLiteral("column-names"), nomi } }));
    if (!definizioni.isEmpty())
        line(compactJson(QJsonObject { { QStringLiteral("columns"), definizioni } }));

    // A negative first row leaves the table with its name and columns but no rows.
    if (primaRiga >= 0) {
        for (int r = primaRiga; r <= ultimaRiga && r < righe->count(); ++r) {
            const TipoRiga* riga = righe->at(r);
            // The style goes on a line of its own just before the row it belongs to, and only when
            // it is not 0. A reader has to hold it for the next array.
            if (riga->stileNr != 0) {
                const QJsonObject stile { { QStringLiteral("styleNumber"), riga->stileNr } };
                line(compactJson(QJsonObject { { QStringLiteral("row-attributes"), stile } }));
            }
            QJsonArray valori;
            // Runs parallel to the values, with an empty string for each cell that the library can
            // write itself; the two lists must grow together, as they are read by the same index
            // below.
            QStringList cifre;
            bool proprie = false;
            for (const TipoColonna& colonna : qAsConst(esportate)) {
                QString proprio;
                valori.append(cellValue(colonna, *riga, &proprio));
                proprie |= !proprio.isEmpty();
                cifre.append(proprio);
            }
            // The usual case: no number needs its own digits and the library writes the whole row.
            if (!proprie) {
                line(compactJson(valori));
                continue;
            }
            // The row as the library writes it, but for the numbers written
            // with their own digits.
            QStringList testi;
            for (int k = 0; k < valori.size(); ++k) {
                if (!cifre.at(k).isEmpty()) {
                    testi.append(cifre.at(k));
                    continue;
                }
                // The library writes only whole arrays or objects, so a single value is wrapped in
                // an array and the outer brackets are cut off again: ["x"] gives "x" with its
                // quotes and escapes intact.
                const QString uno = compactJson(QJsonArray { valori.at(k) });
                testi.append(uno.mid(1, uno.size() - 2));
            }
            // Joined this way, a row reads [1,12345678901234567891,"x"], with the long number
            // unquoted and complete.
            line(QLatin1Char('[') + testi.join(QLatin1Char(',')) + QLatin1Char(']'));
        }
    }
    return true;
}

// Attribute 1 comes before attribute 10, the reverse of the HTML anchors: name Conti with 2024 in
// attribute 1 and A in attribute 10 gives Conti_2024_A. Empty attributes add no underscore, and no
// table gives an empty name.
QString ConverterToJCsv::GetNomeTabellaCompleto(const KDTabDati* tabella)
{
    if (!tabella)
        return QString();
    QString nome = tabella->GetNameXML();
    for (const int attributo : { 1, 10 }) {
        const QString valore = tabella->GetAttribute(attributo);
        if (!valore.isEmpty())
            nome += QLatin1Char('_') + valore;
    }
    return nome;
}
