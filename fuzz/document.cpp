// Opening a document file through the document manager, as a user opens a
// file someone sent: never a crash or hang, and a file that opens saves and
// opens again with the same tables and rows.
#include "fuzz/fuzzsupport.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

namespace {

KivCartella* open(const QString& path)
{
    // Not interactive, system documents allowed, password checked: a stored
    // verifier is parsed and its costs judged before anything is derived.
    return ToolMgr::cartMgr->LeggiDaFile(path, QString(), false, false, true, false, true);
}

QString rowDifference(const TipoRiga& a, const TipoRiga& b)
{
    if (!a.contDati.ContentIsSame(b.contDati))
        return QStringLiteral("data");
    if (!a.formule().ContentIsSame(b.formule()))
        return QStringLiteral("formulas");
    if (!a.notes().ContentIsSame(b.notes()))
        return QStringLiteral("notes");
    if (!a.formati().ContentIsSame(b.formati()))
        return QStringLiteral("formats");
    return QString();
}

// Empty when every table the first document stores is in the second with
// the same rows and fields.
QString difference(const KivCartella& saved, const KivCartella& reread)
{
    for (KDTabDati* tabella : saved.GetTabDatiList(false, false)) {
        if (!tabella->IsSalvaConRighe() && !tabella->IsSalvaSenzaRighe())
            continue;
        KDTabDati* letta = reread.GetTabDati(tabella->GetId());
        if (!letta)
            return QStringLiteral("table %1 lost").arg(tabella->GetId());
        if (tabella->GetVisteList().GetListaCampi().length()
            != letta->GetVisteList().GetListaCampi().length())
            return QStringLiteral("fields of table %1").arg(tabella->GetId());
        if (!tabella->IsSalvaConRighe())
            continue;
        const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        const RigaList* rilette = letta->GetRigheMap(KDTabDati::ListaBase);
        if (righe->count() != rilette->count())
            return QStringLiteral("rows of table %1").arg(tabella->GetId());
        for (int i = 0; i < righe->count(); ++i) {
            const QString diversa = rowDifference(*righe->at(i), *rilette->at(i));
            if (!diversa.isEmpty())
                return QStringLiteral("%1 of row %2 of table %3")
                    .arg(diversa)
                    .arg(i)
                    .arg(tabella->GetId());
        }
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString path = FuzzSupport::scratchPath(QStringLiteral("input.ac2"));
    const QString copy = FuzzSupport::scratchPath(QStringLiteral("saved.ac2"));
    if (!FuzzSupport::writeFile(path, data, size))
        return 0;
    KivCartella* cartella = open(path);
    if (cartella) {
        if (!cartella->SalvaInFile(copy, false, false))
            FuzzSupport::fail("document", QStringLiteral("a document that opened cannot be saved"));
        KivCartella* riletta = open(copy);
        if (!riletta)
            FuzzSupport::fail("document", QStringLiteral("a saved document does not open again"));
        const QString diversa = difference(*cartella, *riletta);
        if (!diversa.isEmpty())
            FuzzSupport::fail("document", QStringLiteral("saved and reopened: ") + diversa);
        ToolMgr::cartMgr->RilasciaKivCartella(riletta, false);
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, false);
    }
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList();
    return 0;
}
