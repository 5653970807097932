#pragma once

// How a lower folder of base reaches an object of a higher one without
// including it: the lower folder holds a pointer of the higher class, declared
// only, and asks this link for its side (an interface of its own, or another
// pointer). The higher folder sets the link once, when the library loads, from
// the source of the class it owns; a null object gives null.
template <class Concrete, class Side> class UpwardLink
{
public:
    using Resolver = Side* (*)(Concrete*);

    static Side* Of(Concrete* object) { return object ? resolver(object) : nullptr; }
    // Returns true so that the setting can initialise a constant at load.
    static bool Set(Resolver value)
    {
        resolver = value;
        return true;
    }

private:
    static inline Resolver resolver = nullptr;
};
