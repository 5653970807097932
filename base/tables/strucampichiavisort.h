#pragma once

class ContCampo;

// A sort criterion of up to ten keys over field maps. Keys are used in order
// up to the first field number below 1; when all keys are equal the sequence
// numbers of the maps decide, so equal keys keep their previous order.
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

    int nrCampo[MaxChiavi];
    bool ascendente[MaxChiavi];
    // Natural order (digit runs by value) for Text keys.
    bool alfanumerico[MaxChiavi];
    // Value types 1 to 5 compare as numbers, 0 as text, others as plain text.
    int tipoValore[MaxChiavi];
    bool usaIntervallo = false;
    int primaRiga = -1;
    int ultimaRiga = -1;
};
