// Bytes read as an ISO 20022 camt message, without a book: never a crash
// or hang, no rows from a text that is refused, and no more rows than the
// text could hold.
#include "fuzz/fuzzsupport.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    CD_ImportaMovimenti import(nullptr, QStringLiteral("statement"), false);
    const bool read = import.Iso20022_LeggiDati(bytes, true);
    if (!read && import.rows.count() != 0)
        FuzzSupport::fail("camt", QStringLiteral("rows from a refused message"));
    if (import.rows.count() > bytes.count("Ntry") + bytes.count("TxDtls"))
        FuzzSupport::fail("camt", QStringLiteral("more rows than entries"));
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList();
    return 0;
}
