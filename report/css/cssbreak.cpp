/*
 * Maps a page break word to a small code, which the Auto, Always and Avoid queries read together
 * with the valid flag.
 */
#include "report/css/cssbreak.h"

#include <QDebug>

namespace Report {

const QString& CssBreak::STR_ALWAYS()
{
    static const QString text = QStringLiteral("always");
    return text;
}

const QString& CssBreak::STR_AVOID()
{
    static const QString text = QStringLiteral("avoid");
    return text;
}

CssBreak::CssBreak(const QString* text)
{
    Parse(text);
}

CssBreak& CssBreak::Parse(const QString* text)
{
    // Without this reset, "inherit" or an unknown word would keep the code of an earlier parse;
    // with it both stay at 0 and answer as Auto.
    Reset();
    if (!text)
        return *this;
    valid = true;
    if (*text == STR_INHERIT()) {
        inherited = true;
    } else if (*text == STR_AUTO()) {
        value = 0;
    } else if (*text == STR_ALWAYS()) {
        value = 1;
    } else if (*text == STR_AVOID()) {
        value = 2;
    } else {
        qWarning().noquote() << "Report style: unknow page break value:" << *text;
    }
    return *this;
}

void CssBreak::Reset()
{
    CssBaseValue::Reset();
    value = 0;
}

} // namespace Report
