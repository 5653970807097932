/*
 * Holds the taxonomy loader of a statement document and empties or seeds its tables in place. A
 * table pointer may be null, so each use here tests it first. Adding the Info rows is wrapped in a
 * view reset, while Clear empties the rows without notifying the views.
 */
#include "kivapp/xbrl/contxbrlprosp.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/xbrldocumentparam.h"

#include <memory>

namespace {

constexpr int NcdInfoKey1 = 3100;
constexpr int NcdInfoKey2 = 3110;

// One view reset around a whole-table change, closed on every path.
class ViewReset
{
public:
    // The table must not be null: both ends of the reset use it unchecked.
    explicit ViewReset(KDTabDati* tabella)
        : tabella(tabella)
    {
        tabella->NotifyViewBeginResetTable();
    }
    ~ViewReset() { tabella->NotifyViewEndResetTable(); }
    // A copy would end the same reset twice.
    ViewReset(const ViewReset&) = delete;
    ViewReset& operator=(const ViewReset&) = delete;

private:
    KDTabDati* tabella;
};

// The views are not told: the reader refills the table inside a reset
// block of its own right after.
void emptyRows(KDTabDati* tabella)
{
    if (!tabella)
        return;
    if (RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase))
        righe->clear();
}

} // namespace

ContXbrlProsp::ContXbrlProsp(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
    , xbrlTemplate(this)
{
    // 100 is the id that CreateUnitConcepts gives its table.
    if (cartella)
        cartella->SetTabellaIniziale(100);
}

ContXbrlProsp::~ContXbrlProsp() = default;

void ContXbrlProsp::LoadTaxonomy(XbrlDocumentParam& param)
{
    xbrlTemplate.Clear();
    xbrlTemplate.Load(param);
}

void ContXbrlProsp::Clear()
{
    for (KDTabDati* tabella :
        { tabConcepts, tabCalculation, tabPresentation, tabDimension, tabInfo })
        emptyRows(tabella);
    xbrlTemplate.Clear();
}

void ContXbrlProsp::AddRowsInfo()
{
    if (!tabInfo)
        return;
    RigaList* righe = tabInfo->GetRigheMap(KDTabDati::ListaBase);
    if (!righe)
        return;
    // Opened after the null checks, so an early return starts no reset; it closes after the last
    // row is in.
    const ViewReset reset(tabInfo);
    for (const char* chiave : { "LANGCOL1", "LANGCOL2", "LANGCOL3", "LANGCOL4" }) {
        auto riga = std::make_unique<TipoRiga>();
        righe->SetNrUnico(*riga);
        riga->CampoDatiSet(NcdInfoKey1, QStringLiteral("TAXONOMY"));
        riga->CampoDatiSet(NcdInfoKey2, QLatin1String(chiave));
        // Rows are appended without a look at existing ones, so a second call without Clear adds
        // four more.
        righe->listaRighe.push_back(std::move(riga));
    }
}
