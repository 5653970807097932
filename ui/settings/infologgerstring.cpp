/*
 * Writes each line straight to one stream shared by the nested loggers, so a section's entries
 * must be added before the next section is opened.
 */
#include "ui/settings/infologgerstring.h"

#include <QTextStream>

const int InfoLoggerString::INDENT = 3;

InfoLoggerString::InfoLoggerString(QTextStream& stream, QObject* parent)
    : InfoLoggerString(stream, 0, parent)
{
}

InfoLoggerString::InfoLoggerString(QTextStream& stream, int level, QObject* parent)
    : QObject(parent)
    , stream(&stream)
    , level(level)
{
}

IInfoLogger* InfoLoggerString::addSection(const QString& name)
{
    *stream << QString(INDENT * level, QLatin1Char(' ')) << name << Qt::endl;
    // One level deeper: at level 2 a line starts with 3 * 2 = 6 spaces.
    return new InfoLoggerString(*stream, level + 1, this);
}

void InfoLoggerString::addInfo(const QString& label, const QString& value)
{
    *stream << QString(INDENT * level, QLatin1Char(' ')) << label << QStringLiteral(":\t") << value
            << Qt::endl;
}
