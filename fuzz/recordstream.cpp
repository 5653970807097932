// The record stream behind a file's header, in both record layouts: every
// length read from the file is checked before it is trusted.
#include "fuzz/fuzzsupport.h"

#include "base/files/tipofileparsec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0)
        return 0;
    const QString path = FuzzSupport::scratchPath(QStringLiteral("records.bin"));
    // The first byte picks the layout; the records follow it.
    if (!FuzzSupport::writeFile(path, data + 1, size - 1))
        return 0;
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::OpenRead))
        return 0;
    file.SetStorageVersion(data[0] & 1 ? 300 : 500);
    // Each record takes at least its header's bytes, so the walk ends.
    while (file.ReadNextStru()) {
        if (file.GetFileOffset() < 0)
            break;
    }
    return 0;
}
