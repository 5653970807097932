#pragma once

#include <QString>

// Matches a whole text against a wildcard pattern: "*" any text, "?" one
// character, "[abc]", "[a-z]" and "[!a-z]" (or "[^a-z]") one character of a
// set; a "[" without its "]" is an ordinary character. No backtracking beyond
// the last "*", so the time grows with pattern length times text length and
// never explodes, whatever the pattern. Stateless; any thread.
class GlobPattern
{
public:
    GlobPattern() = delete;

    static bool Match(const QString& pattern, const QString& text);
    // The text holds one of the characters that make it a pattern.
    static bool HasWildcard(const QString& text);
};
