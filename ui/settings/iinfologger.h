#pragma once

#include <QString>

// Where the system information report is written: a section opens a nested
// logger for its entries, owned by the logger that made it. The typed
// entries turn their values into text and go through the text one.
class IInfoLogger
{
public:
    virtual ~IInfoLogger() = default;

    virtual IInfoLogger* addSection(const QString& name) = 0;
    virtual void addInfo(const QString& label, const QString& value) = 0;

    // UTF-8; a null pointer gives an empty value.
    virtual void addInfo(const QString& label, char* value)
    {
        addInfo(label, QString::fromUtf8(value));
    }
    virtual void addInfo(const QString& label, const char* value)
    {
        addInfo(label, QString::fromUtf8(value));
    }
    virtual void addInfo(const QString& label, bool value)
    {
        addInfo(label, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    virtual void addInfo(const QString& label, int value)
    {
        addInfo(label, QString::number(value));
    }
    virtual void addInfo(const QString& label, double value)
    {
        addInfo(label, QString::number(value, 'g', 6));
    }
};
