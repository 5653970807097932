// Rows of the shown table into the document's extract table, by the value
// of the current cell or by a filter record.
#include "ui/tableview/tabdatiview.h"

#include "base/commands/estrairighe.h"
#include "base/commands/estrairighe_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/strurigheestrai.h"
#include "ui/widgets/kivtableview.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int ExtractId = 1000;

QList<int> selectedRowList(const TabViewSelection& selection, int rowCount)
{
    QSet<int> rows;
    for (const QItemSelectionRange& range : selection.ranges()) {
        for (int r = range.top(); r <= range.bottom() && r < rowCount; ++r)
            rows.insert(r);
    }
    QList<int> sorted(rows.cbegin(), rows.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

KDTabDati* TabDatiView::RigheEstraiStessoContentuto()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    KivAction* engine = cartella ? cartella->GetKivAction() : nullptr;
    if (!engine || !model)
        return nullptr;
    WaitToolAccess progress(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), 1);

    const QModelIndex current = tbvVista->currentIndex();
    const int currentRow = current.isValid() ? current.row() : -1;
    const TipoColonna colonna
        = current.isValid() ? model->retrieveColonna(current.column()) : TipoColonna();
    const int ncd = colonna.IsValid() ? colonna.GetNrCampoDati() : 0;

    const int sourceId = table->GetId() == ExtractId
        ? (table->GetIdTabellaCopia() > 0 ? table->GetIdTabellaCopia()
                                          : table->GetIdTabellaOrigine())
        : table->GetId();
    EstraiRighe_Parametri parametri;
    QString classId;
    QString favouriteId;
    if (table->GetPreferitiClassId().startsWith(QLatin1String("EstraiRighe"))) {
        classId = table->GetPreferitiClassId();
        favouriteId = table->GetPreferitiParamId();
    } else {
        KDTabDati* source = cartella->GetTabDati(sourceId);
        classId = QStringLiteral("EstraiRighe_")
            + (source ? source->GetNameXML() : QString::number(sourceId));
        favouriteId = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
        parametri.tabDatiId = sourceId;
    }
    IPreferiti favourites = engine->EstraiRighe_Preferiti(classId);
    favourites.GetParametriPreferito(favouriteId, parametri);
    parametri.mapCondizioni.clear();

    const TabViewSelection selection = GetTabViewSelection();
    KDTabDati* result = nullptr;
    // Whole rows, or no cell at all to take a value from: the rows as selected.
    if (selection.isRowSelection() || (selection.ranges().isEmpty() && !current.isValid())) {
        parametri.copiaSelezione = true;
        const QList<int> rows = selectedRowList(selection, table->GetNrRighe());
        result = EstraiRighe(parametri).EstraiDaSelezione(table, rows);
        if (result)
            result->ClearPreferiti();
    } else {
        // Inside an extraction its own conditions stay: a second extraction
        // narrows the first.
        if (!table->GetPreferitiClassId().isEmpty() && !table->GetPreferitiParamId().isEmpty())
            favourites.GetParametriPreferito(table->GetPreferitiParamId(), parametri);
        EstraiRighe_Condizione condizione;
        condizione.campoChiave = ncd;
        condizione.tipoConfronto = StruRigheEstrai::uguale;
        condizione.tipoOperatore = EstraiRighe_Condizione::operatoreAnd;
        condizione.testoConfronto = model->data(current, Qt::EditRole).toString();
        if (ncd > 0) {
            const TipoDefCampo def
                = table->GetVisteList().GetVista(0).GetColonnaByNcd(ncd).GetDefCampo();
            condizione.testoConfronto
                = def.ConvertiFromInputDati(condizione.testoConfronto, cartella->LangCurrent());
            condizione.confrontoNumerico = def.IsNumeric();
        }
        parametri.AppendCondizione(condizione);
        result = EstraiRighe(parametri).Estrai(table);
        const bool keepsOwn
            = table->GetId() == ExtractId && result && result->GetPreferitiClassId().isEmpty();
        if (result && !keepsOwn && !classId.isEmpty() && !favouriteId.isEmpty()) {
            favourites.SetParametriPreferito(favouriteId, parametri);
            favourites.Salva(true);
            result->SetPreferiti(classId, favouriteId);
        }
    }
    if (!result)
        return nullptr;
    int originRow = currentRow;
    if (currentRow >= 0) {
        const int own = model->retrieveRiga(currentRow).posizioneOrigine().nrRiga;
        if (own >= 0)
            originRow = own;
    }
    const int row = result->GetRigheMap(RigaList::ListaBase)->GetNrRigaOrigine(originRow);
    emit ShowKivDataUnitRequested(result->GetId(), row, row < 0 ? -1 : ncd);
    return result;
}

KDTabDati* TabDatiView::RigheEstrai(StruRigheEstrai& structEstr, int rigaOrigine)
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella)
        return nullptr;
    KDTabDati* existing = cartella->GetTabDati(ExtractId);
    if (existing)
        existing->NotifyViewBeginResetTable();
    KDTabDati* extract = cartella->CreateTabDatiSelezione(table->GetId());
    if (!extract) {
        if (existing)
            existing->NotifyViewEndResetTable();
        return nullptr;
    }
    SysKey_SetSysKeyConValoriVariabili(extract->GetDataID_CsKey1());
    if (extract != existing) {
        extract->NotifyViewBeginResetTable();
        if (existing)
            existing->NotifyViewEndResetTable();
    }
    if (!structEstr.tutteRighe) {
        if (structEstr.righeSelezionate) {
            const QList<int> keep = selectedRowList(GetTabViewSelection(), extract->GetNrRighe());
            // From the end, so that the row numbers still to delete stay valid.
            for (int r = extract->GetNrRighe() - 1; r >= 0; --r) {
                if (!keep.contains(r))
                    extract->RigheDelete(r, 1);
            }
        } else {
            extract->RigheEstrai(structEstr);
        }
    }
    extract->NotifyViewEndResetTable();
    const int row = extract->GetRigheMap(RigaList::ListaBase)->GetNrRigaOrigine(rigaOrigine);
    emit ShowKivDataUnitRequested(ExtractId, row, row < 0 ? -1 : structEstr.campoChiave);
    return extract;
}
