/*
 * Keeps numbered texts in one array sorted by field number and converts it to and from separated
 * lines, XML, UTF-16 payloads and an older byte form. Reads go through a binary search. Single
 * writes end in store or remove, which keep the numbers ascending and unique, while the bulk
 * writers build or merge the array themselves and rely on callers passing sorted input.
 * CampoDatiSet is the common gate: it drops numbers out of range and turns an empty text into a
 * removal, so typed setters and most importers pass through it. Only ConvFromString stores an
 * empty entry on purpose.
 */
#include "base/tables/contcampo.h"

#include "base/tables/testiripetuti.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/hashcalcola.h"
#include "system/xmlserialiser.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Kinds, types and flags are small numbers written into every row of large
// tables; one shared text per number spares an allocation per field.
constexpr int smallNumbers = 1024;

// The value must lie from 0 to smallNumbers - 1, as the index is not checked; TestoInt tests this
// first. The table is filled at the first call, and the texts handed out share its storage by
// QString's implicit sharing.
const QString& smallNumberText(int value)
{
    static const std::array<QString, smallNumbers> texts = [] {
        std::array<QString, smallNumbers> t;
        for (int i = 0; i < smallNumbers; ++i)
            t[i] = QString::number(i);
        return t;
    }();
    return texts[value];
}

} // namespace

void ContCampo::CampoDatiGet(int ncd, QString& valore) const
{
    valore = CampoDatiGetString(ncd);
}

void ContCampo::store(int ncd, const QString& valore)
{
    // The position is kept as an index, not an iterator: the write below may detach or reallocate
    // the array, which would leave an iterator pointing into the old storage.
    const int at = int(lowerBound(ncd) - campi.cbegin());
    if (at < campi.size() && campi.at(at).ncd == ncd)
        campi[at].valore = valore;
    else
        campi.insert(at, Campo { ncd, valore });
}

void ContCampo::remove(int ncd)
{
    const const_iterator it = lowerBound(ncd);
    if (it != campi.cend() && it->ncd == ncd)
        campi.remove(int(it - campi.cbegin()));
}

// One search is enough because the array is sorted: if the first field not below da is already
// above a, none lies between. With fields 3 and 9, the range 4 to 8 finds 9 and answers false.
bool ContCampo::HasNcdInRange(int da, int a) const
{
    const const_iterator primo = lowerBound(da);
    return primo != campi.cend() && primo->ncd <= a;
}

// The list is a snapshot, so a caller can write to the map while going through the numbers.
QList<int> ContCampo::Ncds() const
{
    QList<int> ncds;
    ncds.reserve(campi.size());
    for (const Campo& campo : campi)
        ncds.append(campo.ncd);
    return ncds;
}

QString ContCampo::CampoDatiGetString(int ncd) const
{
    // An absent field, an invalid number and an empty entry all come back as an empty text;
    // callers that must tell them apart need find.
    const QString* valore = isValidNcd(ncd) ? find(ncd) : nullptr;
    return valore ? *valore : QString();
}

int ContCampo::CampoDatiGetInt(int ncd) const
{
    return CStringNumero::ConvToi(CampoDatiGetString(ncd));
}

double ContCampo::CampoDatiGetd(int ncd) const
{
    return CStringNumero::ConvTod(CampoDatiGetString(ncd));
}

CDecimal ContCampo::CampoDatiGetDecimal(int ncd) const
{
    return CDecimal(CampoDatiGetString(ncd));
}

bool ContCampo::CampoDatiGetBool(int ncd) const
{
    return CStringConversione::toBool(CampoDatiGetString(ncd));
}

// An absent field counts as equal to the empty text, the same rule CampoDatiSetIfDifferent uses to
// decide whether anything would change.
bool ContCampo::AssertValue(int ncd, const QString& text) const
{
    const QString* valore = isValidNcd(ncd) ? find(ncd) : nullptr;
    return valore ? *valore == text : text.isEmpty();
}

int ContCampo::CampoDatiSet(int ncd, const QString& valore)
{
    if (!isValidNcd(ncd))
        return 0;
    if (valore.isEmpty())
        remove(ncd);
    else
        store(ncd, valore);
    return 0;
}

int ContCampo::CampoDatiVuota(int ncd)
{
    if (isValidNcd(ncd))
        remove(ncd);
    return 0;
}

// Works in two passes: the first counts the final size and looks for removals, the second merges
// from the back. The fields pointed to must not lie in this map's own array, because growing and
// shifting it would change them while they are being read.
void ContCampo::CampoDatiSetSorted(const Campo* const* first, const Campo* const* last, int spare)
{
    Q_ASSERT(std::is_sorted(
        first, last, [](const Campo* a, const Campo* b) { return a->ncd < b->ncd; }));
    int size = campi.size();
    bool removes = false;
    {
        auto it = campi.cbegin();
        const auto end = campi.cend();
        // Both sequences ascend, so one iterator moves through the map alongside the input. The
        // scan stops at the first write that removes a present field, and the size counted so far
        // is then not used.
        for (const Campo* const* s = first; s != last && !removes; ++s) {
            const Campo& f = **s;
            if (!isValidNcd(f.ncd))
                continue;
            while (it != end && it->ncd < f.ncd)
                ++it;
            const bool present = it != end && it->ncd == f.ncd;
            // An empty text for an absent field changes nothing, so it neither counts towards the
            // size nor forces the slow way.
            if (f.valore.isEmpty())
                removes = present;
            else if (!present)
                ++size;
        }
    }
    if (removes) {
        // Rare enough to take the plain way.
        for (const Campo* const* s = first; s != last; ++s)
            CampoDatiSet((*s)->ncd, (*s)->valore);
        campi.reserve(campi.size() + spare);
        return;
    }
    // A shared map is copied once here, with its final room; then the fields
    // merge in place backwards, so that each moves once.
    if (campi.capacity() < size + spare)
        campi.reserve(size + spare);
    else
        campi.detach();
    // Example: fields 2, 5, 9 merged with writes 3 and 5 give size 4. Field 9 moves to the last
    // slot, the old 5 is passed over and the new 5 goes before 9, then 3 goes before that. Field 2
    // already stands in its place and is never touched.
    int from = campi.size();
    campi.resize(size);
    Campo* data = campi.data();
    int to = size;
    for (const Campo* const* s = last; s != first;) {
        const Campo& f = **--s;
        if (!isValidNcd(f.ncd) || f.valore.isEmpty())
            continue;
        // Moving from the back never overwrites a field still to be read, since the write position
        // stays at or above the read position: the gap between them is the number of new fields
        // still to come.
        while (from > 0 && data[from - 1].ncd > f.ncd)
            data[--to] = std::move(data[--from]);
        // The old entry of the same number is skipped rather than moved, so the written one takes
        // its place and the numbers stay unique.
        if (from > 0 && data[from - 1].ncd == f.ncd)
            --from;
        // Copied in line and swapped in, without a call per field; the
        // slot's old text leaves with the temporary.
        data[--to].ncd = f.ncd;
        data[to].valore = QString(f.valore);
    }
}

void ContCampo::SetCampiPronti(QVector<Campo>&& pronti)
{
    // The search looks for a neighbouring pair that does not strictly ascend, so it catches
    // duplicates as well as wrong order. These checks exist only in builds with assertions;
    // elsewhere the binary searches depend on the caller having kept the rule.
    Q_ASSERT(std::adjacent_find(pronti.cbegin(), pronti.cend(), [](const Campo& a, const Campo& b) {
        return a.ncd >= b.ncd;
    }) == pronti.cend());
    Q_ASSERT(std::all_of(pronti.cbegin(), pronti.cend(),
        [](const Campo& c) { return isValidNcd(c.ncd) && !c.valore.isEmpty(); }));
    campi = std::move(pronti);
}

// Unlike CampoDatiSetSorted, this does not filter invalid numbers or empty texts. The copies are
// built in a separate array and moved in at the end, so the fields pointed to may belong to this
// map.
void ContCampo::SetCampiCopia(const Campo* const* first, const Campo* const* last, int spare)
{
    Q_ASSERT(std::is_sorted(
        first, last, [](const Campo* a, const Campo* b) { return a->ncd < b->ncd; }));
    const int n = int(last - first);
    QVector<Campo> copie;
    // Reserving before the resize makes a single allocation that already includes the spare room.
    copie.reserve(n + spare);
    copie.resize(n);
    Campo* data = copie.data();
    for (int i = 0; i < n; ++i) {
        data[i].ncd = first[i]->ncd;
        // Copied in line, then swapped in: no call per field.
        data[i].valore = QString(first[i]->valore);
    }
    campi = std::move(copie);
}

// Returns true only when the map was really changed, so callers can use the result to detect an
// edit. Writing an empty text to an absent field returns false.
bool ContCampo::CampoDatiSetIfDifferent(int ncd, const QString& valore)
{
    if (!isValidNcd(ncd))
        return false;
    const QString* attuale = find(ncd);
    if (attuale ? *attuale == valore : valore.isEmpty())
        return false;
    if (valore.isEmpty())
        remove(ncd);
    else
        store(ncd, valore);
    return true;
}

void ContCampo::CampoDatiSetCopy(int ncd, const ContCampo& other)
{
    CampoDatiSet(ncd, other.CampoDatiGetString(ncd));
}

void ContCampo::CampoDatiSetBool(int ncd, bool value)
{
    // False is stored as absence because a stored "0" would read back as true.
    CampoDatiSet(ncd, value ? QStringLiteral("1") : QString());
}

void ContCampo::CampoDatiSetInt(int ncd, int value)
{
    CampoDatiSet(ncd, TestoInt(value));
}

QString ContCampo::TestoInt(int value)
{
    if (value == 0)
        return QString();
    // The values 1 to 1023 share a text from the table; 1024 and above, and negative numbers, get
    // a new one.
    if (value > 0 && value < smallNumbers)
        return smallNumberText(value);
    return QString::number(value);
}

// Replacing formats the operand directly, while adding and subtracting compute on the current
// value first. With any other mode the current value is written back rounded.
void ContCampo::CampoDatiSetNumber(
    int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode)
{
    const CDecimal operand(number);
    if (!isValidNcd(ncd))
        return;
    if (mode == tipoScriviCancella) {
        remove(ncd);
        return;
    }
    if (mode == tipoScriviSostituisci) {
        CampoDatiSet(ncd, operand.GetAsQString(rounding, false));
        return;
    }
    CDecimal result = CampoDatiGetDecimal(ncd);
    if (mode == tipoScriviSottrai)
        result -= operand;
    else if (mode == tipoScriviAggiungi)
        result += operand;
    // The zero test sees the result before rounding: 5 minus 5 removes the field.
    if (result.IsZero())
        remove(ncd);
    else
        CampoDatiSet(ncd, result.GetAsQString(rounding, false));
}

void ContCampo::CampoDatiVuotaTutti(int from, int to)
{
    if (from > to)
        return;
    // Neither bound has to be a present field. With fields 1, 3, 5, 8 and the range 3 to 5, the
    // positions are 1 and 3, so two entries go in one removal.
    const int first = int(lowerBound(from) - campi.cbegin());
    const int last = int(lowerBound(to + 1) - campi.cbegin());
    if (last > first)
        campi.remove(first, last - first);
}

void ContCampo::CampoDatiCambiaNcd(int from, int to)
{
    if (!isValidNcd(from) || !isValidNcd(to) || from == to || campi.isEmpty())
        return;
    // The text is copied before the removal, which destroys the entry it came from and shifts the
    // later ones.
    const QString valore = CampoDatiGetString(from);
    remove(from);
    CampoDatiSet(to, valore);
}

int ContCampo::QueryMaxNcdUsed() const
{
    return campi.isEmpty() ? 0 : campi.constLast().ncd;
}

bool ContCampo::IsCampoDatiUsed(int a, int b, int c) const
{
    for (int ncd : { a, b, c }) {
        // The default 0 is not a valid number, so arguments left out are skipped without a search.
        // An entry that is present but empty does not count as used.
        const QString* valore = isValidNcd(ncd) ? find(ncd) : nullptr;
        if (valore && !valore->isEmpty())
            return true;
    }
    return false;
}

// Goes through the fields in ascending order, so when several hold the same text the lowest number
// wins. The result 0 can mean "not found" because valid numbers start at 1.
int ContCampo::GetNcd_FindExact(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    for (const Campo& campo : campi) {
        if (campo.valore == text)
            return campo.ncd;
    }
    return 0;
}

int ContCampo::GetNcd_FindExactUpperCase(QString text) const
{
    if (text.isEmpty())
        return 0;
    for (const Campo& campo : campi) {
        if (CStringTesto::compareString(campo.valore, text, false) == 0)
            return campo.ncd;
    }
    return 0;
}

// With fields 2 and 7 the calls give 0 to 2, 2 to 7 and 7 to 0. A caller that removes the current
// field must ask for the next one first, as an absent number ends the enumeration.
int ContCampo::GetNcd_Next(int ncd) const
{
    if (campi.isEmpty())
        return 0;
    if (ncd == 0)
        return campi.constFirst().ncd;
    auto it = lowerBound(ncd);
    if (it == campi.cend() || it->ncd != ncd)
        return 0;
    ++it;
    return it == campi.cend() ? 0 : it->ncd;
}

bool ContCampo::ContentIsSame(const ContCampo& other) const
{
    // An empty entry counts here: a map holding one differs from a map where that field is absent.
    if (campi.size() != other.campi.size())
        return false;
    // Both arrays are sorted by field number.
    for (int i = 0; i < campi.size(); ++i) {
        const Campo& a = campi.at(i);
        const Campo& b = other.campi.at(i);
        if (a.ncd != b.ncd || a.valore != b.valore)
            return false;
    }
    return true;
}

// Parts are numbered from 1 in reading order. With the separator ; and quotes on, the line
// a;"b;c"; gives field 1 a, field 2 b;c and an empty entry 3.
void ContCampo::ConvFromString(const QString& text, QChar separator, bool quotes)
{
    clear();
    int ncd = 1;
    QString part;
    bool inQuotes = false;
    bool separatorSeen = false;
    const QChar quote = QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tested before the plain quote, so that an escaped quote does not toggle quoting. A
        // backslash before anything else is kept as an ordinary character.
        if (quotes && c == QLatin1Char('\\') && i + 1 < text.size() && text.at(i + 1) == quote) {
            part += quote;
            ++i;
        } else if (quotes && c == quote) {
            // Inside quotes a doubled quote stands for one, as spreadsheet
            // programs write it.
            if (inQuotes && i + 1 < text.size() && text.at(i + 1) == quote) {
                part += quote;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == separator && !inQuotes) {
            // An empty part stores nothing, but the number still advances, so later parts keep
            // their column.
            CampoDatiSet(ncd, part);
            part.clear();
            ++ncd;
            separatorSeen = true;
        } else {
            part += c;
        }
    }
    // An unclosed quote is no error: the rest of the line, separators included, becomes the last
    // part.
    if (!part.isEmpty())
        CampoDatiSet(ncd, part);
    else if (separatorSeen && isValidNcd(ncd))
        store(ncd, QString());
}

void ContCampo::ConvToString(QString& text, QChar separator, bool quotes, int count) const
{
    text.clear();
    const QChar quote = QLatin1Char('"');
    // Gaps are written as empty parts to keep the positions: fields 1 = a and 3 = c with count 4
    // become a;;c; when the separator is a semicolon.
    const int n = qMax(count, QueryMaxNcdUsed());
    for (int ncd = 1; ncd <= n; ++ncd) {
        if (ncd > 1)
            text += separator;
        QString value = CampoDatiGetString(ncd);
        // A line break is quoted too, so that a list of lines keeps the
        // value in its line.
        if (!quotes
            || (!value.contains(separator) && !value.contains(quote)
                && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))) {
            text += value;
            continue;
        }
        value.replace(quote, QStringLiteral("\\\""));
        // A backslash just before the closing quote would escape it: close
        // the quotes before the trailing backslashes instead.
        int tail = value.size();
        while (tail > 0 && value.at(tail - 1) == QLatin1Char('\\'))
            --tail;
        text += quote + value.left(tail) + quote + value.mid(tail);
    }
}

QDomNode ContCampo::ToXml() const
{
    QDomDocument doc(QStringLiteral("ContCampo"));
    QDomElement root = doc.createElement(QStringLiteral("ContCampo"));
    for (const Campo& campo : campi) {
        if (campo.valore.isEmpty())
            continue;
        QDomElement cc = doc.createElement(QStringLiteral("cc"));
        root.appendChild(cc);
        XmlSerialiser::liToXml(QStringLiteral("nrColonna"), campo.ncd, cc);
        XmlSerialiser::StringToXml(QStringLiteral("valore"), campo.valore, cc);
    }
    return root;
}

void ContCampo::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    // Accepts either the parent of the element or the element itself.
    QDomNode element = node.firstChildElement(QStringLiteral("ContCampo"));
    if (element.isNull())
        element = node;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The start value is outside the valid range, so a child for which no number is read is
        // dropped by CampoDatiSet.
        int ncd = -1;
        QString value;
        XmlSerialiser::XmlToi(child, QStringLiteral("nrColonna"), ncd);
        XmlSerialiser::XmlToQString(child, QStringLiteral("valore"), value);
        CampoDatiSet(ncd, value);
    }
}

unsigned short* ContCampo::toUtf16(int& length) const
{
    // Summed in 64 bits so that the total cannot overflow before it is compared with INT_MAX.
    // Fields 1 = ab and 5 = x need 5 + 4 = 9 units, and the buffer gets 10.
    qint64 total = 0;
    for (const Campo& campo : campi)
        total += 3 + qint64(campo.valore.size());
    if (total >= INT_MAX) {
        length = 0;
        return nullptr;
    }
    unsigned short* buffer = new unsigned short[size_t(total) + 1];
    unsigned short* out = buffer;
    for (const Campo& campo : campi) {
        // The length is split over two units: 65537 is written as 1 and 1. The field number needs
        // only one, as 32700 fits in 16 bits.
        const quint32 size = quint32(campo.valore.size());
        *out++ = static_cast<unsigned short>(campo.ncd);
        *out++ = static_cast<unsigned short>(size & 0xFFFF);
        *out++ = static_cast<unsigned short>(size >> 16);
        std::copy_n(reinterpret_cast<const unsigned short*>(campo.valore.utf16()), size, out);
        out += size;
    }
    *out = 0;
    length = int(total);
    return buffer;
}

bool ContCampo::SetFromUtf16(
    const unsigned short* units, unsigned int count, TestiRipetuti* ripetuti)
{
    // Tested before the pointer, so a null pointer with count 0 is a valid empty payload.
    if (count == 0)
        return true;
    if (!units)
        return false;
    // 64-bit positions: a length read from the payload is never trusted
    // before it is checked against what remains.
    const quint64 end = count;
    // Counted first, so that a map read from a file holds no spare room.
    int entries = 0;
    // Stops quietly at a damaged entry, since the loop below reports the failure. The position
    // never passes the end, so the unsigned subtraction cannot wrap.
    for (quint64 p = 0; end - p >= 3; ++entries) {
        const quint64 size = quint64(units[p + 1]) | (quint64(units[p + 2]) << 16);
        if (size > end - (p + 3))
            break;
        p += 3 + size;
    }
    campi.reserve(campi.size() + entries);
    quint64 p = 0;
    while (p < end) {
        if (end - p < 3)
            return false;
        const int ncd = units[p];
        const quint64 size = quint64(units[p + 1]) | (quint64(units[p + 2]) << 16);
        // A text longer than a QString can hold cannot be a stored value.
        if (size > end - (p + 3) || size > quint64(INT_MAX))
            return false;
        // An entry with an invalid number is skipped, but its text is still stepped over, so the
        // entries after it are read correctly.
        if (isValidNcd(ncd)) {
            const QChar* testo = reinterpret_cast<const QChar*>(units + p + 3);
            QString valore
                = ripetuti ? ripetuti->testo(testo, int(size)) : QString(testo, int(size));
            // Files of this program hold ascending fields: appended in place.
            if (size > 0 && (campi.isEmpty() || campi.constLast().ncd < ncd))
                campi.append(Campo { ncd, std::move(valore) });
            else
                CampoDatiSet(ncd, valore);
        }
        p += 3 + size;
    }
    return true;
}

void ContCampo::ConvFromContCampoVer300(QByteArray bytes)
{
    clear();
    int ncd = 0;
    QString text;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if (c != 0x01) {
            text += QChar(c);
            continue;
        }
        // Text before the first marker belongs to number 0, which CampoDatiSet ignores.
        if (!text.isEmpty())
            CampoDatiSet(ncd, text);
        text.clear();
        // A marker as the last byte stores what came before and nothing
        // else: it must not clear the field it has just stored.
        if (++i >= bytes.size())
            return;
        const int n = uchar(bytes.at(i));
        // Codes 2 to 128 give fields 1 to 127, and codes 129 to 255 give 512 to 638. Codes 0 and 1
        // give invalid numbers, whose text is dropped.
        ncd = n <= 128 ? n - 1 : n + 383;
    }
    CampoDatiSet(ncd, text);
}

void ContCampo::HashAddData(HashCalcola& hash) const
{
    // The sorted array fixes the order, so the hash does not depend on the order in which the
    // fields were written.
    for (const Campo& campo : campi)
        hash.addData(campo.valore);
}
