#include "system/textutils.h"

QString TextUtils::StrippedTextMenu(QString text)
{
    text.remove(QStringLiteral("..."));
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // "&x" keeps the accelerator letter, "&&" one ampersand; a final "&" goes.
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size())
                result += text.at(++i);
            continue;
        }
        result += text.at(i);
    }
    return result.trimmed();
}
