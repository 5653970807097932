#include "base/values/contcampo.h"

#include "base/values/testiripetuti.h"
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
#include <cstring>
#include <functional>
#include <new>

namespace {

// Kinds, types and flags are small numbers written into every row of large
// tables; one shared text per number spares an allocation per field. The
// digits are literals, whose copies count no references: each count is a
// locked instruction, and a journal line holds several of them.
constexpr int smallNumbers = 1024;

const QString& smallNumberText(int value)
{
    static const std::array<QString, smallNumbers> texts = [] {
        std::array<QString, smallNumbers> t { QStringLiteral("0"), QStringLiteral("1"),
            QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
            QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9") };
        for (int i = 10; i < smallNumbers; ++i)
            t[i] = QString::number(i);
        return t;
    }();
    return texts[value];
}

// Whether `n` units at `a` and `b` are the same. A row's texts are mostly
// short: compared as words in place, up to four of them overlapping, not
// through a call that the walk of the row spills its registers for.
bool stessiCaratteri(const unsigned short* a, const unsigned short* b, quint64 n)
{
    const auto parola = [](const unsigned short* p) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n < 4) {
        for (quint64 i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    if (n <= 8)
        return ((parola(a) ^ parola(b)) | (parola(a + n - 4) ^ parola(b + n - 4))) == 0;
    if (n <= 16)
        return ((parola(a) ^ parola(b)) | (parola(a + 4) ^ parola(b + 4))
                   | (parola(a + n - 8) ^ parola(b + n - 8)) | (parola(a + n - 4) ^ parola(b + n - 4)))
            == 0;
    return std::memcmp(a, b, n * sizeof(unsigned short)) == 0;
}

} // namespace

void ContCampo::CampoDatiGet(int ncd, QString& valore) const
{
    valore = CampoDatiGetString(ncd);
}

ContCampo::Blocco* ContCampo::nuovo(int capienza, int nrSequenza)
{
    Q_ASSERT(capienza >= 0 && capienza <= NcdMax);
    const bool conSequenza = nrSequenza != -1;
    auto* b = static_cast<Blocco*>(::operator new(inizioTesti(capienza)
        + sizeof(QString) * size_t(capienza) + (conSequenza ? sizeof(qint32) : 0)));
    new (&b->ref) QAtomicInt(1);
    b->size = 0;
    b->capienza = quint16(capienza);
    b->conSequenza = conSequenza;
    if (conSequenza)
        *sequenza(b) = nrSequenza;
    return b;
}

void ContCampo::rilascia(Blocco* b)
{
    if (!b || b->ref.deref())
        return;
    QString* t = testi(b);
    for (int i = 0, n = testiFatti(b); i < n; ++i)
        t[i].~QString();
    if (condiviso(b))
        rilascia(schema(b));
    ::operator delete(b);
}

void ContCampo::rilascia(const Schema* s)
{
    if (!s || const_cast<Schema*>(s)->ref.deref())
        return;
    for (int i = 0; i < s->costanti; ++i)
        costantiSchema(s)[i].~QString();
    ::operator delete(const_cast<Schema*>(s));
}

const ContCampo::Schema* ContCampo::schemaPer(const quint16* numeri, const quint8* indici, int size,
    const QString* const* costanti, int quanteCostanti)
{
    // The schemas last made on this thread, each holding a count of its
    // own, found by their digest: a journal's lines and a book's rows come
    // in a few dozen shapes, mixed. Two per digest's place; one met again in
    // the second moves to the first, a new one takes the first.
    constexpr int posti = 128;
    struct Recenti
    {
        const Schema* schemi[posti][2] = {};
        quint32 impronte[posti][2] = {};
        ~Recenti()
        {
            for (const auto& coppia : schemi)
                for (const Schema* s : coppia)
                    rilascia(s);
        }
    };
    thread_local Recenti recenti;
    // The numbers four at a time and the places eight: a row's shape is
    // looked up for every row read.
    quint64 digest = 0x9E3779B97F4A7C15ull ^ quint64(size);
    const auto mescola = [&digest](quint64 parola) {
        digest = (digest ^ parola) * 0xFF51AFD7ED558CCDull;
    };
    int i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 parola;
        std::memcpy(&parola, numeri + i, sizeof parola);
        mescola(parola);
    }
    for (; i < size; ++i)
        mescola(numeri[i]);
    for (i = 0; i + 8 <= size; i += 8) {
        quint64 parola;
        std::memcpy(&parola, indici + i, sizeof parola);
        mescola(parola);
    }
    for (; i < size; ++i)
        mescola(quint64(indici[i]) << 32);
    quint32 impronta = quint32(digest ^ (digest >> 29));
    // Shapes alike but for their literals are told apart by the digest too,
    // or they would push each other out of their place.
    for (int i = 0; i < quanteCostanti; ++i)
        impronta = (impronta ^ quint32(quintptr(costanti[i]->constData()) >> 4)) * 16777619u;
    const auto stesseCostanti = [&](const Schema* s) {
        const QString* proprie = costantiSchema(s);
        for (int i = 0; i < quanteCostanti; ++i)
            if (!proprie[i].isSharedWith(*costanti[i]))
                return false;
        return true;
    };
    const int posto = int((impronta * 2654435761u) >> 25) & (posti - 1);
    const Schema** coppia = recenti.schemi[posto];
    quint32* impronte = recenti.impronte[posto];
    for (int j = 0; j < 2; ++j) {
        const Schema* s = coppia[j];
        if (s && impronte[j] == impronta && s->size == size && s->costanti == quanteCostanti
            && std::equal(numeri, numeri + size, numeriSchema(s))
            && std::equal(indici, indici + size, indiciSchema(s)) && stesseCostanti(s)) {
            const_cast<Schema*>(s)->ref.ref();
            if (j == 1) {
                std::swap(coppia[0], coppia[1]);
                std::swap(impronte[0], impronte[1]);
            }
            return s;
        }
    }
    auto* s = static_cast<Schema*>(
        ::operator new(inizioCostanti(size) + sizeof(QString) * size_t(quanteCostanti)));
    new (&s->ref) QAtomicInt(2);
    s->size = quint16(size);
    s->costanti = quint16(quanteCostanti);
    std::copy_n(numeri, size, const_cast<quint16*>(numeriSchema(s)));
    std::copy_n(indici, size, const_cast<quint8*>(indiciSchema(s)));
    for (int i = 0; i < quanteCostanti; ++i)
        new (const_cast<QString*>(costantiSchema(s)) + i) QString(*costanti[i]);
    rilascia(coppia[1]);
    coppia[1] = coppia[0];
    impronte[1] = impronte[0];
    coppia[0] = s;
    impronte[0] = impronta;
    return s;
}

ContCampo::ContCampo(const ContCampo& other)
    : d(other.d)
{
    if (d)
        d->ref.ref();
}

ContCampo& ContCampo::operator=(const ContCampo& other)
{
    // A table refilled from the rows it was copied from mostly gets its own
    // storage back: that touches no count of a storage block.
    if (d == other.d)
        return *this;
    if (other.d)
        other.d->ref.ref();
    rilascia(d);
    d = other.d;
    return *this;
}

void ContCampo::proprio(int capienza)
{
    // A map holds each field number once.
    capienza = std::min(std::max(capienza, count()), NcdMax);
    if (d && d->ref.loadRelaxed() == 1 && d->capienza >= capienza)
        return;
    if (!d && capienza == 0)
        return;
    rifai(capienza, nrSequenza());
}

void ContCampo::rifai(int capienza, int nrSequenza)
{
    Blocco* b = nuovo(capienza, nrSequenza);
    if (d) {
        const int n = d->size;
        std::copy_n(numeri(d), n, numeri(b));
        const QString* da = testi(d);
        QString* a = testi(b);
        if (condiviso(d) && d->ref.loadRelaxed() == 1) {
            // Each text moves to the first field naming it, and every text
            // is named: the old block goes without touching them.
            const quint8* indice = indici(d);
            QString* propri = testi(d);
            const QString* costanti = costantiSchema(schema(d));
            bool mosso[maxCondivisi] = {};
            for (int i = 0; i < n; ++i) {
                const int j = indice[i];
                if (j & costante) {
                    new (a + i) QString(costanti[j & ~costante]);
                } else if (mosso[j]) {
                    new (a + i) QString(propri[j]);
                } else {
                    std::memcpy(static_cast<void*>(a + i), static_cast<const void*>(propri + j),
                        sizeof(QString));
                    mosso[j] = true;
                }
            }
            rilascia(schema(d));
            ::operator delete(d);
        } else if (condiviso(d)) {
            for (int i = 0; i < n; ++i)
                new (a + i) QString(*testoIn(d, i));
            rilascia(d);
        } else if (d->ref.loadRelaxed() == 1) {
            // A text moves by its bits alone: the old block goes without
            // touching them.
            std::memcpy(
                static_cast<void*>(a), static_cast<const void*>(da), sizeof(QString) * size_t(n));
            ::operator delete(d);
        } else {
            for (int i = 0; i < n; ++i)
                new (a + i) QString(da[i]);
            rilascia(d);
        }
        b->size = quint16(n);
    }
    d = b;
}

void ContCampo::clear()
{
    const int numero = nrSequenza();
    ContCampo().swap(*this);
    if (numero != -1)
        d = nuovo(0, numero);
}

void ContCampo::SetNrSequenza(int numero)
{
    if (numero == nrSequenza())
        return;
    if (d && d->conSequenza && d->ref.loadRelaxed() == 1)
        *sequenza(d) = numero;
    else
        rifai(count(), numero);
}

QString& ContCampo::testo(int at)
{
    proprio(count());
    return testi(d)[at];
}

void ContCampo::inserisci(int at, int ncd, QString valore)
{
    const int n = count();
    // Room in steps, as a list grows: a map written field by field does not
    // make a block per field.
    if (!d || d->ref.loadRelaxed() != 1 || d->capienza <= n)
        proprio(n < 4 ? n + 1 : n + n / 2);
    quint16* numero = numeri(d);
    QString* t = testi(d);
    // Most fields are added after the last.
    if (at < n) {
        std::memmove(numero + at + 1, numero + at, sizeof(quint16) * size_t(n - at));
        std::memmove(static_cast<void*>(t + at + 1), static_cast<const void*>(t + at),
            sizeof(QString) * size_t(n - at));
    }
    numero[at] = quint16(ncd);
    new (t + at) QString(std::move(valore));
    d->size = quint16(n + 1);
}

void ContCampo::togli(int at, int quanti)
{
    if (quanti <= 0)
        return;
    proprio(count());
    const int n = d->size;
    quint16* numero = numeri(d);
    QString* t = testi(d);
    for (int i = at; i < at + quanti; ++i)
        t[i].~QString();
    std::memmove(numero + at, numero + at + quanti, sizeof(quint16) * size_t(n - at - quanti));
    std::memmove(static_cast<void*>(t + at), static_cast<const void*>(t + at + quanti),
        sizeof(QString) * size_t(n - at - quanti));
    d->size = quint16(n - quanti);
}

void ContCampo::reserve(int size)
{
    proprio(size);
}

void ContCampo::squeeze()
{
    if (!d || d->ref.loadRelaxed() != 1 || d->capienza <= d->size)
        return;
    if (d->size == 0)
        clear();
    else
        rifai(d->size, nrSequenza());
}

void ContCampo::store(int ncd, const QString& valore)
{
    const int at = posizione(ncd);
    const ContCampo tenuta = tieneTesto(&valore) ? *this : ContCampo();
    if (at < count() && numeri(d)[at] == ncd)
        testo(at) = valore;
    else
        inserisci(at, ncd, valore);
}

void ContCampo::remove(int ncd)
{
    const int at = posizione(ncd);
    if (at < count() && numeri(d)[at] == ncd)
        togli(at, 1);
}

bool ContCampo::HasNcdInRange(int da, int a) const
{
    const int primo = posizione(da);
    return primo < count() && numeri(d)[primo] <= a;
}

QList<int> ContCampo::Ncds() const
{
    QList<int> ncds;
    ncds.reserve(count());
    for (const Voce campo : *this)
        ncds.append(campo.ncd);
    return ncds;
}

const QString& ContCampo::stored(int ncd) const
{
    static const QString absent;
    const QString* valore = isValidNcd(ncd) ? find(ncd) : nullptr;
    return valore ? *valore : absent;
}

QString ContCampo::CampoDatiGetString(int ncd) const
{
    return stored(ncd);
}

int ContCampo::CampoDatiGetInt(int ncd) const
{
    return CStringNumero::ConvToi(stored(ncd));
}

double ContCampo::CampoDatiGetd(int ncd) const
{
    return CStringNumero::ConvTod(stored(ncd));
}

CDecimal ContCampo::CampoDatiGetDecimal(int ncd) const
{
    return CDecimal(stored(ncd));
}

bool ContCampo::CampoDatiGetBool(int ncd) const
{
    return CStringConversione::toBool(stored(ncd));
}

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

void ContCampo::CampoDatiSetSorted(const Rif* first, const Rif* last, int spare)
{
    Q_ASSERT(std::is_sorted(first, last, [](const Rif& a, const Rif& b) { return a.ncd < b.ncd; }));
    // Texts named that lie in this map stay where they lie until every
    // write is made: the map is held, so the writes go to a copy.
    const bool propri
        = std::any_of(first, last, [this](const Rif& f) { return tieneTesto(f.valore); });
    const ContCampo tenuta = propri ? *this : ContCampo();
    const int prima = count();
    int size = prima;
    bool removes = false;
    {
        const quint16* it = d ? numeri(d) : nullptr;
        const quint16* const end = it + prima;
        for (const Rif* s = first; s != last && !removes; ++s) {
            if (!isValidNcd(s->ncd))
                continue;
            while (it != end && *it < s->ncd)
                ++it;
            const bool present = it != end && *it == s->ncd;
            if (s->valore->isEmpty())
                removes = present;
            else if (!present)
                ++size;
        }
    }
    if (removes) {
        // Rare enough to take the plain way.
        for (const Rif* s = first; s != last; ++s)
            CampoDatiSet(s->ncd, *s->valore);
        reserve(count() + spare);
        return;
    }
    // A shared map is copied once here, with its final room; then the fields
    // merge in place backwards, so that each moves once. A slot at or above
    // `to` and not below `from` holds no text: its text has moved up.
    proprio(size + spare);
    if (!d)
        return;
    quint16* numero = numeri(d);
    QString* t = testi(d);
    int from = prima;
    int to = size;
    for (const Rif* s = last; s != first;) {
        const Rif& f = *--s;
        if (!isValidNcd(f.ncd) || f.valore->isEmpty())
            continue;
        while (from > 0 && numero[from - 1] > f.ncd) {
            --from;
            --to;
            numero[to] = numero[from];
            std::memcpy(static_cast<void*>(t + to), static_cast<const void*>(t + from), sizeof(QString));
        }
        --to;
        if (from > 0 && numero[from - 1] == f.ncd) {
            --from;
            if (to == from) {
                t[to] = *f.valore;
                continue;
            }
            t[from].~QString();
        }
        numero[to] = quint16(f.ncd);
        new (t + to) QString(*f.valore);
    }
    Q_ASSERT(to == from);
    d->size = quint16(size);
}

void ContCampo::SetCampiPronti(QVector<Campo>&& pronti)
{
    Q_ASSERT(std::adjacent_find(pronti.cbegin(), pronti.cend(), [](const Campo& a, const Campo& b) {
        return a.ncd >= b.ncd;
    }) == pronti.cend());
    Q_ASSERT(std::all_of(pronti.cbegin(), pronti.cend(),
        [](const Campo& c) { return isValidNcd(c.ncd) && !c.valore.isEmpty(); }));
    ContCampo fatti;
    const int n = pronti.size();
    if (n > 0 || nrSequenza() != -1) {
        fatti.d = nuovo(n, nrSequenza());
        quint16* numero = numeri(fatti.d);
        QString* t = testi(fatti.d);
        for (int i = 0; i < n; ++i) {
            numero[i] = quint16(pronti[i].ncd);
            new (t + i) QString(std::move(pronti[i].valore));
        }
        fatti.d->size = quint16(n);
    }
    pronti.clear();
    swap(fatti);
}

bool ContCampo::tieneTesto(const QString* testo) const
{
    const std::less<const QString*> prima;
    const auto dentro = [&prima, testo](const QString* inizio, int n) {
        return !prima(testo, inizio) && prima(testo, inizio + n);
    };
    if (!d)
        return false;
    if (dentro(testi(d), testiFatti(d)))
        return true;
    return condiviso(d) && dentro(costantiSchema(schema(d)), schema(d)->costanti);
}

ContCampo::Blocco* ContCampo::condivisi(const Rif* first, const Rif* last, const ContCampo* forma)
{
    const int n = int(last - first);
    Q_ASSERT(n <= maxCondivisi);
    quint16 numero[maxCondivisi];
    quint8 indice[maxCondivisi];
    const QString* distinti[maxCondivisi];
    // Each distinct text's byte, as the schema's bytes give it.
    quint8 codice[maxCondivisi];
    const QString* nelloSchema[maxCondivisi];
    int propri = 0;
    int costanti = 0;
    // The texts met so far by where their storage lies: the place of each
    // in `distinti`, plus 1, 0 for a free slot.
    constexpr int posti = 128;
    quint8 visti[posti] = {};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        numero[i] = quint16(first[i].ncd);
        const QString& testo = *first[i].valore;
        const auto dati = quintptr(const_cast<QString&>(testo).data_ptr());
        int slot = int(quint64(dati >> 4) * 0x9E3779B97F4A7C15ull >> 57);
        while (visti[slot] && !distinti[visti[slot] - 1]->isSharedWith(testo))
            slot = (slot + 1) % posti;
        if (!visti[slot]) {
            distinti[k] = &testo;
            // A literal's copy is the literal itself, whatever map holds it.
            // The texts a reader keeps for good are no literals: a shape
            // naming them would be one per account or date.
            const QString* comune = forma ? forma->find(first[i].ncd) : nullptr;
            if ((const_cast<QString&>(testo).data_ptr()->ref.isStatic()
                    && !TestiRipetuti::tenuto(testo))
                || (comune && comune->isSharedWith(testo))) {
                nelloSchema[costanti] = &testo;
                codice[k] = quint8(costante | costanti++);
            } else {
                codice[k] = quint8(propri++);
            }
            visti[slot] = quint8(++k);
        }
        indice[i] = codice[visti[slot] - 1];
    }
    if (k == n)
        return nullptr;
    auto* b = static_cast<Blocco*>(
        ::operator new(inizioTestiCondivisi + sizeof(QString) * size_t(propri)));
    new (&b->ref) QAtomicInt(1);
    b->size = quint16(n);
    b->capienza = quint16(propri);
    b->conSequenza = false;
    *reinterpret_cast<const Schema**>(b + 1) = schemaPer(numero, indice, n, nelloSchema, costanti);
    QString* t = testi(b);
    for (int j = 0; j < k; ++j)
        if (!(codice[j] & costante))
            new (t + codice[j]) QString(*distinti[j]);
    return b;
}

void ContCampo::SetCampiCopia(const Rif* first, const Rif* last, int spare)
{
    Q_ASSERT(std::is_sorted(first, last, [](const Rif& a, const Rif& b) { return a.ncd < b.ncd; }));
    const int n = int(last - first);
    const int capienza = std::min(n + spare, NcdMax);
    // A map of its own with the room is refilled where it is: a table
    // recomputed from the same lines mostly gets the texts it holds, and
    // each text kept spares two locked count updates. Texts that lie in
    // this map would be overwritten before they are read.
    if (capienza > 0 && d && d->ref.loadRelaxed() == 1 && !condiviso(d) && d->capienza >= capienza
        && std::none_of(first, last, [this](const Rif& f) { return tieneTesto(f.valore); })) {
        quint16* numero = numeri(d);
        QString* t = testi(d);
        const auto muovi = [&](int da, int a) {
            numero[a] = numero[da];
            std::memcpy(static_cast<void*>(t + a), static_cast<const void*>(t + da), sizeof(QString));
        };
        // A field named that the map holds keeps its slot, moved down over
        // the slots of fields no longer named, which are emptied.
        int tenuti = 0;
        const Rif* f = first;
        for (int j = 0; j < d->size; ++j) {
            while (f != last && f->ncd < numero[j])
                ++f;
            if (f == last || f->ncd != numero[j]) {
                t[j].~QString();
                continue;
            }
            if (tenuti != j)
                muovi(j, tenuti);
            if (!t[tenuti].isSharedWith(*f->valore))
                t[tenuti] = *f->valore;
            ++tenuti;
            ++f;
        }
        // From the last down, the kept slots move up to their places and the
        // fields not held are copied in between.
        int da = tenuti;
        for (int a = n; a-- > 0;) {
            if (da > 0 && numero[da - 1] == first[a].ncd) {
                if (--da != a)
                    muovi(da, a);
            } else {
                numero[a] = quint16(first[a].ncd);
                new (t + a) QString(*first[a].valore);
            }
        }
        Q_ASSERT(da == 0);
        d->size = quint16(n);
        return;
    }
    ContCampo copie;
    if (spare == 0 && n <= maxCondivisi && nrSequenza() == -1)
        copie.d = condivisi(first, last);
    if (!copie.d && (capienza > 0 || nrSequenza() != -1)) {
        copie.d = nuovo(capienza, nrSequenza());
        quint16* numero = numeri(copie.d);
        QString* t = testi(copie.d);
        for (int i = 0; i < n; ++i) {
            numero[i] = quint16(first[i].ncd);
            new (t + i) QString(*first[i].valore);
        }
        copie.d->size = quint16(n);
    }
    swap(copie);
}

void ContCampo::SetCampiCopiaSimili(const Rif* first, const Rif* last, const ContCampo& forma)
{
    ContCampo copie;
    if (last - first <= maxCondivisi && nrSequenza() == -1)
        copie.d = condivisi(first, last, &forma);
    if (!copie.d) {
        SetCampiCopia(first, last);
        return;
    }
    swap(copie);
}

bool ContCampo::CampoDatiSetIfDifferent(int ncd, const QString& valore)
{
    if (!isValidNcd(ncd))
        return false;
    // One search serves the comparison and the write: passes write most
    // computed fields of every row this way.
    const int at = posizione(ncd);
    const bool presente = at < count() && numeri(d)[at] == ncd;
    // Mostly the very text the row holds, shared: no characters compared.
    const auto uguale
        = [&valore](const QString& testo) { return testo.isSharedWith(valore) || testo == valore; };
    if (presente ? uguale(*testoIn(d, at)) : valore.isEmpty())
        return false;
    const ContCampo tenuta = tieneTesto(&valore) ? *this : ContCampo();
    if (valore.isEmpty())
        togli(at, 1);
    else if (presente)
        testo(at) = valore;
    else
        inserisci(at, ncd, valore);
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
    CampoDatiSet(ncd, TestoInt(value));
}

QString ContCampo::TestoInt(int value)
{
    if (value == 0)
        return QString();
    if (value > 0 && value < smallNumbers)
        return smallNumberText(value);
    return QString::number(value);
}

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
    if (result.IsZero())
        remove(ncd);
    else
        CampoDatiSet(ncd, result.GetAsQString(rounding, false));
}

void ContCampo::CampoDatiVuotaTutti(int from, int to)
{
    if (from > to)
        return;
    const int first = posizione(from);
    const int last = posizione(to + 1);
    if (last > first)
        togli(first, last - first);
}

void ContCampo::CampoDatiCambiaNcd(int from, int to)
{
    if (!isValidNcd(from) || !isValidNcd(to) || from == to || isEmpty())
        return;
    const QString valore = CampoDatiGetString(from);
    remove(from);
    CampoDatiSet(to, valore);
}

int ContCampo::QueryMaxNcdUsed() const
{
    return isEmpty() ? 0 : numeri(d)[d->size - 1];
}

bool ContCampo::IsCampoDatiUsed(int a, int b, int c) const
{
    for (int ncd : { a, b, c }) {
        const QString* valore = isValidNcd(ncd) ? find(ncd) : nullptr;
        if (valore && !valore->isEmpty())
            return true;
    }
    return false;
}

int ContCampo::GetNcd_FindExact(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    for (const Voce campo : *this) {
        if (campo.valore == text)
            return campo.ncd;
    }
    return 0;
}

int ContCampo::GetNcd_FindExactUpperCase(QString text) const
{
    if (text.isEmpty())
        return 0;
    for (const Voce campo : *this) {
        if (CStringTesto::compareString(campo.valore, text, false) == 0)
            return campo.ncd;
    }
    return 0;
}

int ContCampo::GetNcd_Next(int ncd) const
{
    if (isEmpty())
        return 0;
    if (ncd == 0)
        return numeri(d)[0];
    const int at = posizione(ncd);
    if (at >= count() || numeri(d)[at] != ncd)
        return 0;
    return at + 1 < count() ? numeri(d)[at + 1] : 0;
}

bool ContCampo::ContentIsSame(const ContCampo& other) const
{
    const int n = count();
    if (n != other.count())
        return false;
    if (n == 0 || d == other.d)
        return true;
    // Both blocks are sorted by field number.
    return std::equal(numeri(d), numeri(d) + n, numeri(other.d))
        && std::equal(begin(), end(), other.begin(),
            [](const Voce& a, const Voce& b) { return a.valore == b.valore; });
}

void ContCampo::ConvFromString(const QString& text, QChar separator, bool quotes)
{
    // The text may be one of this map's own.
    const ContCampo tenuta = *this;
    clear();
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
            // Inside quotes a doubled quote stands for one, as spreadsheet
            // programs write it.
            if (inQuotes && i + 1 < text.size() && text.at(i + 1) == quote) {
                part += quote;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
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
        store(ncd, QString());
}

void ContCampo::ConvToString(QString& text, QChar separator, bool quotes, int count) const
{
    text.clear();
    const QChar quote = QLatin1Char('"');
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
    for (const Voce campo : *this) {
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
    for (const Voce campo : *this)
        total += 3 + qint64(campo.valore.size());
    if (total >= INT_MAX) {
        length = 0;
        return nullptr;
    }
    unsigned short* buffer = new unsigned short[size_t(total) + 1];
    unsigned short* out = buffer;
    for (const Voce campo : *this) {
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
    if (count == 0)
        return true;
    if (!units)
        return false;
    // 64-bit positions: a length read from the payload is never trusted
    // before it is checked against what remains.
    const quint64 end = count;
    if (isEmpty() && nrSequenza() == -1 && leggiOrdinati(units, end, ripetuti))
        return true;
    // Counted first, so that a map read from a file holds no spare room.
    int entries = 0;
    for (quint64 fine = 0; end - fine >= 3; ++entries) {
        const quint64 size = quint64(units[fine + 1]) | (quint64(units[fine + 2]) << 16);
        if (size > end - (fine + 3))
            break;
        fine += 3 + size;
    }
    // Any other payload, field by field as CampoDatiSet takes them.
    reserve(this->count() + entries);
    // The field before as read and as stored: a row often gives the next
    // field the same text (an amount and the columns made from it), which
    // so is shared at once rather than looked up in `ripetuti`, whose slots
    // stay with the texts that repeat from row to row.
    const unsigned short* prima = nullptr;
    quint64 primaSize = 0;
    const QString* primaTesto = nullptr;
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
            const unsigned short* dati = units + p + 3;
            const QChar* testo = reinterpret_cast<const QChar*>(dati);
            const auto leggi = [&] {
                if (primaTesto && size == primaSize
                    && std::memcmp(dati, prima, size * sizeof(unsigned short)) == 0)
                    return *primaTesto;
                return ripetuti ? ripetuti->testo(testo, int(size)) : QString(testo, int(size));
            };
            // Files of this program hold ascending fields: the text is made
            // in its place at the end.
            if (size > 0 && d && d->ref.loadRelaxed() == 1 && d->size < d->capienza
                && (d->size == 0 || numeri(d)[d->size - 1] < ncd)) {
                numeri(d)[d->size] = quint16(ncd);
                QString* fatto = new (testi(d) + d->size) QString(leggi());
                ++d->size;
                prima = dati;
                primaSize = size;
                primaTesto = fatto;
            } else {
                CampoDatiSet(ncd, leggi());
                // The block may have moved.
                primaTesto = nullptr;
            }
        }
        p += 3 + size;
    }
    return true;
}

bool ContCampo::leggiOrdinati(const unsigned short* units, quint64 end, TestiRipetuti* ripetuti)
{
    quint16 numero[maxCondivisi];
    quint8 indice[maxCondivisi];
    // Each text once, with where its characters lie in the payload: a row
    // repeats its amount in the columns made from it and in its balances,
    // not always in the field next to it.
    const unsigned short* caratteri[maxCondivisi];
    int lunghezza[maxCondivisi];
    // Where a short one is looked for among the repeated texts.
    TestiRipetuti::Cercato cercati[maxCondivisi];
    // Length, first and last character: most texts of a row differ there.
    quint64 chiave[maxCondivisi];
    quint64 visti = 0;
    int k = 0;
    int n = 0;
    int ultimo = 0;
    // One walk checks the payload whole and finds its texts; nothing is
    // made before it is known to be one this program writes: whole, in
    // ascending field order, an empty entry only past the fields before it.
    quint64 p = 0;
    for (; end - p >= 3;) {
        const int ncd = units[p];
        const quint64 size = quint64(units[p + 1]) | (quint64(units[p + 2]) << 16);
        if (size > end - (p + 3) || size > quint64(INT_MAX))
            return false;
        const unsigned short* dati = units + p + 3;
        p += 3 + size;
        if (size == 0) {
            if (ncd <= ultimo)
                return false;
            continue;
        }
        if (!isValidNcd(ncd))
            continue;
        if (ncd <= ultimo || n == maxCondivisi)
            return false;
        ultimo = ncd;
        const quint64 questa = size << 32 | quint32(dati[0]) << 16 | dati[size - 1];
        // Most texts of a row are its own: one bit per key met tells them.
        const quint64 bit = quint64(1) << ((questa * 0x9E3779B97F4A7C15ull) >> 58);
        int j = visti & bit ? 0 : k;
        visti |= bit;
        while (j < k
            && (chiave[j] != questa
                || !stessiCaratteri(caratteri[j], dati, size)))
            ++j;
        if (j == k) {
            // Its slot among the texts met before is mostly far from the
            // cache: asked for now, it arrives while the walk goes on.
            if (ripetuti && size <= quint64(TestiRipetuti::MaxLunghezza)) {
                cercati[k] = TestiRipetuti::cerca(reinterpret_cast<const QChar*>(dati), int(size));
                ripetuti->anticipa(cercati[k]);
            }
            caratteri[k] = dati;
            lunghezza[k] = int(size);
            chiave[k] = questa;
            ++k;
        }
        numero[n] = quint16(ncd);
        indice[n] = quint8(j);
        ++n;
    }
    if (p != end)
        return false;
    if (n == 0)
        return true;
    // Fields sharing a text hold it once, in a block of the shape that
    // rows of the same kind share.
    Blocco* b = nullptr;
    if (k < n) {
        b = static_cast<Blocco*>(::operator new(inizioTestiCondivisi + sizeof(QString) * size_t(k)));
        new (&b->ref) QAtomicInt(1);
        b->size = quint16(n);
        b->capienza = quint16(k);
        b->conSequenza = false;
        *reinterpret_cast<const Schema**>(b + 1) = schemaPer(numero, indice, n, nullptr, 0);
    } else {
        b = nuovo(n, -1);
        std::copy_n(numero, n, numeri(b));
        b->size = quint16(n);
    }
    QString* t = testi(b);
    for (int j = 0; j < k; ++j) {
        const QChar* testo = reinterpret_cast<const QChar*>(caratteri[j]);
        if (ripetuti && lunghezza[j] <= TestiRipetuti::MaxLunghezza)
            new (t + j) QString(ripetuti->testo(cercati[j], testo, lunghezza[j]));
        else
            new (t + j) QString(testo, lunghezza[j]);
    }
    rilascia(d);
    d = b;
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
    for (const Voce campo : *this)
        hash.addData(campo.valore);
}
