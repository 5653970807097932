// Documents of the older storage versions (2, 300 and 400) opened through
// the document manager without a user: never a crash or hang, and a file
// that opens is saved in today's version and opens again. The first byte
// picks the version; for 300 and 400 a valid header is put before the
// records, so that the fuzzer reaches the readers behind the checksum.
#include "fuzz/fuzzsupport.h"

#include "base/document/kivcartella.h"
#include "base/files/strufileheader.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"

#include <QByteArray>

namespace {

KivCartella* open(const QString& path)
{
    return ToolMgr::cartMgr->LeggiDaFile(path, QString(), false, false, false, false, true);
}

QByteArray header(quint32 versione, const uint8_t* tipo)
{
    StruFileHeader h;
    h.gruppo = 100u + tipo[0] % 40u;
    h.numero = 100u + tipo[1] % 60u;
    h.versioneTipo = 100;
    h.versioneStorage = versione;
    h.checksum = quint32(h.CalcolaThisCRC());
    uchar bytes[StruFileHeader::Size] = {};
    h.ToBytes(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), StruFileHeader::Size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size < 3)
        return 0;
    QByteArray file;
    switch (data[0] % 3) {
    case 1:
        file = header(300, data + 1);
        break;
    case 2:
        file = header(400, data + 1);
        break;
    default:
        break;
    }
    file.append(reinterpret_cast<const char*>(data + 3), int(size - 3));
    const QString path = FuzzSupport::scratchPath(QStringLiteral("old.ac2"));
    const QString copy = FuzzSupport::scratchPath(QStringLiteral("converted.ac2"));
    if (!FuzzSupport::writeFile(
            path, reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())))
        return 0;
    if (KivCartella* cartella = open(path)) {
        if (!cartella->SalvaInFile(copy, false, false))
            FuzzSupport::fail(
                "oldversions", QStringLiteral("a converted document cannot be saved"));
        KivCartella* riletta = open(copy);
        if (!riletta)
            FuzzSupport::fail(
                "oldversions", QStringLiteral("a converted document does not open again"));
        ToolMgr::cartMgr->RilasciaKivCartella(riletta, false);
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, false);
    }
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList();
    return 0;
}
