#include "base/values/strucampichiavisort.h"

#include "base/values/contcampo.h"
#include "system/cdecimal.h"
#include "system/cstringtesto.h"

#include <algorithm>
#include <numeric>
#include <utility>

StruCampiChiaviSort::StruCampiChiaviSort()
{
    for (int i = 0; i < MaxChiavi; ++i) {
        nrCampo[i] = 0;
        ascendente[i] = true;
        alfanumerico[i] = true;
        tipoValore[i] = 0;
    }
}

int StruCampiChiaviSort::usedKeys() const
{
    int n = 0;
    while (n < MaxChiavi && nrCampo[n] >= 1)
        ++n;
    return n;
}

bool StruCampiChiaviSort::isNumeric(int i) const
{
    return tipoValore[i] >= 1 && tipoValore[i] <= 5;
}

namespace {

// A text that is no number reads as NaN, which compares false with every
// number: the order would not be transitive, valid amounts could come out of
// order and the sort could run past its rows. It sorts as zero, as the
// empty text does.
CDecimal sortNumber(const QString& text)
{
    const CDecimal numero(text);
    return numero == numero ? numero : CDecimal();
}

} // namespace

int StruCampiChiaviSort::compareKey(int i, const QString& textA, const QString& textB,
    const CDecimal& numberA, const CDecimal& numberB) const
{
    if (isNumeric(i))
        return numberA < numberB ? -1 : (numberB < numberA ? 1 : 0);
    if (tipoValore[i] != 0 || !alfanumerico[i])
        return textA < textB ? -1 : (textB < textA ? 1 : 0);
    return CStringTesto::compareStringAlphaNumeric(textA, textB, true);
}

bool StruCampiChiaviSort::IsLess(const ContCampo& a, const ContCampo& b) const
{
    const int n = usedKeys();
    for (int i = 0; i < n; ++i) {
        const QString textA = a.CampoDatiGetString(nrCampo[i]);
        const QString textB = b.CampoDatiGetString(nrCampo[i]);
        const bool numeri = isNumeric(i);
        const int c = compareKey(i, textA, textB, numeri ? sortNumber(textA) : CDecimal(),
            numeri ? sortNumber(textB) : CDecimal());
        if (c != 0)
            return ascendente[i] ? c < 0 : c > 0;
    }
    return a.nrSequenza() < b.nrSequenza();
}

namespace {

// A plain integer of up to 18 digits, or the empty text (zero), as a number;
// false for anything else.
bool plainInteger(const QString& text, qint64& value)
{
    value = 0;
    const int n = text.size();
    const int start = n > 0 && text.at(0) == QLatin1Char('-') ? 1 : 0;
    if (n - start > 18 || (start == 1 && n == 1))
        return false;
    for (int i = start; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (start == 1)
        value = -value;
    return true;
}

} // namespace

std::vector<int> StruCampiChiaviSort::Ordine(const std::vector<const ContCampo*>& mappe) const
{
    Raccolta raccolta(*this, mappe.size());
    for (const ContCampo* mappa : mappe)
        raccolta.Aggiungi(*mappa);
    return raccolta.Ordine();
}

// Dates and whole numbers, by far the most common numeric keys, compare as
// integers: a decimal comparison costs much more. In natural order texts of
// digits alone compare by value, and the empty text before all: as integers,
// with -1 for empty.
StruCampiChiaviSort::Raccolta::Raccolta(const StruCampiChiaviSort& criterio, size_t righe)
    : criterio(criterio)
    , n(criterio.usedKeys())
    , interiValidi(size_t(n))
    , interi(size_t(n))
{
    mappe.reserve(righe);
    for (int i = 0; i < n; ++i) {
        interiValidi[size_t(i)]
            = criterio.isNumeric(i) || (criterio.tipoValore[i] == 0 && criterio.alfanumerico[i]);
        if (interiValidi[size_t(i)])
            interi[size_t(i)].reserve(righe);
    }
}

void StruCampiChiaviSort::Raccolta::Aggiungi(const ContCampo& mappa)
{
    mappe.push_back(&mappa);
    static const QString vuoto;
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        if (!interiValidi[k])
            continue;
        const QString* letto = mappa.find(criterio.nrCampo[i]);
        const QString& testo = letto ? *letto : vuoto;
        qint64 valore = 0;
        const bool naturale = !criterio.isNumeric(i);
        if ((naturale && testo.startsWith(QLatin1Char('-'))) || !plainInteger(testo, valore)) {
            interiValidi[k] = false;
            std::vector<qint64>().swap(interi[k]);
            continue;
        }
        interi[k].push_back(naturale && testo.isEmpty() ? -1 : valore);
    }
}

std::vector<int> StruCampiChiaviSort::Raccolta::Ordine()
{
    const size_t righe = mappe.size();
    std::vector<std::vector<QString>> testi(static_cast<size_t>(n));
    std::vector<std::vector<CDecimal>> numeri(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        if (interiValidi[k] && righe > 0)
            continue;
        interi[k].clear();
        if (!criterio.isNumeric(i)) {
            testi[k].reserve(righe);
            for (const ContCampo* mappa : mappe)
                testi[k].push_back(mappa->CampoDatiGetString(criterio.nrCampo[i]));
            continue;
        }
        numeri[k].reserve(righe);
        for (const ContCampo* mappa : mappe)
            numeri[k].push_back(sortNumber(mappa->CampoDatiGetString(criterio.nrCampo[i])));
    }
    const bool* ascendente = criterio.ascendente;
    std::vector<int> ordine(righe);
    // A single key of whole numbers, as a sort by date is: pairs of value and
    // position sort in one array, without reaching into the key columns.
    if (n == 1 && !interi[0].empty()) {
        std::vector<qint64>& chiavi = interi[0];
        if (!ascendente[0]) {
            for (qint64& v : chiavi)
                v = -v;
        }
        // Keys that span no more values than a few times the rows, as the
        // dates of a year do, are counted into place: the same order, key
        // then position, in two passes instead of a sort.
        const auto [minimo, massimo] = std::minmax_element(chiavi.begin(), chiavi.end());
        const quint64 ampiezza = quint64(*massimo) - quint64(*minimo);
        if (ampiezza <= 4 * quint64(righe)) {
            const qint64 base = *minimo;
            std::vector<int> inizio(size_t(ampiezza) + 2, 0);
            for (const qint64 v : chiavi)
                ++inizio[size_t(v - base) + 1];
            for (size_t k = 1; k < inizio.size(); ++k)
                inizio[k] += inizio[k - 1];
            for (size_t r = 0; r < righe; ++r)
                ordine[size_t(inizio[size_t(chiavi[r] - base)]++)] = int(r);
            return ordine;
        }
        std::vector<std::pair<qint64, int>> coppie(righe);
        for (size_t r = 0; r < righe; ++r)
            coppie[r] = { chiavi[r], int(r) };
        std::sort(coppie.begin(), coppie.end());
        for (size_t r = 0; r < righe; ++r)
            ordine[r] = coppie[r].second;
        return ordine;
    }
    std::iota(ordine.begin(), ordine.end(), 0);
    const QString vuoto;
    const CDecimal zero;
    std::sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        for (int i = 0; i < n; ++i) {
            const size_t k = size_t(i);
            int c = 0;
            if (!interi[k].empty()) {
                const qint64 x = interi[k][size_t(a)];
                const qint64 y = interi[k][size_t(b)];
                c = x < y ? -1 : (y < x ? 1 : 0);
            } else if (!numeri[k].empty()) {
                c = criterio.compareKey(
                    i, vuoto, vuoto, numeri[k][size_t(a)], numeri[k][size_t(b)]);
            } else {
                c = criterio.compareKey(i, testi[k][size_t(a)], testi[k][size_t(b)], zero, zero);
            }
            if (c != 0)
                return ascendente[i] ? c < 0 : c > 0;
        }
        return a < b;
    });
    return ordine;
}
