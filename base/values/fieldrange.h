#pragma once

#include "base/values/contcampo.h"

#include <QString>

#include <array>
#include <cstddef>

// The fields of a map numbered `Primo` to `Ultimo`, found in one walk over
// its sorted fields rather than by a search each: for fills that read many
// fields lying side by side. Valid until the map is next written; every
// number asked for lies in the range.
template <int Primo, int Ultimo> class FieldRange
{
public:
    explicit FieldRange(const ContCampo& campi) { campi.findRange(Primo, Ultimo, testi.data()); }
    // Null for an absent field.
    const QString* find(int ncd) const { return testi[size_t(ncd - Primo)]; }
    // The empty text for an absent field.
    const QString& operator()(int ncd) const
    {
        const QString* testo = find(ncd);
        return testo ? *testo : vuoto;
    }

private:
    static_assert(Primo <= Ultimo, "a range of field numbers");
    std::array<const QString*, size_t(Ultimo - Primo + 1)> testi;
    // Its own: a shared one would be looked for at every read.
    const QString vuoto;
};
