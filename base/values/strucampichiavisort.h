#pragma once

#include <QtGlobal>

#include <vector>

class CDecimal;
class ContCampo;
class QString;

// A sort criterion of up to ten keys over field maps. Keys are used in order
// up to the first field number below 1; among maps whose keys are all equal
// the lower sequence number sorts first, so that the order is total and an
// unstable sort keeps the order the numbers give.
class StruCampiChiaviSort
{
public:
    static constexpr int MaxChiavi = 10;

    StruCampiChiaviSort();
    virtual ~StruCampiChiaviSort() = default;
    StruCampiChiaviSort(const StruCampiChiaviSort&) = default;
    StruCampiChiaviSort& operator=(const StruCampiChiaviSort&) = default;

    // True when a sorts before b.
    bool IsLess(const ContCampo& a, const ContCampo& b) const;
    // The positions of the maps in the order IsLess gives once each map's
    // sequence number is its position, as the sorts of rows and of lists
    // number them first: equal keys keep the order of the list given. Each
    // key is read and converted once per map rather than once per comparison.
    std::vector<int> Ordine(const std::vector<const ContCampo*>& mappe) const;

    // The keys of Ordine gathered one map at a time, for a caller that reads
    // each row anyway: its keys are taken while the row is at hand. The maps
    // must stay unchanged until Ordine is called; a key that does not turn
    // out whole numbers is read again from them there.
    class Raccolta
    {
    public:
        Raccolta(const StruCampiChiaviSort& criterio, size_t righe);
        void Aggiungi(const ContCampo& mappa);
        std::vector<int> Ordine();

    private:
        const StruCampiChiaviSort& criterio;
        int n;
        std::vector<const ContCampo*> mappe;
        // Per key: whole numbers while every map so far gave one.
        std::vector<bool> interiValidi;
        std::vector<std::vector<qint64>> interi;
    };

    int nrCampo[MaxChiavi];
    bool ascendente[MaxChiavi];
    // Natural order (digit runs by value) for Text keys.
    bool alfanumerico[MaxChiavi];
    // Value types 1 to 5 compare as numbers, 0 as text, others as plain text.
    int tipoValore[MaxChiavi];
    bool usaIntervallo = false;
    int primaRiga = -1;
    int ultimaRiga = -1;

private:
    int usedKeys() const;
    bool isNumeric(int i) const;
    // -1, 0 or 1 for key i in ascending order; the numbers count for the
    // numeric value types, the texts for the others.
    int compareKey(int i, const QString& textA, const QString& textB, const CDecimal& numberA,
        const CDecimal& numberB) const;
};
