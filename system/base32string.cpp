/*
 * Collects bytes in a bit buffer and emits a character for each five bits, plus one for any
 * remainder; null or empty input leaves the text empty.
 */
#include "system/base32string.h"

Base32String::Base32String(const char* data, unsigned int length)
{
    if (!data || length == 0)
        return;
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    m_text.reserve(int((quint64(length) * 8 + 4) / 5));
    quint32 bits = 0;
    int waiting = 0;
    for (unsigned int i = 0; i < length; ++i) {
        // The cast keeps bytes above 0x7F from being sign-extended into the higher bits.
        bits |= quint32(static_cast<unsigned char>(data[i])) << waiting;
        waiting += 8;
        while (waiting >= 5) {
            m_text.append(QLatin1Char(alphabet[bits & 0x1F]));
            bits >>= 5;
            waiting -= 5;
        }
    }
    // The byte 0x41 gives "B" for its low five bits and "C" here for the remaining three.
    if (waiting > 0)
        m_text.append(QLatin1Char(alphabet[bits & 0x1F]));
}
