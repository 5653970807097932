// A font handed out by a drawing device. The device owns it; callers keep
// plain pointers for as long as the device lives.
#pragma once

class QString;

namespace Report {

class IBaseFont
{
public:
    virtual ~IBaseFont();

    virtual QString GetFamilyName() const = 0;
    // The device's own font object; null on devices without one.
    virtual void* GetHandle() const = 0;
    // Points.
    virtual double GetSize() const = 0;
    // What was asked for, not what the face really is.
    virtual bool IsBold() const = 0;
    virtual bool IsItalic() const = 0;
    virtual bool Valid() const = 0;
};

} // namespace Report
