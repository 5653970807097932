#pragma once

#include <QString>

// A program version of four numbers read from a dotted text ("8.0.7"), compared
// part by part and written back as text. A major number of 0 means no version.
class CProgrVersionNum
{
public:
    explicit CProgrVersionNum(const QString& text);

    // Parts that are missing or no number read as 0; parts after the fourth
    // are ignored.
    void CreateFromString(const QString& text);
    void ResetValues();
    bool IsValid() const;

    // major * 10000 + sub * 100 + minor, held to the int range.
    int GetVersionInt() const;
    // Empty without a version; the build number only when above 0.
    QString GetVersionString() const;

    // 1, 0 or -1 as this version is greater, equal or smaller.
    int Compare(const CProgrVersionNum& other) const;

    bool operator>(const CProgrVersionNum& other) const { return Compare(other) > 0; }
    bool operator<(const CProgrVersionNum& other) const { return Compare(other) < 0; }
    bool operator>=(const CProgrVersionNum& other) const { return Compare(other) >= 0; }
    bool operator==(const CProgrVersionNum& other) const { return Compare(other) == 0; }
    bool operator!=(const CProgrVersionNum& other) const { return Compare(other) != 0; }

    int major = 0;
    int sub = 0;
    int minor = 0;
    int build = 0;
};
