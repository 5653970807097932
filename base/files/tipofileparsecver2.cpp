/*
 * Reads a headerless stream of records one by one, each call leaving the next ordinary record in
 * the current fields. Complement switches are handled inside the read and change a mode that
 * outlasts the call, so records must be read in order from the start.
 */
#include "base/files/tipofileparsecver2.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDevice>
#include <QtEndian>

namespace {

constexpr int kComplementOn = 900;
constexpr int kComplementOff = 901;

} // namespace

TipoFileParsecVer2::TipoFileParsecVer2(const QString& fileName)
    : TipoFile(fileName)
{
}

TipoFileParsecVer2::~TipoFileParsecVer2() = default;

bool TipoFileParsecVer2::Open(OpenMode mode)
{
    nesting = 0;
    return TipoFile::Open(mode);
}

void TipoFileParsecVer2::NotifyError()
{
    TipoFile::NotifyError();
    currentPayload.clear();
    currentId = 0;
    currentLevel = 0;
    currentLength = 0;
}

bool TipoFileParsecVer2::ReadNextStru()
{
    // The switches are read in a loop, not by recursion: a file made of
    // nothing but switches must not exhaust the stack.
    for (;;) {
        currentPayload.clear();
        // Taken before the head is read, so that the error text names where the record begins.
        const qint64 offset = GetFileOffset();
        uchar head[6];
        if (!ReadBytes(head, sizeof head)) {
            NotifyError();
            return false;
        }
        currentId = qFromLittleEndian<qint16>(head);
        currentLevel = qFromLittleEndian<qint16>(head + 2);
        currentLength = qFromLittleEndian<qint16>(head + 4);
        if (currentLength > 0) {
            const qint64 size = GetReadSize();
            QByteArray bytes;
            // With 4 bytes left after the head, a length of 4 is read and a length of 5 is
            // refused.
            if (size - GetFileOffset() < currentLength || !ReadByteArray(bytes, currentLength)) {
                NotifyError();
                // Set after NotifyError, so that this text is the last error recorded.
                SetError(QFileDevice::ReadError,
                    QCoreApplication::translate("TipoFileParsec",
                        "Damaged record at offset %1: its length runs past the end of the file")
                        .arg(offset));
                return false;
            }
            if (complementMode) {
                for (char& c : bytes)
                    c = char(~uchar(c));
            }
            currentPayload.ConvFromContCampoVer300(bytes);
        }
        if (currentId != kComplementOn && currentId != kComplementOff)
            return true;
        // The mode changes only after the switch's own payload was decoded in the previous mode;
        // the next turn clears that payload.
        complementMode = currentId == kComplementOn;
    }
}
