#include "base/tables/strucampichiavisort.h"

#include "base/tables/contcampo.h"
#include "system/cdecimal.h"
#include "system/cstringtesto.h"

StruCampiChiaviSort::StruCampiChiaviSort()
{
    for (int i = 0; i < MaxChiavi; ++i) {
        nrCampo[i] = 0;
        ascendente[i] = true;
        alfanumerico[i] = true;
        tipoValore[i] = 0;
    }
}

bool StruCampiChiaviSort::IsLess(const ContCampo& a, const ContCampo& b) const
{
    for (int i = 0; i < MaxChiavi && nrCampo[i] >= 1; ++i) {
        QString textA;
        QString textB;
        a.CampoDatiGet(nrCampo[i], textA);
        b.CampoDatiGet(nrCampo[i], textB);
        int c = 0;
        if (tipoValore[i] >= 1 && tipoValore[i] <= 5) {
            const CDecimal numberA(textA);
            const CDecimal numberB(textB);
            c = numberA < numberB ? -1 : (numberB < numberA ? 1 : 0);
        } else if (tipoValore[i] != 0 || !alfanumerico[i]) {
            c = textA < textB ? -1 : (textB < textA ? 1 : 0);
        } else {
            c = CStringTesto::compareStringAlphaNumeric(textA, textB, true);
        }
        if (c != 0)
            return ascendente[i] ? c < 0 : c > 0;
    }
    return a.nrSequenza < b.nrSequenza;
}
