#pragma once

#include <QString>

// Base32 text of a byte buffer in the alphabet A-Z, 2-7. The bits are taken
// least significant first: each byte stands above the bits still waiting, and
// the lowest five waiting bits give the next character. This is not the bit
// order of RFC 4648, and no padding is written, so n bytes give ceil(8n/5)
// characters.
class Base32String
{
public:
    Base32String(const char* data, unsigned int length);

    QString ToString() const { return m_text; }

private:
    QString m_text;
};
