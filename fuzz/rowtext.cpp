// Delimited text as the imports of rows read it (separator guess, split,
// header mapping, rows and value checks): never a crash or hang, a quote left
// open is found on the line named, every value kept is one its column takes,
// and the lines written back in the form the program exports split into the
// same values.
#include "fuzz/fuzzsupport.h"

#include "base/document/kivcartella.h"
#include "base/export/convertertotxt.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Splits the input into lines of numbered fields, writes them out quoted, splits that text again
// and compares the two lists. The first list then goes through header mapping, conversion to rows
// and value checking against a fixed four-column table, and each surviving value is tested once
// more against its column. An input with an unclosed quote stops after its line number is checked.
QString written(const ListaContCampo& lines, QChar separator)
{
    QString text;
    ContCampo line;
    for (int i = 0; i < lines.count(); ++i) {
        lines.GetContCampoAtIndex(i, line);
        QStringList fields;
        // Field numbers start at 1, and unused ones in between are written as empty fields to keep
        // later values in position: fields 1 and 3 alone give a, two separators, c.
        for (int ncd = 1; ncd <= line.QueryMaxNcdUsed(); ++ncd)
            fields << ConverterToTxt::Quote(line.CampoDatiGetString(ncd), separator);
        text += fields.join(separator) + QLatin1Char('\n');
    }
    return text;
}

QString difference(const ListaContCampo& a, const ListaContCampo& b)
{
    if (a.count() != b.count())
        return QStringLiteral("%1 lines, then %2").arg(a.count()).arg(b.count());
    ContCampo x;
    ContCampo y;
    for (int i = 0; i < a.count(); ++i) {
        a.GetContCampoAtIndex(i, x);
        b.GetContCampoAtIndex(i, y);
        // The larger of the two maxima is used so that a value present on one side only still
        // shows up as a difference.
        const int last = qMax(x.QueryMaxNcdUsed(), y.QueryMaxNcdUsed());
        for (int ncd = 1; ncd <= last; ++ncd) {
            if (x.CampoDatiGetString(ncd) != y.CampoDatiGetString(ncd))
                return QStringLiteral("line %1 field %2: [%3] then [%4]")
                    .arg(i)
                    .arg(ncd)
                    .arg(x.CampoDatiGetString(ncd), y.CampoDatiGetString(ncd));
        }
    }
    return QString();
}

// Builds the document and its four columns on the first call and returns the same table
// afterwards. Inputs therefore share it; their rows go into a list of the caller's own.
KDTabDati* table()
{
    // Kept for the whole process, past the application object.
    static KivCartella* document = new KivCartella(OpzioniCreaCartella());
    static KDTabDati* tabella = nullptr;
    if (!tabella) {
        tabella = new KDTabDati(document, 100);
        document->AddKivDataUnit(tabella);
        tabella->AppendColonna(
            TipoColonna(QStringLiteral("Text"), 10, TipoDefCampo(TVC_TESTO), 100));
        tabella->AppendColonna(
            TipoColonna(QStringLiteral("Date"), 11, TipoDefCampo(TVC_DATA), 100));
        tabella->AppendColonna(
            TipoColonna(QStringLiteral("Amount"), 12, TipoDefCampo(TVC_IMPORTO), 100));
        tabella->AppendColonna(TipoColonna(QStringLiteral("Time"), 13, TipoDefCampo(TVC_ORA), 100));
    }
    return tabella;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 65536)
        return 0;
    // The first byte selects only the file type given to the value check, so 6 gives type 2; the
    // text starts at the second byte.
    const int fileType = data[0] % 4;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const QChar guess = TipoFileImporta::IndovinaSeparatore(text);
    // A null guess means no separator was found, and tab takes its place. The same separator must
    // serve both splits and the writing between them, or the comparison would mean nothing.
    const QChar separator = guess.isNull() ? QChar(QLatin1Char('\t')) : guess;
    ListaContCampo lines;
    int openQuote = 0;
    lines.ConvFromString(text, separator, true, &openQuote);
    if (openQuote > 0) {
        // The imports refuse such a text; the line named holds a quote.
        const QStringList textLines
            = text.split(QRegularExpression(QStringLiteral("\r\n|\n\r|\r|\n")));
        if (openQuote > textLines.size() || !textLines.at(openQuote - 1).contains(QLatin1Char('"')))
            FuzzSupport::fail("rowtext", QStringLiteral("no quote on line %1").arg(openQuote));
        return 0;
    }

    ListaContCampo again;
    int openAgain = 0;
    again.ConvFromString(written(lines, separator), separator, true, &openAgain);
    const QString changed = openAgain > 0
        ? QStringLiteral("the lines written back leave a quote open on line %1").arg(openAgain)
        : difference(lines, again);
    if (!changed.isEmpty())
        FuzzSupport::fail("rowtext", changed);

    KDTabDati* tabella = table();
    ContCampo columnMap;
    // The column map is filled from the lines first, because the conversion to rows needs it; the
    // check then works on those rows.
    TipoFileImporta::ListaCC_CreaNdcField(tabella, lines, columnMap);
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(tabella, lines, columnMap, rows);
    TipoFileImporta::RigaList_VerificaDati(tabella, fileType, rows, true);
    for (int i = 0; i < rows.count(); ++i) {
        for (const ContCampo::Voce campo : rows.at(i)->contDati) {
            if (!tabella->ExistColonna(campo.ncd))
                FuzzSupport::fail(
                    "rowtext", QStringLiteral("field %1 is no column").arg(campo.ncd));
            // A copy is tested because the test may rewrite its argument: a value that is accepted
            // but comes back altered was not yet in its column's form, and counts as a failure
            // too.
            QString value = campo.valore;
            if (tabella->GetColonna(campo.ncd).GetDefCampo().TestaValore(value) != ERRCD_VALIDO
                || value != campo.valore)
                FuzzSupport::fail("rowtext",
                    QStringLiteral("[%1] kept in a column that does not take it")
                        .arg(campo.valore));
        }
    }
    return 0;
}
