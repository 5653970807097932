// A value that may be left unset: defined with a value, or undefined, in
// which case the value reads as false, 0 or empty and the caller asks the
// next source along its chain (report options, option letters).
#pragma once

#include <QString>

template <typename T> class TriState
{
public:
    TriState() = default;
    explicit TriState(T valore)
        : indefinito(false)
        , valore(valore)
    {
    }
    virtual ~TriState() = default;

    bool IsDefined() const { return !indefinito; }
    T Value() const { return valore; }

    // Equal in mark and value.
    bool operator==(const TriState& other) const
    {
        return indefinito == other.indefinito && valore == other.valore;
    }
    bool operator!=(const TriState& other) const { return !(*this == other); }

private:
    bool indefinito = true;
    T valore = T();
};

class TriStateBool : public TriState<bool>
{
public:
    using TriState<bool>::TriState;
};

class TriStateInt : public TriState<int>
{
public:
    using TriState<int>::TriState;
};

class TriStateQString : public TriState<QString>
{
public:
    using TriState<QString>::TriState;
};
