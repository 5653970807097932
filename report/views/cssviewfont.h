// The font a view's computed style asks for, taken from the drawing device:
// the first family of "font-family" that the device does not replace by
// another, else the device's answer for the last family, else its default
// face. Refers to the device's font without owning it; answers as an empty,
// invalid font when the device gave none.
#pragma once

#include "report/devices/ibasefont.h"

namespace Report {

class IBaseDevice;
class IView;

class CssViewFont : public IBaseFont
{
public:
    CssViewFont() = default;
    CssViewFont(IBaseDevice& device, const IView* view);

    QString GetFamilyName() const override;
    void* GetHandle() const override;
    double GetSize() const override;
    bool IsBold() const override;
    bool IsItalic() const override;
    bool Valid() const override;

    // The device's font, or null.
    IBaseFont* GetFont() const { return font; }

private:
    IBaseFont* font = nullptr;
};

} // namespace Report
