#include "base/tables/contcampo.h"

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
#include <climits>

void ContCampo::CampoDatiGet(int ncd, QString& valore) const
{
    valore = CampoDatiGetString(ncd);
}

QString ContCampo::CampoDatiGetString(int ncd) const
{
    return isValidNcd(ncd) ? campi.value(ncd) : QString();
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

bool ContCampo::AssertValue(int ncd, const QString& text) const
{
    return CampoDatiGetString(ncd) == text;
}

int ContCampo::CampoDatiSet(int ncd, const QString& valore)
{
    if (!isValidNcd(ncd))
        return 0;
    if (valore.isEmpty())
        campi.remove(ncd);
    else
        campi.insert(ncd, valore);
    return 0;
}

int ContCampo::CampoDatiVuota(int ncd)
{
    if (isValidNcd(ncd))
        campi.remove(ncd);
    return 0;
}

bool ContCampo::CampoDatiSetIfDifferent(int ncd, const QString& valore)
{
    if (!isValidNcd(ncd) || campi.value(ncd) == valore)
        return false;
    CampoDatiSet(ncd, valore);
    return true;
}

void ContCampo::CampoDatiSetCopy(int ncd, const ContCampo& other)
{
    CampoDatiSet(ncd, other.CampoDatiGetString(ncd));
}

void ContCampo::CampoDatiSetBool(int ncd, bool value)
{
    CampoDatiSet(ncd, value ? QStringLiteral("1") : QString());
}

void ContCampo::CampoDatiSetInt(int ncd, int value)
{
    CampoDatiSet(ncd, value == 0 ? QString() : QString::number(value));
}

void ContCampo::CampoDatiSetNumber(
    int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode)
{
    const CDecimal operand(number);
    if (!isValidNcd(ncd))
        return;
    if (mode == tipoScriviCancella) {
        campi.remove(ncd);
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
    if (result.IsZero())
        campi.remove(ncd);
    else
        CampoDatiSet(ncd, result.GetAsQString(rounding, false));
}

void ContCampo::CampoDatiVuotaTutti(int from, int to)
{
    for (auto it = campi.begin(); it != campi.end();) {
        if (it.key() >= from && it.key() <= to)
            it = campi.erase(it);
        else
            ++it;
    }
}

void ContCampo::CampoDatiCambiaNcd(int from, int to)
{
    if (!isValidNcd(from) || !isValidNcd(to) || from == to || campi.isEmpty())
        return;
    CampoDatiSet(to, campi.take(from));
}

int ContCampo::QueryMaxNcdUsed() const
{
    int max = 0;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it)
        max = qMax(max, it.key());
    return max;
}

bool ContCampo::IsCampoDatiUsed(int a, int b, int c) const
{
    for (int ncd : { a, b, c }) {
        if (isValidNcd(ncd) && !campi.value(ncd).isEmpty())
            return true;
    }
    return false;
}

int ContCampo::GetNcd_FindExact(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return 0;
}

int ContCampo::GetNcd_FindExactUpperCase(QString text) const
{
    if (text.isEmpty())
        return 0;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it) {
        if (CStringTesto::compareString(it.value(), text, false) == 0)
            return it.key();
    }
    return 0;
}

int ContCampo::GetNcd_Next(int ncd) const
{
    if (campi.isEmpty())
        return 0;
    if (ncd == 0)
        return campi.constBegin().key();
    auto it = campi.constFind(ncd);
    if (it == campi.constEnd())
        return 0;
    ++it;
    return it == campi.constEnd() ? 0 : it.key();
}

bool ContCampo::ContentIsSame(const ContCampo& other) const
{
    if (campi.size() != other.campi.size())
        return false;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it) {
        const auto found = other.campi.constFind(it.key());
        if (found == other.campi.constEnd() || found.value() != it.value())
            return false;
    }
    return true;
}

void ContCampo::ConvFromString(const QString& text, QChar separator, bool quotes)
{
    campi.clear();
    int ncd = 1;
    QString part;
    bool inQuotes = false;
    bool separatorSeen = false;
    const QChar quote = QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quotes && c == QLatin1Char('\\') && i + 1 < text.size() && text.at(i + 1) == quote) {
            part += quote;
            ++i;
        } else if (quotes && c == quote) {
            inQuotes = !inQuotes;
        } else if (c == separator && !inQuotes) {
            CampoDatiSet(ncd, part);
            part.clear();
            ++ncd;
            separatorSeen = true;
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        CampoDatiSet(ncd, part);
    else if (separatorSeen && isValidNcd(ncd))
        campi.insert(ncd, QString());
}

void ContCampo::ConvToString(QString& text, QChar separator, bool quotes, int count) const
{
    text.clear();
    const QChar quote = QLatin1Char('"');
    const int n = qMax(count, QueryMaxNcdUsed());
    for (int ncd = 1; ncd <= n; ++ncd) {
        if (ncd > 1)
            text += separator;
        QString value = campi.value(ncd);
        if (!quotes || (!value.contains(separator) && !value.contains(quote))) {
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
    for (int ncd : sortedNcds()) {
        const QString value = campi.value(ncd);
        if (value.isEmpty())
            continue;
        QDomElement cc = doc.createElement(QStringLiteral("cc"));
        root.appendChild(cc);
        XmlSerialiser::liToXml(QStringLiteral("nrColonna"), ncd, cc);
        XmlSerialiser::StringToXml(QStringLiteral("valore"), value, cc);
    }
    return root;
}

void ContCampo::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode element = node.firstChildElement(QStringLiteral("ContCampo"));
    if (element.isNull())
        element = node;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        int ncd = -1;
        QString value;
        XmlSerialiser::XmlToi(child, QStringLiteral("nrColonna"), ncd);
        XmlSerialiser::XmlToQString(child, QStringLiteral("valore"), value);
        CampoDatiSet(ncd, value);
    }
}

unsigned short* ContCampo::toUtf16(int& length) const
{
    qint64 total = 0;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it)
        total += 3 + qint64(it.value().size());
    if (total >= INT_MAX) {
        length = 0;
        return nullptr;
    }
    unsigned short* buffer = new unsigned short[size_t(total) + 1];
    unsigned short* out = buffer;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it) {
        const quint32 size = quint32(it.value().size());
        *out++ = static_cast<unsigned short>(it.key());
        *out++ = static_cast<unsigned short>(size & 0xFFFF);
        *out++ = static_cast<unsigned short>(size >> 16);
        std::copy_n(reinterpret_cast<const unsigned short*>(it.value().utf16()), size, out);
        out += size;
    }
    *out = 0;
    length = int(total);
    return buffer;
}

bool ContCampo::SetFromUtf16(const unsigned short* units, unsigned int count)
{
    if (count == 0)
        return true;
    if (!units)
        return false;
    // 64-bit positions: a length read from the payload is never trusted
    // before it is checked against what remains.
    const quint64 end = count;
    quint64 p = 0;
    while (p < end) {
        if (end - p < 3)
            return false;
        const int ncd = units[p];
        const quint64 size = quint64(units[p + 1]) | (quint64(units[p + 2]) << 16);
        // A text longer than a QString can hold cannot be a stored value.
        if (size > end - (p + 3) || size > quint64(INT_MAX))
            return false;
        if (isValidNcd(ncd)) {
            CampoDatiSet(ncd, QString(reinterpret_cast<const QChar*>(units + p + 3), int(size)));
        }
        p += 3 + size;
    }
    return true;
}

void ContCampo::ConvFromContCampoVer300(QByteArray bytes)
{
    campi.clear();
    int ncd = 0;
    QString text;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if (c != 0x01) {
            text += QChar(c);
            continue;
        }
        if (!text.isEmpty())
            CampoDatiSet(ncd, text);
        text.clear();
        // A marker as the last byte stores what came before and nothing
        // else: it must not clear the field it has just stored.
        if (++i >= bytes.size())
            return;
        const int n = uchar(bytes.at(i));
        ncd = n <= 128 ? n - 1 : n + 383;
    }
    CampoDatiSet(ncd, text);
}

void ContCampo::HashAddData(HashCalcola& hash) const
{
    for (int ncd : sortedNcds())
        hash.addData(campi.value(ncd));
}

QList<int> ContCampo::sortedNcds() const
{
    QList<int> ncds = campi.keys();
    std::sort(ncds.begin(), ncds.end());
    return ncds;
}
