/*
 * Builds the rows that InfoMessages collects, either from finished strings or from a TextDef,
 * which is translated once, at construction, and also supplies the help topic; rows built from
 * plain strings keep an empty helpId.
 */
#include "base/services/infomessage.h"

#include "system/textdef.h"

InfoMessage::InfoMessage(Level level, const QString& descr, const QString& amount1)
    : level(level)
    , descr(descr)
    , amount1(amount1)
{
}

InfoMessage::InfoMessage(Level level, const TextDef& text, const QString& amount1)
    : level(level)
    , descr(text.translate(nullptr))
    , helpId(text.helpId())
    , amount1(amount1)
{
}

InfoMessage::InfoMessage(Level level, const QString& value, const QString& descr,
    const QString& amount1, const QString& amount2, const QString& currency, const QString& amount3,
    const QString& amount4)
    : level(level)
    , value(value)
    , descr(descr)
    , amount1(amount1)
    , amount2(amount2)
    , currency(currency)
    , amount3(amount3)
    , amount4(amount4)
{
}

InfoMessage::InfoMessage(Level level, const QString& value, const TextDef& text,
    const QString& amount1, const QString& amount2, const QString& currency, const QString& amount3,
    const QString& amount4)
    : InfoMessage(
        level, value, text.translate(nullptr), amount1, amount2, currency, amount3, amount4)
{
    // A constructor that delegates cannot also initialize members in its list, so the help topic
    // is set once the target has run.
    helpId = text.helpId();
}
