// A font of the Qt painter device: a QFont of the family, the size cut to
// whole points, and the weights asked for.
#pragma once

#include "report/devices/devicefont.h"

#include <memory>

class QFont;

namespace Report {

class QtFont : public DeviceFont
{
public:
    QtFont(const QString& family, double size, bool bold, bool italic);
    ~QtFont() override;

    // The QFont.
    void* GetHandle() const override;
    bool Valid() const override { return font != nullptr; }

private:
    std::unique_ptr<QFont> font;
};

} // namespace Report
