#pragma once

#include "ui/settings/iinfologger.h"

#include <QObject>

class QTextStream;

// Writes the report as indented text lines: a section's name, its entries
// as "label:<tab>value", each level INDENT spaces further in.
class InfoLoggerString : public QObject, public IInfoLogger
{
    Q_OBJECT

public:
    static const int INDENT;

    // The stream is not owned and must outlive the logger.
    InfoLoggerString(QTextStream& stream, QObject* parent);

    using IInfoLogger::addInfo;
    IInfoLogger* addSection(const QString& name) override;
    void addInfo(const QString& label, const QString& value) override;

private:
    InfoLoggerString(QTextStream& stream, int level, QObject* parent);

    QTextStream* stream;
    int level;
};
