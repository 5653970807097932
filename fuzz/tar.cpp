// The tar archive reader: entry list and every entry's content.
#include "fuzz/fuzzsupport.h"

#include "qtrelated/qttararchive.h"

// Stores the input as a scratch archive and reads each listed entry back by name into a fresh
// buffer; input that does not open as an archive ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString path = FuzzSupport::scratchPath(QStringLiteral("archive.tar"));
    if (!FuzzSupport::writeFile(path, data, size))
        return 0;
    QtTarArchive archive(path);
    if (!archive.Open())
        return 0;
    for (const QString& name : archive.GetEntryList()) {
        QByteArray content;
        archive.ReadEntry(name, content);
    }
    archive.Close();
    return 0;
}
