// What every device font keeps: the family, size and weights it was asked
// for. The device's own font class adds the handle and validity.
#pragma once

#include "report/devices/ibasefont.h"

#include <QString>

namespace Report {

class DeviceFont : public IBaseFont
{
public:
    DeviceFont(const QString& family, double size, bool bold, bool italic);

    QString GetFamilyName() const override { return family; }
    double GetSize() const override { return size; }
    bool IsBold() const override { return bold; }
    bool IsItalic() const override { return italic; }

protected:
    QString family;
    double size;
    bool bold;
    bool italic;
};

} // namespace Report
