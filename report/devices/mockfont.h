// The font of the recording device: no handle, always valid.
#pragma once

#include "report/devices/devicefont.h"

namespace Report {

class MockFont : public DeviceFont
{
public:
    using DeviceFont::DeviceFont;

    void* GetHandle() const override { return nullptr; }
    bool Valid() const override { return true; }

    // Exact size, weights and family (case-sensitive).
    bool Compare(const QString& family, double size, bool bold, bool italic) const;
};

} // namespace Report
