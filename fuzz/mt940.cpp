// Bytes read as an MT940 bank statement, without a book: never a crash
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
    const QString text = QString::fromLatin1(bytes);
    const bool read = import.MT940_LeggiDati(text, true);
    if (!read && import.rows.count() != 0)
        FuzzSupport::fail("mt940", QStringLiteral("rows from a refused text"));
    if (import.rows.count() > text.count(QLatin1String(":61:")))
        FuzzSupport::fail("mt940", QStringLiteral("more rows than movements"));
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList();
    return 0;
}
