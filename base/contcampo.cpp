#include "base/contcampo.h"

#include "system/cstringtesto.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

void ContCampo::CampoDatiGet(int ncd, QString& valore) const
{
    valore = isValidNcd(ncd) ? campi.value(ncd) : QString();
}

void ContCampo::CampoDatiSet(int ncd, const QString& valore)
{
    if (!isValidNcd(ncd))
        return;
    if (valore.isEmpty())
        campi.remove(ncd);
    else
        campi.insert(ncd, valore);
}

int ContCampo::QueryMaxNcdUsed() const
{
    int max = 0;
    for (auto it = campi.constBegin(); it != campi.constEnd(); ++it)
        max = qMax(max, it.key());
    return max;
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
    const int n = qMax(count, QueryMaxNcdUsed());
    for (int ncd = 1; ncd <= n; ++ncd) {
        if (ncd > 1)
            text += separator;
        const QString value = campi.value(ncd);
        if (quotes && value.contains(separator))
            text += CStringTesto::GetTextDelimited(value, QLatin1Char('"'), false);
        else
            text += value;
    }
}

QDomNode ContCampo::ToXml() const
{
    QDomDocument doc(QStringLiteral("ContCampo"));
    QDomElement root = doc.createElement(QStringLiteral("ContCampo"));
    const int max = QueryMaxNcdUsed();
    for (int ncd = 1; ncd <= max; ++ncd) {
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
