#pragma once

#include <QChar>
#include <QDomNode>
#include <QHash>
#include <QString>

// The value store of rows and records: field number (1 to 32700) to text in
// the internal forms. An empty text means the field is absent. Copies share
// their storage until one of them is written.
class ContCampo
{
public:
    static constexpr int NcdMin = 1;
    static constexpr int NcdMax = 32700;

    ContCampo() = default;

    // Removes every field; the sequence number stays.
    void clear() { campi.clear(); }

    void CampoDatiGet(int ncd, QString& valore) const;
    // An empty text removes the field; a number outside 1 to 32700 is ignored.
    void CampoDatiSet(int ncd, const QString& valore);
    // The highest field number present, 0 for an empty map.
    int QueryMaxNcdUsed() const;

    // Replaces the fields by the parts of one separated line; with quotes a
    // double quote toggles quoting and \" stands for a quote. A trailing empty
    // part after a separator is kept as an empty entry, so the column count
    // survives a round trip.
    void ConvFromString(const QString& text, QChar separator, bool quotes);
    // Fields 1 to the larger of count and the highest in use; with quotes a
    // value holding the separator is enclosed in double quotes.
    void ConvToString(QString& text, QChar separator, bool quotes, int count) const;

    // A "ContCampo" element with one "cc" child (nrColonna, valore) per
    // non-empty field in ascending order.
    QDomNode ToXml() const;
    // Merges the fields named by the element (or the "ContCampo" child of the
    // node); fields not named keep their values.
    void FromXml(QDomNode node);

    QHash<int, QString> campi;
    // Last tie-break of sorts: equal keys keep the order it gives.
    int nrSequenza = -1;

private:
    static bool isValidNcd(int ncd) { return ncd >= NcdMin && ncd <= NcdMax; }
};
