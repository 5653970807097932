#pragma once

#include <QString>

class TextDef;

// One row of the information about a cell: a message, or a key with its
// description and amounts (internal number texts).
class InfoMessage
{
public:
    enum Level : qint32 {
        Info = 0,
        Warning = 1,
        Error = 2,
    };

    InfoMessage(Level level, const QString& descr, const QString& amount1);
    InfoMessage(Level level, const TextDef& text, const QString& amount1);
    InfoMessage(Level level, const QString& value, const QString& descr, const QString& amount1,
        const QString& amount2, const QString& currency, const QString& amount3,
        const QString& amount4);
    InfoMessage(Level level, const QString& value, const TextDef& text, const QString& amount1,
        const QString& amount2, const QString& currency, const QString& amount3,
        const QString& amount4);

    Level level;
    QString value;
    QString descr;
    QString helpId;
    QString amount1;
    QString amount2;
    QString currency;
    QString amount3;
    QString amount4;
};
