#pragma once

#include <QByteArray>
#include <QtGlobal>

// SHA-256 on the processor's SHA instructions, for the digests the program
// takes of every row it copies (journals hash each source row). Gives the
// bytes QCryptographicHash gives; callers use it only where Available() says
// the processor has the instructions and fall back to QCryptographicHash.
// A plain value for one computation, used by one thread at a time.
class Sha256
{
public:
    static bool Available();

    Sha256();
    void addData(const char* data, int length);
    // The digest of everything added so far; more may be added afterwards.
    QByteArray result() const;

private:
    void compress(const unsigned char* blocks, int count);
    QByteArray finish();

    quint32 state[8];
    unsigned char buffer[64];
    int buffered = 0;
    quint64 total = 0;
};
