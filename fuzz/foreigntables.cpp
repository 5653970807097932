// Bytes opened as a delimited, JSON or JCsv file that becomes a new
// document: never a crash or hang, a document only with its first table,
// no column outside the user range, and nothing left behind once released.
#include "fuzz/fuzzsupport.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/import/filetokivara.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 65536 || !ToolMgr::cartMgr)
        return 0;
    // The first byte picks the reader, the rest is the file.
    static const char* const suffixes[] = { "csv", "json", "jcsv", "txt" };
    const QString path
        = FuzzSupport::scratchPath(QStringLiteral("input.") + QLatin1String(suffixes[data[0] % 4]));
    if (!FuzzSupport::writeFile(path, data + 1, size - 1))
        return 0;
    const int before = ToolMgr::cartMgr->GetKivCartellaCount();
    FileToKivara reader;
    KivCartella* document = reader.FromOtherFormats(path);
    if (document) {
        KDTabDati* table = document->GetTabDati(20000);
        if (!table && document->GetTabDati(103) == nullptr)
            FuzzSupport::fail("foreigntables", QStringLiteral("a document without its table"));
        for (KDTabDati* t : document->GetTabDatiList(false, true)) {
            if (t->GetId() < 20000 || t->GetId() > 21998)
                continue;
            const ColonnaList columns = t->GetVisteList().GetListaCampi();
            for (int i = 0; i < columns.length(); ++i) {
                const int ncd = columns.GetColonnaAtPosition(i).GetNrCampoDati();
                if (ncd < 4096 || ncd > 8191)
                    FuzzSupport::fail("foreigntables", QStringLiteral("column number %1").arg(ncd));
            }
        }
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    }
    if (ToolMgr::cartMgr->GetKivCartellaCount() != before)
        FuzzSupport::fail("foreigntables", QStringLiteral("a document left behind"));
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList();
    return 0;
}
