// An image handed out by a drawing device, one object per path. The device
// owns it; callers keep plain pointers for as long as the device lives.
#pragma once

class QSizeF;
class QString;

namespace Report {

class IBaseImage
{
public:
    virtual ~IBaseImage();

    // The image source could be opened.
    virtual bool Exist() const = 0;
    virtual void* GetHandle() const = 0;
    virtual QString GetPath() const = 0;
    // The natural size, pixels taken as points; 18 x 20 without image data.
    virtual QSizeF GetSize() const = 0;
    // Decoded data of non-zero width and height is present.
    virtual bool Valid() const = 0;
};

} // namespace Report
