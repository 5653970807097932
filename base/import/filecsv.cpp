/*
 * Reads a delimited text file, splits it into lines of fields, guesses what the file does not say
 * about itself and rewrites the cells in the internal format. The guesses meet in params, and
 * those for the date format and the separators of numbers leave a value already set alone. Column
 * types have to be set first, because the date format is looked for in date columns and the
 * decimal sign in number columns. ConvertValuesToInternalFormat comes last: it relies on the types
 * and on params, and turns a column back to text when one value does not fit.
 */
#include "base/import/filecsv.h"

#include "base/files/tipofile.h"
#include "base/import/tipofileimporta.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "base/values/listacontcampo.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"
#include "system/systemmsg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QVector>

namespace {

bool isDecimalDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    // ASCII is settled by the range above; from 0x80 on, the decimal digits of other scripts count
    // as well.
    return c.unicode() >= 0x80 && c.category() == QChar::Number_DecimalDigit;
}

bool beginsWithDigit(const QString& text)
{
    return !text.isEmpty() && isDecimalDigit(text.at(0));
}

bool holdsDigit(const QString& text)
{
    for (const QChar c : text) {
        if (isDecimalDigit(c))
            return true;
    }
    return false;
}

int sampleSize(const RigaList& rows)
{
    // The type guesses look at the first RigheCampione rows at most; the conversion later tests
    // every row, so a wrong guess from the sample is caught there.
    return qMin(rows.count(), FileCSV::RigheCampione);
}

QString valueAt(const RigaList& rows, int index, int ncd)
{
    const TipoRiga* row = rows.at(index);
    // A null row reads as a row of empty cells.
    return row ? row->CampoDatiGetString(ncd) : QString();
}

// The columns still undetermined, by position.
QVector<int> undecided(const ColonnaList& columns)
{
    // The positions are gathered before the caller decides any column, so each step works on a
    // fixed list, and a column decided in one step is not offered to the next.
    QVector<int> out;
    for (int i = 0; i < columns.length(); ++i) {
        if (int(columns.GetColonnaAtPosition(i).GetDefCampo().tipo) == FileCSV::TipoIndeterminato)
            out << i;
    }
    return out;
}

void decide(ColonnaList& columns, int position, TipoValoreCampo type, bool alignLeft)
{
    // This is a copy, so the new type takes effect only through ColonnaReplace below. The whole
    // field definition is replaced, not just its type.
    TipoColonna column = columns.GetColonnaAtPosition(position);
    column.SetDefCampo(TipoDefCampo(type));
    if (alignLeft)
        column.SetAllineamento(0);
    columns.ColonnaReplace(column, true);
}

QVector<int> columnsOfType(const ColonnaList& columns, TipoValoreCampo type)
{
    QVector<int> out;
    for (int i = 0; i < columns.length(); ++i) {
        if (columns.GetColonnaAtPosition(i).GetDefCampo().tipo == type)
            out << i;
    }
    return out;
}

int occurrences(const QString& text, QChar c)
{
    return c.isNull() ? 0 : text.count(c);
}

// Whether the text reads as a number with the file's separators; a value
// that does not is kept as text rather than cut down to its digits.
bool readsAsNumber(const QString& value, QChar decimal, QChar group)
{
    QString text = CStringNumero::LocalNumberToAnsiNumber(value, decimal);
    // Group signs are dropped before the characters are tested: with "," as decimal and "." as
    // group sign, "1.234,50" is tested as "1234,50". When both signs are the same the character is
    // kept, as the decimal sign must survive.
    if (!group.isNull() && group != decimal)
        text.remove(group);
    // Accepted are digits, a minus in first place and one decimal sign; "12-3" and "1,2,3" fail.
    bool digit = false;
    bool decimalSeen = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('-') && i == 0)
            continue;
        else if (!decimal.isNull() && c == decimal && !decimalSeen)
            decimalSeen = true;
        else
            return false;
    }
    // Without this a lone "-" or a lone decimal sign would pass as a number.
    return digit;
}

// A date of the file as its internal text, read whole with every part
// written; empty for a text that is none.
QString fileDate(const QString& value, const QString& format)
{
    QString date;
    if (!CStringNumero::ReadTypedDate(value, date, format, true) || !CDate::TestaData(date))
        return QString();
    return date;
}

bool readsAsDate(const QString& value, const QString& format)
{
    return !fileDate(value, format).isEmpty();
}

bool readsAsTime(const QString& value)
{
    const int n = value.size();
    // Five characters stand for "10:30" and eight for "10:30:15", with colons at indexes 2 and 5;
    // every other length is left to the ISO test.
    if (n != 5 && n != 8)
        return CTime::IsIsoTime(value);
    for (int i = 0; i < n; ++i) {
        const QChar c = value.at(i);
        const bool colon = i == 2 || i == 5;
        if (colon ? c != QLatin1Char(':') : !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

} // namespace

bool FileCSV::ReadFileData(const QString& fileName, QString& text)
{
    // Cleared first, so the early returns below leave no text of a former file behind.
    text.clear();
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // A folder fails here as well as a missing file. The message is added only when a message
    // manager exists; the result is false either way.
    if (!info.isFile()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), fileName, nullptr);
        return false;
    }
    // The text is held whole, several times over while it is split.
    if (info.size() > TipoFileImporta::MaxFileBytes)
        return false;
    return TipoFile::ReadQString(fileName, text, params.textCodec == QLatin1String("UTF-8"));
}

void FileCSV::ConvertToListaCC(const QString& text, ListaContCampo& lines)
{
    // A delimiter marked as fixed is used only if there is one. Otherwise the guess replaces
    // whatever was set, and it stays in params after the call.
    if (!params.fixed || params.delimiter.isNull())
        params.delimiter = TipoFileImporta::IndovinaSeparatore(text);
    lines.ConvFromString(text, params.delimiter, true);
}

// Decides whether the first line holds titles by comparing it with the filled lines below it. The
// answer starts as false, so each plain return means that the first line is data.
void FileCSV::Indovina_ConHeaders(ListaContCampo& lines)
{
    params.header = false;
    ContCampo first;
    if (!lines.GetContCampoAtIndex(0, first))
        return;
    const int n = first.QueryMaxNcdUsed();
    int empty = 0;
    for (int p = 1; p < n; ++p) {
        // One empty title is tolerated only when no filled one comes after it in this loop; a
        // second empty one, or a gap before a filled one, speaks against a title line.
        if (first.CampoDatiGetString(p).isEmpty()) {
            if (++empty > 1)
                return;
        } else if (empty > 0) {
            return;
        }
    }
    if (lines.count() < 2)
        return;

    QVector<ContCampo> collected;
    ContCampo line;
    // Lines whose fields are all empty are passed over and do not count towards the limit of 11.
    for (int i = 1; i < lines.count() && collected.size() < 11; ++i) {
        lines.GetContCampoAtIndex(i, line);
        bool value = false;
        for (const auto& field : line) {
            if (!field.valore.isEmpty()) {
                value = true;
                break;
            }
        }
        if (value)
            collected << line;
    }
    if (collected.isEmpty())
        return;
    // A single filled line offers too little to compare, so the first line is taken as titles.
    if (collected.size() == 1) {
        params.header = true;
        return;
    }
    bool bothDigits = false;
    for (int i = 1; i < collected.size(); ++i) {
        for (int p = 1; p < n; ++p) {
            const QString h = first.CampoDatiGetString(p);
            const QString v = collected.at(i).CampoDatiGetString(p);
            // A first line such as "Amount" above "12" or above an empty cell settles it at once.
            // "2020" above "15" is only noted as digits in both, since another column may still
            // show a title.
            if (!beginsWithDigit(h) && (v.isEmpty() || beginsWithDigit(v))) {
                params.header = true;
                return;
            }
            if (beginsWithDigit(h) && beginsWithDigit(v))
                bothDigits = true;
        }
    }
    // Reached when no column showed a title above a digit or an empty cell. Text above text, such
    // as "Name" above "Rossi", counts as titles unless some column began with digits in both
    // places.
    params.header = !bothDigits;
}

// The order matters, as each step sees only the columns that the ones before left undetermined.
// Once text is out, the sampled values hold nothing but digits and punctuation, which the time,
// number and date tests build on; what is left at the end becomes a number.
void FileCSV::SetColonneType(RigaList& rows, ColonnaList& columns)
{
    SetColonneType_TestiSicuramente(rows, columns);
    SetColonneType_TimeSicuramente(rows, columns);
    SetColonneType_NumeriSicuramente(rows, columns);
    SetColonneType_DateSicuramente(rows, columns);
    SetColonneType_NumeriNonDefiniti(columns);
}

void FileCSV::SetColonneType_TestiSicuramente(RigaList& rows, ColonnaList& columns)
{
    const int sample = sampleSize(rows);
    for (const int pos : undecided(columns)) {
        const int ncd = columns.GetColonnaAtPosition(pos).GetNrCampoDati();
        // The distinct marks of the whole column, not of one value; the minus is left out.
        // "1.234,50" brings two and the column stays open, but a "5/3" in a later row brings a
        // third and makes it text.
        QString punctuation;
        bool text = false;
        for (int r = 0; r < sample && !text; ++r) {
            const QString value = valueAt(rows, r, ncd);
            for (const QChar c : value) {
                // A letter, a blank or a currency sign is neither digit nor punctuation, so one of
                // them is enough for text.
                if (!isDecimalDigit(c) && !c.isPunct()) {
                    text = true;
                    break;
                }
                if (c.isPunct() && c != QLatin1Char('-') && !punctuation.contains(c))
                    punctuation += c;
            }
            if (punctuation.size() > 2)
                text = true;
        }
        if (text)
            decide(columns, pos, TVC_TESTO, true);
    }
}

void FileCSV::SetColonneType_TimeSicuramente(RigaList& rows, ColonnaList& columns)
{
    const int sample = sampleSize(rows);
    for (const int pos : undecided(columns)) {
        const int ncd = columns.GetColonnaAtPosition(pos).GetNrCampoDati();
        // Without this flag a column with an empty sample would pass as times, since no value
        // contradicts it.
        bool any = false;
        bool time = true;
        for (int r = 0; r < sample && time; ++r) {
            const QString v = valueAt(rows, r, ncd);
            if (v.isEmpty())
                continue;
            any = true;
            // The length is tested before the character is read, so short values do not run past
            // their end. All filled values of the sample must have the shape "10:30" or
            // "10:30:15".
            time = v.size() >= 3 && v.at(2) == QLatin1Char(':')
                && (v.size() == 5 || (v.size() == 8 && v.at(5) == QLatin1Char(':')));
        }
        if (any && time)
            decide(columns, pos, TVC_ORA, false);
    }
}

void FileCSV::SetColonneType_NumeriSicuramente(RigaList& rows, ColonnaList& columns)
{
    const int sample = sampleSize(rows);
    const QChar decimal = params.decimalSeparator;
    // The length a date has in the known format, or 0 when the format is empty or holds a digit.
    // Digits of just this length may be a date: with "yyyymmdd", "20240131" proves nothing, while
    // "1500" marks a number.
    const int k = holdsDigit(params.dateFormat) ? 0 : params.dateFormat.size();
    for (const int pos : undecided(columns)) {
        const int ncd = columns.GetColonnaAtPosition(pos).GetNrCampoDati();
        bool number = false;
        bool stop = false;
        for (int r = 0; r < sample; ++r) {
            const QString v = valueAt(rows, r, ncd);
            // Tested in every sampled row, even after a number was found, because two decimal
            // signs in one value rule the column out. While the decimal sign is unknown the count
            // is 0.
            if (occurrences(v, decimal) > 1) {
                stop = true;
                break;
            }
            if (v.isEmpty() || number)
                continue;
            // A leading minus is taken as proof of a number without a look at the rest; the
            // conversion reads the value in full later.
            if (v.startsWith(QLatin1Char('-'))) {
                number = true;
                continue;
            }
            bool digitsOnly = true;
            for (const QChar c : v) {
                if (!isDecimalDigit(c) && !(c == decimal && !decimal.isNull())) {
                    digitsOnly = false;
                    break;
                }
            }
            if (digitsOnly && v.size() != k)
                number = true;
        }
        // One convincing value is enough, so a column mixing "1500" with "12/05/2024" can be taken
        // as numbers here; ConvertValuesToInternalFormat then makes it text.
        if (number && !stop)
            decide(columns, pos, TVC_NUMERO, false);
    }
}

void FileCSV::SetColonneType_DateSicuramente(RigaList& rows, ColonnaList& columns)
{
    const int sample = sampleSize(rows);
    const int l = params.dateFormat.size();
    // Above 0, this is the exact length that every filled value must have. At 0 the looser limits
    // below apply, together with the test of the separators.
    const int d = holdsDigit(params.dateFormat) ? 0 : l;
    for (const int pos : undecided(columns)) {
        const int ncd = columns.GetColonnaAtPosition(pos).GetNrCampoDati();
        int shortest = -1;
        int longest = -1;
        bool date = true;
        for (int r = 0; r < sample && date; ++r) {
            const QString v = valueAt(rows, r, ncd);
            if (v.isEmpty())
                continue;
            const int n = v.size();
            shortest = shortest < 0 ? n : qMin(shortest, n);
            longest = qMax(longest, n);
            if (d > 0 && n != d)
                date = false;
            else if (longest - shortest > 2)
                date = false;
            else if (l > 0 && (n > l + 2 || n < l - 2))
                date = false;
            else if (l == 0 && (n < 7 || n > 11))
                date = false;
            if (date && d == 0) {
                QString others;
                for (const QChar c : v) {
                    if (!isDecimalDigit(c))
                        others += c;
                }
                // Exactly two equal marks are wanted: "1/2/2024" leaves "//" and passes,
                // "1.234,50" leaves ".," and does not.
                date = others.size() == 2 && others.at(0) == others.at(1);
            }
        }
        if (date)
            decide(columns, pos, TVC_DATA, false);
    }
}

void FileCSV::SetColonneType_NumeriNonDefiniti(ColonnaList& columns)
{
    for (const int pos : undecided(columns))
        decide(columns, pos, TVC_NUMERO, false);
}

void FileCSV::Indovina_FormatoData(RigaList& rows, ColonnaList& columns)
{
    if (!params.dateFormat.isEmpty())
        return;
    const QVector<int> dates = columnsOfType(columns, TVC_DATA);
    QChar separator;
    for (const int pos : dates) {
        const int ncd = columns.GetColonnaAtPosition(pos).GetNrCampoDati();
        for (int r = 0; r < rows.count(); ++r) {
            const QString v = valueAt(rows, r, ncd);
            for (const QChar c : v) {
                if (!isDecimalDigit(c)) {
                    separator = c;
                    break;
                }
            }
        }
        if (!separator.isNull())
            break;
    }
    // Dates written as digits alone, such as "20240131", show no separator, and the format stays
    // empty.
    if (separator.isNull())
        return;

    for (const int pos : dates) {
        const int ncd = columns.GetColonnaAtPosition(pos).GetNrCampoDati();
        // The largest number seen at each place of the date over all rows of the column; the size
        // of these maxima tells day, month and year apart.
        QVector<int> maxima;
        for (int r = 0; r < rows.count(); ++r) {
            const QString v = valueAt(rows, r, ncd);
            if (v.isEmpty())
                continue;
            // One value in the ISO shape settles the format at once. The length test keeps the
            // reading of index 7 within the text.
            if (v.size() >= 8 && v.at(4) == QLatin1Char('-') && v.at(7) == QLatin1Char('-')) {
                params.dateFormat = QStringLiteral("yyyy-mm-dd");
                return;
            }
            const QStringList parts = v.split(separator);
            if (maxima.size() < parts.size())
                maxima.resize(parts.size());
            // A part that is not a number counts as 0 and so never raises a maximum.
            for (int i = 0; i < parts.size(); ++i)
                maxima[i] = qMax(maxima.at(i), parts.at(i).toInt());
        }
        // Values with fewer than three parts leave zeros here, so the three reads below are always
        // within range.
        maxima.resize(qMax(maxima.size(), 3));
        const int m0 = maxima.at(0);
        const int m1 = maxima.at(1);
        const int m2 = maxima.at(2);
        // "05/03/2024" and "28/03/2024" give 28, 3 and 2024, hence "dd-mm-yyyy". With the first
        // alone, 5 and 3 could each be the month, no branch fits and the next date column is
        // tried. The format is written with dashes whatever separator the file uses.
        if (m0 > 1900 && m1 <= 12 && m2 > 12)
            params.dateFormat = QStringLiteral("yyyy-mm-dd");
        else if (m2 > 1900 && m0 <= 12 && m1 > 12)
            params.dateFormat = QStringLiteral("mm-dd-yyyy");
        else if (m2 > 1900 && m1 <= 12 && m0 > 12)
            params.dateFormat = QStringLiteral("dd-mm-yyyy");
        if (!params.dateFormat.isEmpty())
            return;
    }
}

void FileCSV::Indovina_SeparatoreDecimale(RigaList& rows, ColonnaList& columns)
{
    if (!params.decimalSeparator.isNull())
        return;
    const QVector<int> numbers = columnsOfType(columns, TVC_NUMERO);
    QVector<int> ncds;
    for (const int pos : numbers)
        ncds << columns.GetColonnaAtPosition(pos).GetNrCampoDati();

    // The candidates in the order they first occur.
    QString candidates;
    for (const int ncd : ncds) {
        for (int r = 0; r < rows.count(); ++r) {
            for (const QChar c : valueAt(rows, r, ncd)) {
                if (c.isPunct() && c != QLatin1Char('-') && !candidates.contains(c))
                    candidates += c;
            }
        }
    }
    // Numbers without any mark leave both separators as they were.
    if (candidates.isEmpty())
        return;

    QChar& group = params.groupSeparator;
    if (!group.isNull()) {
        // The only mark in use is the known group sign, so the file shows no decimal sign and none
        // is set.
        if (candidates.size() == 1 && candidates.at(0) == group)
            return;
        if (candidates.size() == 2) {
            candidates.remove(group);
            params.decimalSeparator = candidates.at(0);
            return;
        }
    } else if (candidates.size() == 2) {
        const QChar a = candidates.at(0);
        const QChar b = candidates.at(1);
        QChar removed;
        for (const int ncd : ncds) {
            for (int r = 0; r < rows.count(); ++r) {
                const QString v = valueAt(rows, r, ncd);
                QChar found;
                // A mark found twice in one value, as in "1.234.567", must be the group sign. When
                // both occur, the first is: "1.234,50" makes "." the group sign and leaves "," as
                // decimal.
                if (candidates.contains(a) && v.count(a) >= 2)
                    found = a;
                else if (candidates.contains(b) && v.count(b) >= 2)
                    found = b;
                else if (v.contains(a) && v.contains(b))
                    found = v.indexOf(a) < v.indexOf(b) ? a : b;
                if (!found.isNull() && candidates.contains(found)) {
                    candidates.remove(found);
                    removed = found;
                }
            }
            if (candidates.size() == 1)
                break;
        }
        // Values that contradict each other can remove both candidates; then this test fails, the
        // searches below find nothing and the locale decides at the end.
        if (candidates.size() == 1) {
            params.decimalSeparator = candidates.at(0);
            group = removed;
            return;
        }
    }

    QChar pick;
    // Varying counts of decimals.
    for (int i = 0; i < ncds.size() && pick.isNull(); ++i) {
        for (const QChar c : qAsConst(candidates)) {
            // Starts again for each candidate and column. "1.5" and "2.75" leave 1 and 2
            // characters after the mark, and this difference makes it the decimal sign.
            int count = -1;
            for (int r = 0; r < rows.count(); ++r) {
                const QString v = valueAt(rows, r, ncds.at(i));
                const int at = v.indexOf(c);
                if (at < 0)
                    continue;
                const int after = v.size() - at - 1;
                if (count >= 0 && after != count) {
                    pick = c;
                    break;
                }
                count = after;
            }
            if (!pick.isNull())
                break;
        }
    }
    // Not followed by a group of three digits.
    for (int i = 0; i < ncds.size() && pick.isNull(); ++i) {
        for (const QChar c : qAsConst(candidates)) {
            for (int r = 0; r < rows.count(); ++r) {
                const QString v = valueAt(rows, r, ncds.at(i));
                const int at = v.indexOf(c);
                // "12.50" leaves two characters, which no group of thousands does; "1.234" leaves
                // three and stays open.
                if (at >= 0 && v.size() - at - 1 != 3) {
                    pick = c;
                    break;
                }
            }
            if (!pick.isNull())
                break;
        }
    }
    if (!pick.isNull()) {
        params.decimalSeparator = pick;
        if (candidates.size() >= 2) {
            candidates.remove(pick);
            group = candidates.at(0);
        }
        return;
    }
    // Only values like "1.234" are left, which read either way. Where the locale's decimal sign is
    // ",", the "." becomes the group sign; where it is ".", it is removed from the candidates and
    // no group sign is set.
    params.decimalSeparator = QLocale().decimalPoint();
    candidates.remove(params.decimalSeparator);
    if (!candidates.isEmpty())
        group = candidates.at(0);
}

void FileCSV::ConvertValuesToInternalFormat(RigaList& rows, ColonnaList& columns)
{
    const QChar decimal = params.decimalSeparator;
    // A column its type cannot read whole keeps its texts.
    for (int pos = 0; pos < columns.length(); ++pos) {
        const TipoColonna column = columns.GetColonnaAtPosition(pos);
        const TipoValoreCampo type = column.GetDefCampo().tipo;
        if (type != TVC_DATA && type != TVC_NUMERO && type != TVC_ORA)
            continue;
        const int ncd = column.GetNrCampoDati();
        for (int r = 0; r < rows.count(); ++r) {
            const QString v = valueAt(rows, r, ncd);
            if (v.isEmpty())
                continue;
            const bool reads = type == TVC_DATA ? readsAsDate(v, params.dateFormat)
                : type == TVC_NUMERO            ? readsAsNumber(v, decimal, params.groupSeparator)
                                                : readsAsTime(v);
            // One value that cannot be read is enough; empty cells were passed over and do not
            // count against the type.
            if (!reads) {
                decide(columns, pos, TVC_TESTO, true);
                break;
            }
        }
    }

    // Gathered only now, because the test above may have changed types; a list made earlier would
    // convert columns that are text by now.
    QVector<int> ncds;
    QVector<TipoValoreCampo> types;
    for (int pos = 0; pos < columns.length(); ++pos) {
        const TipoColonna column = columns.GetColonnaAtPosition(pos);
        ncds << column.GetNrCampoDati();
        types << column.GetDefCampo().tipo;
    }
    QVector<int> maxDecimals(ncds.size(), 0);
    for (int r = 0; r < rows.count(); ++r) {
        for (int i = 0; i < ncds.size(); ++i) {
            const TipoValoreCampo type = types.at(i);
            if (type != TVC_DATA && type != TVC_NUMERO && type != TVC_ORA)
                continue;
            const QString v = valueAt(rows, r, ncds.at(i));
            if (v.isEmpty())
                continue;
            QString internal;
            if (type == TVC_DATA) {
                internal = fileDate(v, params.dateFormat);
            } else if (type == TVC_ORA) {
                internal = CStringNumero::ConvIntTimeToSNum(v);
            } else {
                internal = CStringNumero::ConvIntImportoToSNum(v, decimal);
                const int point = internal.indexOf(QLatin1Char('.'));
                // Counts the digits after the point of the converted value and keeps the largest
                // count per column: "1.5" and "2.375" give 1, then 3.
                if (point >= 0)
                    maxDecimals[i] = qMax(maxDecimals.at(i), internal.size() - point - 1);
            }
            rows.CampoDatiSet(r, ncds.at(i), internal);
        }
    }

    QVector<CArrotonda> roundings(ncds.size());
    for (int i = 0; i < ncds.size(); ++i) {
        if (types.at(i) != TVC_NUMERO)
            continue;
        TipoColonna column = columns.GetColonnaByNcd(ncds.at(i));
        CArrotonda& rounding = column.DefCampo().arrotonda;
        // The decimals asked for in params are a minimum: 3 found and 2 asked give 3, so no digit
        // of the file is rounded away.
        rounding.setDecimals(qMax(maxDecimals.at(i), params.decimals));
        // The rounding was set on a copy of the column, so it has to be written back.
        columns.ColonnaReplace(column, true);
        roundings[i] = rounding;
    }
    // A second pass over the rows, as the number of decimals of a column is known only after its
    // last value. Empty cells stay empty instead of becoming zero.
    for (int r = 0; r < rows.count(); ++r) {
        for (int i = 0; i < ncds.size(); ++i) {
            if (types.at(i) != TVC_NUMERO)
                continue;
            const QString v = valueAt(rows, r, ncds.at(i));
            if (!v.isEmpty())
                rows.CampoDatiSet(r, ncds.at(i), CDecimal(v).GetAsQString(roundings.at(i), false));
        }
    }
}
