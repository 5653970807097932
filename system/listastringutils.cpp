/*
 * Splits text into lines in one pass, and reads list elements so that a bad index gives an empty
 * text.
 */
#include "system/listastringutils.h"

namespace {
bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}
} // namespace

QStringList ListaStringUtils::fromString(const QString& text, int maxLines)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            line += c;
            continue;
        }
        // CR LF and LF CR are one break.
        if (i + 1 < text.size() && isBreak(text.at(i + 1)) && text.at(i + 1) != c)
            ++i;
        // Two equal breaks are not paired, so an empty line is kept: "a\n\nb\n" gives "a", "" and
        // "b".
        lines.append(line);
        line.clear();
        if (maxLines > 0 && lines.size() >= maxLines)
            break;
    }
    return lines;
}

QString ListaStringUtils::getSafely(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}
