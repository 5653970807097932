/*
 * Applies the table settings confirmed in the setup prompt to the document's tables. The prompt
 * fills a map from table id to settings; for each entry the views, rows and header about to be
 * replaced are put into an undo operation before the table is changed. The operations share one
 * container, which goes to the undo history at the end.
 */
#include "base/document/kivcartella.h"

#include "base/prompt/isetuptabelleprompt.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"

#include <QSet>

#include <memory>

namespace {

// Gathers the field numbers of the common list and of every view; the set keeps one entry for a
// field shown in several views.
QSet<int> ncdsOf(const ColonneVisteContainer& viste)
{
    QSet<int> ncds;
    const auto add = [&ncds](const ColonnaList& lista) {
        for (int pos = 0; pos < lista.length(); ++pos)
            ncds.insert(lista.GetColonnaAtPosition(pos).GetNrCampoDati());
    };
    add(viste.GetListaCampi());
    for (int i = 0; i < viste.CountViste(); ++i)
        add(viste.GetVistaAt(i));
    return ncds;
}

// The columns the table had that the new column model no longer has,
// marked deleted.
ColonnaList colonneTolte(const ColonneVisteContainer& prima, const ColonneVisteContainer& dopo)
{
    const QSet<int> restano = ncdsOf(dopo);
    ColonnaList tolte;
    for (const int ncd : ncdsOf(prima)) {
        // Fields 1, 2 and 5 before and 1 and 5 after leave only 2 as removed; numbers of 0 or
        // below never count.
        if (ncd <= 0 || restano.contains(ncd))
            continue;
        TipoColonna colonna = prima.GetColonna(ncd);
        // The container's answer counts only if it is valid and carries the number asked for;
        // otherwise the first view that has the field supplies the column.
        if (!colonna.IsValid() || colonna.GetNrCampoDati() != ncd) {
            for (int i = 0; i < prima.CountViste(); ++i) {
                if (prima.GetVistaAt(i).NcdExist(ncd)) {
                    colonna = prima.GetVistaAt(i).GetColonnaByNcd(ncd);
                    break;
                }
            }
        }
        colonna.SetCancellata(true);
        tolte.append(colonna);
    }
    return tolte;
}

} // namespace

bool KivCartella::SetupTabelle(int tableId, int viewNr, QWidget* parent)
{
    assertGuiThread();
    ISetupTabellePrompt::MapTabelle modificate;
    if (!ISetupTabellePrompt::Get()->ListaTabelle(kivAction, tableId, viewNr, parent, modificate))
        return false;

    std::unique_ptr<ContenitoreUndo> comando;
    for (const auto& voce : modificate) {
        if (!comando)
            comando
                = std::make_unique<ContenitoreUndo>(this, AppText(AppText::UNDO_MODIFICAVISTA, -1));
        KDTabDati* tabella = GetTabDati(voce.first);
        if (!tabella)
            continue;
        // Refers to the table's own views: the removed columns and the undo copy must be taken
        // before SetVisteList replaces them.
        const ColonneVisteContainer& attuali = tabella->GetVisteList();
        if (attuali.CountViste() == 0 || attuali.GetVistaAt(0).GetNomeVista().isEmpty())
            continue;
        const StruTabella& dati = voce.second;
        // No views in the answer means that the views stay as they are, not that all columns were
        // removed.
        ColonnaList cancellate
            = dati.viste.CountViste() > 0 ? colonneTolte(attuali, dati.viste) : ColonnaList();

        // Values of a deleted column are emptied: the rows go back with undo.
        OperazioneUndo* operazione = comando->AddUndo(
            cancellate.length() > 0 ? TipoOpUndo::ReplaceAllRigheNoNotify : TipoOpUndo::Other,
            tabella);
        if (cancellate.length() > 0)
            operazione->SetRigheUndo(*tabella->GetRigheMap(RigaList::ListaBase));
        tabella->SetModified(true);
        if (dati.viste.CountViste() > 0) {
            operazione->visteListSalvata = std::make_unique<ColonneVisteContainer>(attuali);
            tabella->SetVisteList(dati.viste);
        }
        if (cancellate.length() > 0) {
            // Must come after the rows were saved, since values are emptied; the second call
            // carries the removal to the document with the same undo container.
            tabella->VisteNotifyDatiCampoChange(cancellate);
            VisteNotifyDatiCampoChange(tabella->GetId(), cancellate, comando.get());
            tabella->NotifyViewResetTable();
        }
        // An unset value leaves the visibility alone.
        if (dati.visibile.has_value())
            tabella->SetVisibile(*dati.visibile);
        if (!dati.intestazione.isEmpty() && dati.intestazione != tabella->GetHeader()) {
            // Undo gives back the header as set: none, for a table that
            // showed its name.
            operazione->headerSalvato = std::make_unique<QString>(tabella->GetOwnHeader());
            tabella->SetHeader(dati.intestazione);
        }
        if (!dati.nome.isEmpty() && dati.nome != tabella->GetName())
            tabella->SetName(dati.nome);
        // The XML name addresses a table in files and scripts: only
        // user-defined tables may change it.
        if (IsTabellaUtente(tabella->GetId()) && !dati.nomeXml.isEmpty()
            && dati.nomeXml != tabella->GetNameXML())
            tabella->SetNameXML(dati.nomeXml);
    }
    // The history takes over the container; an empty map has created none.
    if (comando)
        storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    ChangeNotifyAfterCommand(true);
    emit TabVisibilityChanged();
    return true;
}
