// The interface of every typed style value: a small object built from one
// attribute text, asked questions and thrown away. Values live as members or
// on the stack and are never deleted through this interface.
#pragma once

class QString;

namespace Report {

class ICssValue
{
public:
    // The text was understood, or was "inherit".
    virtual bool Valid() const = 0;
    virtual bool Inherited() const = 0;
    // A null text means that the attribute is absent.
    virtual ICssValue& Parse(const QString* text) = 0;
    virtual void Reset() = 0;

protected:
    ICssValue() = default;
    ICssValue(const ICssValue&) = default;
    ICssValue& operator=(const ICssValue&) = default;
    ~ICssValue() = default;
};

} // namespace Report
