#pragma once

#include "base/values/contcampo.h"

#include <QString>

#include <array>
#include <cstddef>

// The fields of a map numbered as listed in `Ncds` (ascending), found in one
// walk over its sorted fields rather than by a search each: for fills that
// read fields scattered over a map, each of which a search would walk again.
// Valid until the map is next written; a number not in the list does not
// compile.
template <int... Ncds> class FieldList
{
public:
    explicit FieldList(const ContCampo& campi)
    {
        testi.fill(nullptr);
        for (const ContCampo::Voce campo : campi) {
            if (campo.ncd > ultimo)
                break;
            const unsigned da = unsigned(campo.ncd - primo);
            if (da < posti.size() && posti[da] != nessuno)
                testi[posti[da]] = &campo.valore;
        }
    }
    // Null for an absent field.
    template <int Ncd> const QString* find() const { return testi[indice<Ncd>()]; }
    // The empty text for an absent field.
    template <int Ncd> const QString& text() const
    {
        const QString* testo = find<Ncd>();
        return testo ? *testo : vuoto;
    }
    // Whether a field of the list numbered from `Da` to `A` is present, even
    // empty.
    template <int Da, int A> bool anyFound() const
    {
        constexpr size_t da = primoDa(Da);
        constexpr size_t oltre = primoDa(A + 1);
        for (size_t i = da; i < oltre; ++i)
            if (testi[i])
                return true;
        return false;
    }

private:
    static constexpr std::array<int, sizeof...(Ncds)> numeri { { Ncds... } };
    static constexpr bool crescenti()
    {
        for (size_t i = 1; i < numeri.size(); ++i)
            if (numeri[i - 1] >= numeri[i])
                return false;
        return true;
    }
    static_assert(crescenti(), "field numbers in ascending order");
    static_assert(numeri.size() < 255, "a place for each field in a byte");
    static constexpr int primo = numeri.front();
    static constexpr int ultimo = numeri.back();
    static constexpr unsigned char nessuno = 255;
    // Each number from the first to the last as its place in the list, or
    // nessuno: one look per field of the map walked.
    static constexpr std::array<unsigned char, size_t(ultimo - primo + 1)> posti = [] {
        std::array<unsigned char, size_t(ultimo - primo + 1)> p {};
        for (unsigned char& x : p)
            x = nessuno;
        for (size_t i = 0; i < numeri.size(); ++i)
            p[size_t(numeri[i] - primo)] = static_cast<unsigned char>(i);
        return p;
    }();
    // The place of the first number of the list not below `ncd`.
    static constexpr size_t primoDa(int ncd)
    {
        size_t i = 0;
        while (i < numeri.size() && numeri[i] < ncd)
            ++i;
        return i;
    }
    template <int Ncd> static constexpr size_t indice()
    {
        static_assert(Ncd >= primo && Ncd <= ultimo && posti[size_t(Ncd - primo)] != nessuno,
            "a field of the list");
        return posti[size_t(Ncd - primo)];
    }

    std::array<const QString*, sizeof...(Ncds)> testi;
    // Its own: a shared one would be looked for at every read.
    const QString vuoto;
};
