#pragma once

#include "system/cstringnumero.h"
#include "system/prefetch.h"

#include <QAtomicInt>
#include <QChar>
#include <QDomNode>
#include <QList>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstddef>
#include <iterator>

class CArrotonda;
class CDecimal;
class HashCalcola;
class TestiRipetuti;
class QByteArray;

// The value store of rows and records: field number (1 to 32700) to text in
// the internal forms. An empty text means the field is absent. Copies share
// their storage until one of them is written.
//
// The fields are one block sorted by number, the numbers (16 bits each) in
// front of the texts: a document holds several maps per row, and a book of
// many rows holds more of these blocks than anything else, so a field takes
// 10 bytes rather than an array entry of 16 or a hash node.
//
// The sequence number, the last tie-break of a sort, is -1 in a new map; a
// copy takes it, clearing keeps it, and it is never saved. Only a block that
// holds a number other than -1 has room for it, behind its texts: most maps
// are never sorted and pay nothing for it.
class ContCampo
{
public:
    static constexpr int NcdMin = 1;
    static constexpr int NcdMax = 32700;

    // A field held by its maker, as a caller's own list of fields holds it.
    struct Campo
    {
        int ncd;
        QString valore;
    };
    // A field of a map, as its iterators give it.
    struct Voce
    {
        int ncd;
        const QString& valore;
    };
    // A field named by number and text wherever the text lies, for writes
    // that take fields from several maps and lists at once.
    struct Rif
    {
        int ncd;
        const QString* valore;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Voce;
        using difference_type = std::ptrdiff_t;
        using reference = Voce;
        struct Freccia
        {
            Voce voce;
            const Voce* operator->() const { return &voce; }
        };
        using pointer = Freccia;

        const_iterator() = default;
        Voce operator*() const
        {
            const std::ptrdiff_t at = numero - primo;
            return { *numero, indici ? *testoCondiviso(testi, costanti, indici[at]) : testi[at] };
        }
        Freccia operator->() const { return { **this }; }
        Voce operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++()
        {
            ++numero;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator prima = *this;
            ++*this;
            return prima;
        }
        const_iterator& operator--()
        {
            --numero;
            return *this;
        }
        const_iterator& operator+=(difference_type n)
        {
            numero += n;
            return *this;
        }
        const_iterator operator+(difference_type n) const { return const_iterator(*this) += n; }
        const_iterator operator-(difference_type n) const { return const_iterator(*this) += -n; }
        difference_type operator-(const const_iterator& other) const { return numero - other.numero; }
        bool operator==(const const_iterator& other) const { return numero == other.numero; }
        bool operator!=(const const_iterator& other) const { return numero != other.numero; }
        bool operator<(const const_iterator& other) const { return numero < other.numero; }

    private:
        friend class ContCampo;
        const_iterator(const quint16* numero, const QString* testi, const quint8* indici,
            const QString* costanti)
            : numero(numero)
            , primo(numero)
            , testi(testi)
            , indici(indici)
            , costanti(costanti)
        {
        }
        const quint16* numero = nullptr;
        const quint16* primo = nullptr;
        const QString* testi = nullptr;
        // Null where each field holds a text of its own.
        const quint8* indici = nullptr;
        const QString* costanti = nullptr;
    };

    ContCampo() = default;
    ContCampo(const ContCampo& other);
    ContCampo(ContCampo&& other) noexcept
        : d(other.d)
    {
        other.d = nullptr;
    }
    ContCampo& operator=(const ContCampo& other);
    ContCampo& operator=(ContCampo&& other) noexcept
    {
        std::swap(d, other.d);
        return *this;
    }
    ~ContCampo() { rilascia(d); }

    // Removes every field; the sequence number stays.
    void clear();
    void swap(ContCampo& other) noexcept { std::swap(d, other.d); }
    // The fields of another map.
    void SetCampi(const ContCampo& other) { *this = other; }

    bool isEmpty() const { return !d || d->size == 0; }
    int nrSequenza() const { return d && d->conSequenza ? *sequenza(d) : -1; }
    // A shared map gets its own copy first, as any write does; an empty map
    // gets a block to hold a number other than -1.
    void SetNrSequenza(int numero);
    // Room for `size` fields, so that a map known to grow does not reallocate
    // at each added field; a shared map gets its own copy here.
    void reserve(int size);
    // No room beyond the fields: for maps kept long in large numbers once
    // they stop growing.
    void squeeze();
    int count() const { return d ? d->size : 0; }
    // In ascending field order.
    const_iterator begin() const
    {
        if (!d)
            return const_iterator();
        return condiviso(d)
            ? const_iterator(numeri(d), testi(d), indici(d), costantiSchema(schema(d)))
            : const_iterator(numeri(d), testi(d), nullptr, nullptr);
    }
    const_iterator end() const { return begin() + count(); }
    // The first field not below ncd. Every cell read and write starts here,
    // so it is inline rather than a call through the library's symbols.
    const_iterator lowerBound(int ncd) const { return begin() + posizione(ncd); }
    // The stored text in place, null when absent; valid until the map is
    // next written. For passes over many rows that copy no text.
    const QString* find(int ncd) const
    {
        const int at = posizione(ncd);
        return at < count() && numeri(d)[at] == ncd ? testoIn(d, at) : nullptr;
    }
    // The stored texts of the field numbers from `first` to `last`, given in
    // ascending order, in one walk over the map: one text per number into
    // `out`, `assente` (null unless given) when absent. For reads of several
    // fields of every row of a pass.
    template <typename Ncds>
    void find(Ncds first, Ncds last, const QString** out, const QString* assente = nullptr) const
    {
        const quint16* const primo = d ? numeri(d) : nullptr;
        const quint16* const fine = primo + count();
        const quint16* numero = primo;
        const QString* const testiBlocco = d ? testi(d) : nullptr;
        const quint8* const indiciBlocco = d && condiviso(d) ? indici(d) : nullptr;
        const QString* const costantiBlocco = indiciBlocco ? costantiSchema(schema(d)) : nullptr;
        for (; first != last; ++first, ++out) {
            const int ncd = *first;
            while (numero != fine && *numero < ncd)
                ++numero;
            if (numero == fine || *numero != ncd) {
                *out = assente;
                continue;
            }
            const std::ptrdiff_t at = numero - primo;
            *out = indiciBlocco ? testoCondiviso(testiBlocco, costantiBlocco, indiciBlocco[at])
                                : testiBlocco + at;
        }
    }
    // The same for the fields `primo` to `ultimo`: out[ncd - primo], null
    // when absent, for fields lying side by side.
    void findRange(int primo, int ultimo, const QString** out) const
    {
        std::fill(out, out + (ultimo - primo + 1), nullptr);
        for (auto it = lowerBound(primo), fine = end(); it != fine && (*it).ncd <= ultimo; ++it)
            out[(*it).ncd - primo] = &(*it).valore;
    }
    // Asks for the start of the map's storage, without reading it: a step
    // before prefetch, which reads how far the storage goes.
    void prefetchStart() const { prefetchKept(d); }
    // Asks for the map's storage ahead of a pass that will read it.
    void prefetch() const
    {
        if (!d)
            return;
        const size_t fine = condiviso(d)
            ? inizioTestiCondivisi + sizeof(QString) * size_t(d->capienza)
            : inizioTesti(d->capienza) + sizeof(QString) * size_t(d->size);
        const char* inizio = reinterpret_cast<const char*>(d);
        for (size_t p = 0; p < fine; p += 64)
            prefetchKept(inizio + p);
    }
    // Asks for the texts' own storage ahead of a copy or release of the map,
    // once the map's storage is there: each text's count is updated with a
    // locked instruction, which waits for that memory before the next one
    // starts.
    void prefetchTexts() const
    {
        if (!d)
            return;
        const QString* t = testi(d);
        for (int i = 0, n = testiFatti(d); i < n; ++i)
            prefetchKept(const_cast<QString&>(t[i]).data_ptr());
    }
    // The same for one field's text.
    void prefetchText(int ncd) const
    {
        if (const QString* t = find(ncd))
            prefetchKept(const_cast<QString*>(t)->data_ptr());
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
    // them one after the other: the fields named, in strictly ascending
    // field order, an empty text removing its field; none is copied on the
    // way. The map keeps room for `spare` more fields; a shared map gets its
    // own copy built merged.
    void CampoDatiSetSorted(const Rif* first, const Rif* last, int spare = 0);
    // Takes over `campi` as the fields as they are: already in strictly
    // ascending field order, valid numbers and no empty text, so nothing is
    // checked or moved. For a row built whole by its caller.
    void SetCampiPronti(QVector<Campo>&& campi);
    // Replaces the fields by copies of the fields named, taken as they are
    // in strictly ascending field order, with room for `spare` more: at most
    // one allocation, each text copied once. A map that is not shared and has
    // the room keeps its storage, and a field already holding the very text
    // named (the same shared text) is left as it is. Without room, fields
    // naming one shared text hold it once.
    void SetCampiCopia(const Rif* first, const Rif* last, int spare = 0);
    // The same without room, the texts that `forma` holds in the same fields
    // kept once in the shape shared by the maps made alike rather than in
    // each: for many maps naming several texts in common (the rows of one
    // account card, which name one account).
    void SetCampiCopiaSimili(const Rif* first, const Rif* last, const ContCampo& forma);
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
    // maps read through it. Fields of one payload holding the same text
    // share it.
    bool SetFromUtf16(
        const unsigned short* units, unsigned int count, TestiRipetuti* ripetuti = nullptr);
    // The byte form of the oldest documents: 0x01 then a field code marks
    // the start of each field, the text is Latin-1.
    void ConvFromContCampoVer300(QByteArray bytes);

    // The values in ascending field order, neither numbers nor separators.
    void HashAddData(HashCalcola& hash) const;

private:
    // The block of a map with at least one field slot: the header, the
    // numbers of `capienza` slots, then their texts, of which the first
    // `size` are made.
    //
    // A block SetCampiCopia builds whole, with no room, may hold each text
    // its fields share once; `capienza`, then below `size`, counts the texts
    // it holds. Its field numbers, and for each field the place of its text, lie in a
    // schema that blocks of the same shape share, whose address follows the
    // header. A journal line names one amount in six fields and one account
    // in three, and a journal's lines come in a few shapes: each text held is
    // a locked count update and eight bytes, each number two. Any write makes
    // such a block an ordinary one first. The literal texts among them (a
    // line's kinds and flags, which every line of a shape names alike), and
    // those that maps made alike name in common, lie in the schema, not in
    // each block.
    struct Blocco
    {
        QAtomicInt ref;
        quint16 size;
        // At most 32700 fields: the top bit tells whether the sequence
        // number follows the texts.
        quint16 capienza : 15;
        quint16 conSequenza : 1;
    };
    static_assert(sizeof(Blocco) == 8, "the header of every map's block");
    // The numbers of `size` fields follow, then one byte per field, then
    // the `costanti` texts the blocks share. A field's byte is the place of its text
    // among the block's texts, or `costante` plus its place among these.
    struct Schema
    {
        QAtomicInt ref;
        quint16 size;
        quint16 costanti;
    };
    static constexpr quint8 costante = 0x80;
    static const quint16* numeriSchema(const Schema* s)
    {
        return reinterpret_cast<const quint16*>(s + 1);
    }
    static const quint8* indiciSchema(const Schema* s)
    {
        return reinterpret_cast<const quint8*>(numeriSchema(s) + s->size);
    }
    static size_t inizioCostanti(int size)
    {
        return (sizeof(Schema) + (sizeof(quint16) + sizeof(quint8)) * size_t(size)
                   + alignof(QString) - 1)
            & ~(alignof(QString) - 1);
    }
    static const QString* costantiSchema(const Schema* s)
    {
        return reinterpret_cast<const QString*>(
            reinterpret_cast<const char*>(s) + inizioCostanti(s->size));
    }
    static const Schema* schema(const Blocco* b)
    {
        return *reinterpret_cast<const Schema* const*>(b + 1);
    }
    static const QString* testoCondiviso(
        const QString* testi, const QString* costanti, quint8 indice)
    {
        return (indice & costante ? costanti : testi) + (indice & quint8(~costante));
    }
    // A schema like the one given, shared where a recent one is the same.
    static const Schema* schemaPer(const quint16* numeri, const quint8* indici, int size,
        const QString* const* costanti, int quanteCostanti);
    static void rilascia(const Schema* s);
    static size_t inizioTesti(int capienza)
    {
        return (sizeof(Blocco) + sizeof(quint16) * size_t(capienza) + alignof(QString) - 1)
            & ~(alignof(QString) - 1);
    }
    static constexpr size_t inizioTestiCondivisi = sizeof(Blocco) + sizeof(const Schema*);
    static bool condiviso(const Blocco* b) { return b->capienza < b->size; }
    // The texts made: one per field, or those shared but the schema's.
    static int testiFatti(const Blocco* b) { return condiviso(b) ? b->capienza : b->size; }
    // Written in ordinary blocks only.
    static quint16* numeri(Blocco* b)
    {
        return const_cast<quint16*>(numeri(static_cast<const Blocco*>(b)));
    }
    static const quint16* numeri(const Blocco* b)
    {
        return Q_LIKELY(!condiviso(b)) ? reinterpret_cast<const quint16*>(b + 1)
                                       : numeriSchema(schema(b));
    }
    static const quint8* indici(const Blocco* b) { return indiciSchema(schema(b)); }
    static QString* testi(Blocco* b)
    {
        return reinterpret_cast<QString*>(reinterpret_cast<char*>(b)
            + (Q_LIKELY(!condiviso(b)) ? inizioTesti(b->capienza) : inizioTestiCondivisi));
    }
    static const QString* testi(const Blocco* b) { return testi(const_cast<Blocco*>(b)); }
    // The text of field `at`, in either kind of block: one test on the way
    // of every read.
    static const QString* testoIn(const Blocco* b, int at)
    {
        const char* inizio = reinterpret_cast<const char*>(b);
        if (Q_LIKELY(!condiviso(b)))
            return reinterpret_cast<const QString*>(inizio + inizioTesti(b->capienza)) + at;
        return testoCondiviso(reinterpret_cast<const QString*>(inizio + inizioTestiCondivisi),
            costantiSchema(schema(b)), indici(b)[at]);
    }
    // In ordinary blocks only.
    static qint32* sequenza(Blocco* b) { return reinterpret_cast<qint32*>(testi(b) + b->capienza); }
    static const qint32* sequenza(const Blocco* b)
    {
        return reinterpret_cast<const qint32*>(testi(b) + b->capienza);
    }
    // With room for the sequence number unless it is -1.
    static Blocco* nuovo(int capienza, int nrSequenza);
    // A block of fields sharing their texts, of at most this many fields.
    static constexpr int maxCondivisi = 64;
    // Null where each field names a text of its own. The literal texts, and
    // those `forma` holds in the field that names them first, lie in the
    // schema.
    static Blocco* condivisi(const Rif* first, const Rif* last, const ContCampo* forma = nullptr);
    static void rilascia(Blocco* b);
    // The fields of a payload whole and in ascending order, at most
    // maxCondivisi of them with a text, into this map while it is empty;
    // false, with the map untouched, for any other payload.
    bool leggiOrdinati(const unsigned short* units, quint64 end, TestiRipetuti* ripetuti);

    int posizione(int ncd) const
    {
        if (!d)
            return 0;
        const quint16* n = numeri(d);
        return int(std::lower_bound(n, n + d->size, ncd) - n);
    }
    static bool isValidNcd(int ncd) { return ncd >= NcdMin && ncd <= NcdMax; }
    // The typed reads parse the text in place: no copy of it is made.
    const QString& stored(int ncd) const;
    // Makes the block this map's own, with room for at least `capienza`
    // fields; the fields stay as they are.
    void proprio(int capienza);
    // Puts the fields into a new block of this map's own, of `capienza`
    // slots and with the sequence number given: moved when the block was
    // this map's own, copied when it was shared.
    void rifai(int capienza, int nrSequenza);
    // The text of field `at` for writing.
    QString& testo(int at);
    // Whether the text lies among this map's own or its schema's. A write
    // naming such a text holds the map, as a copy, until it is done: a block
    // of shared texts is made anew by any write, and a merge moves the texts
    // it holds.
    bool tieneTesto(const QString* testo) const;
    // Takes its own copy of the text first: it may lie in this map.
    void inserisci(int at, int ncd, QString valore);
    void togli(int at, int n);
    // Stores the text as it is, an empty one too.
    void store(int ncd, const QString& valore);
    void remove(int ncd);

    Blocco* d = nullptr;
};

Q_DECLARE_TYPEINFO(ContCampo::Campo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(ContCampo, Q_MOVABLE_TYPE);
