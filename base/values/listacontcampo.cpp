#include "base/values/listacontcampo.h"

#include "base/values/listacontcamposort.h"
#include "base/values/strucampichiavisort.h"
#include "system/cstringnumero.h"

#include <algorithm>

namespace {
bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Start value of the minimum search; stays when no value takes part.
QString noMinimum()
{
    return QStringLiteral("999999999");
}

// The field reader takes a backslash and a double quote for a quote in the
// value. Where that quote closes a quoted value (the separator or the end of
// the line follows), the backslash is the value's own, as separated text
// writes a folder "C:\temp\" followed by a separator; so it is before a
// doubled quote that does not end the value. The line is handed on in a form
// the reader takes so: the closing quote before the backslashes, a doubled
// quote after them as backslash and quote. A quote opens quoting only at the
// start of a value; one inside a value is handed on as backslash and quote.
QString handedToFieldReader(const QString& line, QChar separator)
{
    const QChar quote = QLatin1Char('"');
    const QChar backslash = QLatin1Char('\\');
    if (!line.contains(quote))
        return line;
    QString out;
    out.reserve(line.size() + 4);
    // The quoting as the field reader sees it.
    bool inQuotes = false;
    const int n = line.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (c == backslash) {
            int end = i;
            while (end < n && line.at(end) == backslash)
                ++end;
            const QStringRef run = line.midRef(i, end - i);
            if (end == n || line.at(end) != quote) {
                out += run;
                i = end - 1;
                continue;
            }
            const QChar after = end + 1 < n ? line.at(end + 1) : QChar();
            if (inQuotes && (end + 1 == n || after == separator)) {
                out += quote;
                out += run;
                inQuotes = false;
                i = end;
            } else if (inQuotes && after == quote && end + 2 < n && line.at(end + 2) != separator) {
                out += run;
                out += backslash;
                out += quote;
                i = end + 1;
            } else {
                // A quote in the value, the quoting unchanged.
                out += run;
                out += quote;
                i = end;
            }
            continue;
        }
        if (c == quote) {
            if (inQuotes && i + 1 < n && line.at(i + 1) == quote) {
                out += quote;
                out += quote;
                ++i;
                continue;
            }
            if (!inQuotes && i > 0 && line.at(i - 1) != separator) {
                // A quote inside a value is the value's own: the reader
                // would take it to open quoting.
                out += backslash;
                out += quote;
                continue;
            }
            inQuotes = !inQuotes;
        }
        out += c;
    }
    return out;
}
} // namespace

void ListaContCampo::AddContCampo(const ContCampo& campi)
{
    m_items.append(campi);
}

void ListaContCampo::AddString(const QString& text)
{
    ContCampo campi;
    campi.CampoDatiSet(NcdReturnValue, text);
    campi.CampoDatiSet(3, text);
    campi.CampoDatiSet(NcdSortValue, text);
    m_items.append(campi);
}

void ListaContCampo::ConvFromString(
    const QString& text, QChar separator, bool quotes, int* openQuoteLine)
{
    m_items.clear();
    QString line;
    bool inQuotes = false;
    int lineNumber = 1;
    int openedOn = 0;
    const auto append = [&]() {
        ContCampo campi;
        campi.ConvFromString(
            quotes ? handedToFieldReader(line, separator) : line, separator, quotes);
        m_items.append(campi);
    };
    const QChar quote = QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            // Quoting as the field reader takes the line: a quote opens a
            // value only at its start, one inside a value is the value's own
            // (the program never writes one there unquoted), so that a stray
            // quote never joins the lines up to the next one.
            if (quotes && c == QLatin1Char('\\')) {
                int end = i;
                while (end < text.size() && text.at(end) == QLatin1Char('\\'))
                    ++end;
                if (end < text.size() && text.at(end) == quote) {
                    const auto endsValue = [&](int at) {
                        return at >= text.size() || isBreak(text.at(at))
                            || text.at(at) == separator;
                    };
                    // As the line is handed on: the closing quote of a value
                    // ending in backslashes, or a quote in the value, with
                    // the quote after it where a doubled one follows.
                    if (inQuotes && endsValue(end + 1))
                        inQuotes = false;
                    else if (inQuotes && end + 1 < text.size() && text.at(end + 1) == quote
                        && !endsValue(end + 2))
                        ++end;
                    line += text.midRef(i, end + 1 - i);
                    i = end;
                    continue;
                }
            } else if (quotes && c == quote) {
                if (inQuotes && i + 1 < text.size() && text.at(i + 1) == quote) {
                    line += c;
                    line += c;
                    ++i;
                    continue;
                }
                if (inQuotes) {
                    inQuotes = false;
                } else if (line.isEmpty() || line.endsWith(separator)) {
                    inQuotes = true;
                    openedOn = lineNumber;
                }
            }
            line += c;
            continue;
        }
        if (i + 1 < text.size() && isBreak(text.at(i + 1)) && text.at(i + 1) != c)
            ++i;
        ++lineNumber;
        // A line break inside quotes becomes one blank: values hold no
        // control characters.
        if (inQuotes) {
            line += QLatin1Char(' ');
            continue;
        }
        append();
        line.clear();
    }
    if (!line.isEmpty())
        append();
    if (openQuoteLine)
        *openQuoteLine = inQuotes ? openedOn : 0;
}

void ListaContCampo::ConvToString(QString& text, QChar separator, bool quotes) const
{
    text.clear();
    int maxNcd = 0;
    for (const ContCampo& campi : m_items)
        maxNcd = qMax(maxNcd, campi.QueryMaxNcdUsed());
    QString line;
    for (const ContCampo& campi : m_items) {
        campi.ConvToString(line, separator, quotes, maxNcd);
        text += line;
        text += QLatin1String("\r\n");
    }
}

int ListaContCampo::FindValueUguale(int ncd, const QString& text) const
{
    QString value;
    for (int i = 0; i < m_items.size(); ++i) {
        m_items.at(i).CampoDatiGet(ncd, value);
        if (value == text)
            return i;
    }
    return -1;
}

QString ListaContCampo::GetDateMin(int ncd, bool includeEmpty) const
{
    QString min = noMinimum();
    QString value;
    for (const ContCampo& campi : m_items) {
        campi.CampoDatiGet(ncd, value);
        if (value.isEmpty() && !includeEmpty)
            continue;
        if (value < min)
            min = value;
    }
    return min == noMinimum() ? QString() : min;
}

QString ListaContCampo::GetDateMax(int ncd) const
{
    QString max;
    QString value;
    for (const ContCampo& campi : m_items) {
        campi.CampoDatiGet(ncd, value);
        if (max < value)
            max = value;
    }
    return max;
}

const ContCampo& ListaContCampo::operator[](int index) const
{
    static const ContCampo empty;
    return IsValidIndex(index) ? m_items.at(index) : empty;
}

bool ListaContCampo::GetContCampoAtIndex(int index, ContCampo& campi) const
{
    campi = ContCampo();
    if (!IsValidIndex(index))
        return false;
    campi = m_items.at(index);
    return true;
}

bool ListaContCampo::SetContCampoAtIndex(int index, const ContCampo& campi)
{
    if (!IsValidIndex(index))
        return false;
    m_items[index] = campi;
    return true;
}

bool ListaContCampo::EliminaContCampoAtIndex(int index)
{
    if (!IsValidIndex(index))
        return false;
    m_items.remove(index);
    return true;
}

QString ListaContCampo::GetReturnValueAtIndex(int index) const
{
    QString value;
    if (IsValidIndex(index))
        m_items.at(index).CampoDatiGet(NcdReturnValue, value);
    return value;
}

int ListaContCampo::GetReturnValueliAtIndex(int index) const
{
    return CStringNumero::ConvToi(GetReturnValueAtIndex(index));
}

void ListaContCampo::SetValoreContCampo(int ncd, const QString& text)
{
    for (ContCampo& campi : m_items)
        campi.CampoDatiSet(ncd, text);
}

void ListaContCampo::Sort(const StruCampiChiaviSort& criterio)
{
    // The last tie-break of the criterion: equal keys keep their order.
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i].SetNrSequenza(i);
    // A merge sort stays inside the list even when the keys hold values that
    // compare inconsistently (a number key over texts that are not numbers).
    std::stable_sort(m_items.begin(), m_items.end(), ListaContCampoSort(criterio));
}

void ListaContCampo::Sort_ncdSortValue(bool ascending)
{
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = NcdSortValue;
    criterio.ascendente[0] = ascending;
    Sort(criterio);
}

void ListaContCampo::TieniSoloSeValoreUguale(int ncd, const QString& text)
{
    QString value;
    auto differs = [&](const ContCampo& campi) {
        campi.CampoDatiGet(ncd, value);
        return value != text;
    };
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), differs), m_items.end());
}
