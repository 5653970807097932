/*
 * Decides whether a wildcard pattern covers a whole text, comparing UTF-16 code units with case.
 * Match handles each "*" itself, while matchElement judges one other element against one character
 * and reports where the next element starts. On a mismatch Match returns to the last "*" and lets
 * it cover one character more.
 */
#include "system/globpattern.h"

namespace {

// Whether the pattern element at `pos` (not a "*") accepts `c`; `next` is
// the position after the element.
bool matchElement(const QString& pattern, int pos, QChar c, int& next)
{
    const QChar p = pattern.at(pos);
    next = pos + 1;
    if (p == QLatin1Char('?'))
        return true;
    if (p != QLatin1Char('['))
        return p == c;
    int i = pos + 1;
    const int n = pattern.size();
    bool negated = false;
    if (i < n && (pattern.at(i) == QLatin1Char('!') || pattern.at(i) == QLatin1Char('^'))) {
        negated = true;
        ++i;
    }
    // A "]" right after the opening stands for itself.
    int close = i < n && pattern.at(i) == QLatin1Char(']') ? i + 1 : i;
    while (close < n && pattern.at(close) != QLatin1Char(']'))
        ++close;
    // Here next still points just past the "[", so what follows is matched as elements of its own.
    if (close >= n)
        return p == c;
    bool inSet = false;
    while (i < close) {
        const QChar from = pattern.at(i);
        // A "-" makes a range only with a character on both sides inside the set; in "[a-]" it
        // stands for itself.
        if (i + 2 < close && pattern.at(i + 1) == QLatin1Char('-')) {
            inSet = inSet || (from <= c && c <= pattern.at(i + 2));
            i += 3;
        } else {
            inSet = inSet || from == c;
            ++i;
        }
    }
    next = close + 1;
    return inSet != negated;
}

} // namespace

bool GlobPattern::Match(const QString& pattern, const QString& text)
{
    const int m = pattern.size();
    const int n = text.size();
    int p = 0;
    int t = 0;
    // Where to resume after the last "*": pattern after it, text it covers.
    int starPattern = -1;
    int starText = 0;
    while (t < n) {
        if (p < m && pattern.at(p) == QLatin1Char('*')) {
            starPattern = ++p;
            starText = t;
            continue;
        }
        int next = 0;
        if (p < m && matchElement(pattern, p, text.at(t), next)) {
            p = next;
            ++t;
            continue;
        }
        if (starPattern < 0)
            return false;
        // With "*ab" on "aab" the "b" fails at the second "a"; the star then takes the first "a"
        // and "ab" matches the rest.
        p = starPattern;
        t = ++starText;
    }
    // The text is used up, and the stars left over may cover nothing.
    while (p < m && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == m;
}

bool GlobPattern::HasWildcard(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            return true;
    return false;
}
