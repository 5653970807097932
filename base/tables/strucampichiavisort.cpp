/*
 * Orders field maps by a list of keys, either pair by pair or as a whole list of positions. IsLess
 * reads and converts the two values of a key at each call, while Ordine collects the key values
 * first and then sorts row indices against them. Both compare through compareKey and fall back on
 * nrSequenza, so a change to direction or tie-break belongs in both.
 */
#include "base/tables/strucampichiavisort.h"

#include "base/tables/contcampo.h"
#include "system/cdecimal.h"
#include "system/cstringtesto.h"

#include <algorithm>
#include <numeric>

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
    // Stops at the first gap: field numbers 3, 0, 7 give one key, and the 7 is ignored.
    while (n < MaxChiavi && nrCampo[n] >= 1)
        ++n;
    return n;
}

bool StruCampiChiaviSort::isNumeric(int i) const
{
    return tipoValore[i] >= 1 && tipoValore[i] <= 5;
}

int StruCampiChiaviSort::compareKey(int i, const QString& textA, const QString& textB,
    const CDecimal& numberA, const CDecimal& numberB) const
{
    // Numeric keys ignore the texts and the others ignore the numbers, so a caller may pass
    // fillers for the unused pair.
    if (isNumeric(i))
        return numberA < numberB ? -1 : (numberB < numberA ? 1 : 0);
    // Plain order puts "file10" before "file9" because '1' sorts below '9'; the natural order
    // below compares 10 with 9 and puts "file9" first.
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
        const int c = compareKey(i, textA, textB, numeri ? CDecimal(textA) : CDecimal(),
            numeri ? CDecimal(textB) : CDecimal());
        // A descending key reverses its own result but not the nrSequenza tie-break.
        if (c != 0)
            return ascendente[i] ? c < 0 : c > 0;
    }
    return a.nrSequenza < b.nrSequenza;
}

std::vector<int> StruCampiChiaviSort::Ordine(const std::vector<const ContCampo*>& mappe) const
{
    const int n = usedKeys();
    const size_t righe = mappe.size();
    std::vector<std::vector<QString>> testi(static_cast<size_t>(n));
    std::vector<std::vector<CDecimal>> numeri(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (isNumeric(i)) {
            numeri[size_t(i)].reserve(righe);
            for (const ContCampo* mappa : mappe)
                numeri[size_t(i)].emplace_back(mappa->CampoDatiGetString(nrCampo[i]));
        } else {
            testi[size_t(i)].reserve(righe);
            for (const ContCampo* mappa : mappe)
                testi[size_t(i)].push_back(mappa->CampoDatiGetString(nrCampo[i]));
        }
    }
    // Entry k of the result is the index in mappe of the row for place k: values 30, 10, 20
    // ascending give 1, 2, 0.
    std::vector<int> ordine(righe);
    std::iota(ordine.begin(), ordine.end(), 0);
    const QString vuoto;
    const CDecimal zero;
    std::sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        for (int i = 0; i < n; ++i) {
            const auto& t = testi[size_t(i)];
            const auto& v = numeri[size_t(i)];
            // An empty number column marks a text key; this holds because the comparator runs only
            // when there are rows.
            const int c = v.empty()
                ? compareKey(i, t[size_t(a)], t[size_t(b)], zero, zero)
                : compareKey(i, vuoto, vuoto, v[size_t(a)], v[size_t(b)]);
            if (c != 0)
                return ascendente[i] ? c < 0 : c > 0;
        }
        // std::sort is not stable, so without this rows with equal keys could change places.
        return mappe[size_t(a)]->nrSequenza < mappe[size_t(b)]->nrSequenza;
    });
    return ordine;
}
