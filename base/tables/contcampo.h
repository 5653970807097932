#pragma once

#include "system/cstringnumero.h"

#include <QChar>
#include <QDomNode>
#include <QList>
#include <QString>
#include <QVector>

#include <algorithm>

class CArrotonda;
class CDecimal;
class HashCalcola;
class TestiRipetuti;
class QByteArray;

// The value store of rows and records: field number (1 to 32700) to text in
// the internal forms. An empty text means the field is absent. Copies share
// their storage until one of them is written.
//
// The fields are one array sorted by number: a document holds several maps
// per row, and a hash table per map cost more memory than the texts.
class ContCampo
{
public:
    static constexpr int NcdMin = 1;
    static constexpr int NcdMax = 32700;

    struct Campo
    {
        int ncd;
        QString valore;
    };
    using const_iterator = QVector<Campo>::const_iterator;

    ContCampo() = default;

    // Removes every field.
    void clear() { campi = QVector<Campo>(); }
    // The fields of another map.
    void SetCampi(const ContCampo& other) { campi = other.campi; }

    bool isEmpty() const { return campi.isEmpty(); }
    // Room for `size` fields, so that a map known to grow does not reallocate
    // at each added field; a shared map gets its own copy here.
    void reserve(int size) { campi.reserve(size); }
    // No room beyond the fields: for maps kept long in large numbers once
    // they stop growing.
    void squeeze() { campi.squeeze(); }
    int count() const { return campi.size(); }
    // In ascending field order.
    const_iterator begin() const { return campi.cbegin(); }
    const_iterator end() const { return campi.cend(); }
    // The first field not below ncd. Every cell read and write starts here,
    // so it is inline rather than a call through the library's symbols.
    const_iterator lowerBound(int ncd) const
    {
        return std::lower_bound(campi.cbegin(), campi.cend(), ncd,
            [](const Campo& campo, int wanted) { return campo.ncd < wanted; });
    }
    // The stored text in place, null when absent; valid until the map is
    // next written. For passes over many rows that copy no text.
    const QString* find(int ncd) const
    {
        const const_iterator it = lowerBound(ncd);
        return it != campi.cend() && it->ncd == ncd ? &it->valore : nullptr;
    }
    QList<int> Ncds() const;

    void CampoDatiGet(int ncd, QString& valore) const;
    QString CampoDatiGetString(int ncd) const;
    int CampoDatiGetInt(int ncd) const;
    double CampoDatiGetd(int ncd) const;
    CDecimal CampoDatiGetDecimal(int ncd) const;
    // Any non-empty value reads as true, "0" included.
    bool CampoDatiGetBool(int ncd) const;
    bool AssertValue(int ncd, const QString& text) const;

    // An empty text removes the field; a number outside 1 to 32700 is ignored.
    int CampoDatiSet(int ncd, const QString& valore);
    int CampoDatiVuota(int ncd);
    // Several writes in one pass over the map, as CampoDatiSet would make
    // them one after the other: the fields pointed to, in strictly ascending
    // field order, an empty text removing its field; none is copied on the
    // way. The map keeps room for `spare` more fields; a shared map gets its
    // own copy built merged.
    void CampoDatiSetSorted(const Campo* const* first, const Campo* const* last, int spare = 0);
    // Takes over `campi` as the fields as they are: already in strictly
    // ascending field order, valid numbers and no empty text, so nothing is
    // checked or moved. For a row built whole by its caller.
    void SetCampiPronti(QVector<Campo>&& campi);
    // Replaces the fields by copies of the fields pointed to, taken as they
    // are in strictly ascending field order, with room for `spare` more: one
    // allocation, each text copied once.
    void SetCampiCopia(const Campo* const* first, const Campo* const* last, int spare = 0);
    bool CampoDatiSetIfDifferent(int ncd, const QString& valore);
    void CampoDatiSetCopy(int ncd, const ContCampo& other);
    void CampoDatiSetBool(int ncd, bool value);
    void CampoDatiSetInt(int ncd, int value);
    // The text CampoDatiSetInt writes, empty for 0.
    static QString TestoInt(int value);
    // Only the stored result is rounded; a zero result removes the field.
    void CampoDatiSetNumber(int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode);
    void CampoDatiVuotaTutti(int from, int to);
    // The value of `from` replaces `to`; an absent `from` clears `to`.
    void CampoDatiCambiaNcd(int from, int to);

    // The highest field number present, 0 for an empty map.
    int QueryMaxNcdUsed() const;
    // Field number 0 stands for "not asked".
    bool IsCampoDatiUsed(int a, int b = 0, int c = 0) const;
    // Whether a field numbered from `da` to `a` is present, even empty: one
    // search where most rows hold none of a group of fields.
    bool HasNcdInRange(int da, int a) const;
    int GetNcd_FindExact(const QString& text) const;
    int GetNcd_FindExactUpperCase(QString text) const;
    // 0 starts the enumeration; 0 at its end or for an absent number.
    int GetNcd_Next(int ncd) const;
    // Same entries with the same values.
    bool ContentIsSame(const ContCampo& other) const;

    // Replaces the fields by the parts of one separated line; with quotes a
    // double quote toggles quoting, and \" or, inside quotes, a doubled quote
    // stands for a quote. A trailing empty
    // part after a separator is kept as an empty entry, so the column count
    // survives a round trip.
    void ConvFromString(const QString& text, QChar separator, bool quotes);
    // Fields 1 to the larger of count and the highest in use. With quotes a
    // value holding the separator or a double quote is enclosed in quotes and
    // its inner quotes are written \", so the reader gets it back intact; so
    // is a value holding a line break, which a list keeps in its value.
    void ConvToString(QString& text, QChar separator, bool quotes, int count) const;

    // A "ContCampo" element with one "cc" child (nrColonna, valore) per
    // non-empty field in ascending order.
    QDomNode ToXml() const;
    // Merges the fields named by the element (or the "ContCampo" child of the
    // node); fields not named keep their values.
    void FromXml(QDomNode node);

    // The record payload: per field its number, the text length as low and
    // high 16 bits, then the UTF-16 text. The buffer holds one more unit, a
    // 0 terminator that is not part of the payload; release it with delete[].
    // Null with length 0 when the payload would not fit a record length.
    unsigned short* toUtf16(int& length) const;
    // Adds the fields of a payload; false, with the fields read so far kept,
    // when an entry is cut short or the units do not end with an entry.
    // With `ripetuti`, short texts come from there, shared with the other
    // maps read through it.
    bool SetFromUtf16(
        const unsigned short* units, unsigned int count, TestiRipetuti* ripetuti = nullptr);
    // The byte form of the oldest documents: 0x01 then a field code marks
    // the start of each field, the text is Latin-1.
    void ConvFromContCampoVer300(QByteArray bytes);

    // The values in ascending field order, neither numbers nor separators.
    void HashAddData(HashCalcola& hash) const;

private:
    static bool isValidNcd(int ncd) { return ncd >= NcdMin && ncd <= NcdMax; }
    // Stores the text as it is, an empty one too.
    void store(int ncd, const QString& valore);
    void remove(int ncd);

    QVector<Campo> campi;
};

Q_DECLARE_TYPEINFO(ContCampo::Campo, Q_MOVABLE_TYPE);
