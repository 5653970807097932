/*
 * Extracts and sorts rows of the current view's table with stored favourites, and shows the rows
 * that share a cell's value. Both favourite commands take the same path: load the favourite, adapt
 * it to the current cell or column where that applies, then open the editor or mark the favourite
 * as in use and store it. They then read the favourite again from the engine and act on that, not
 * on the earlier copy. Extraction ends in a table shown in the window, while sorting works on the
 * view itself.
 */
#include "ui/documentwindow/kivdatawindow.h"

#include "base/commands/estrairighe.h"
#include "base/commands/estrairighe_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/strurigheestrai.h"
#include "base/tables/tiporiga.h"
#include "ui/dialogs/modificheapplicateconnector.h"
#include "ui/documentwindow/editorestrairighe.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <memory>
#include <set>

namespace {

// An extraction started from the table with this id is treated as a refinement of an earlier
// result.
constexpr int IdTabellaRisultato = 1000;

// Several cells of one row count once, and the set also sorts: cells in rows 5, 5 and 2 give 2, 5.
QList<int> selectedRows(const TabViewSelection& selezione)
{
    std::set<int> righe;
    for (const QModelIndex& indice : selezione.sortedIndexes())
        righe.insert(indice.row());
    return QList<int>(righe.cbegin(), righe.cend());
}

// The value of the view's current cell in internal form, with its field.
bool currentCell(TabDatiView* vista, int& ncd, QString& testo)
{
    // On failure testo is left untouched, but ncd may already have changed, so callers must test
    // the result before using either.
    KDTabDati* tabella = vista->GetTabDati();
    ncd = vista->currentColumn().GetNrCampoDati();
    const int riga = vista->currentRow();
    if (!tabella || ncd <= 0 || riga < 0)
        return false;
    tabella->CampoDatiGet(riga, ncd, testo);
    return true;
}

} // namespace

bool KivDataWindow::EstraiRigheVisualizza(
    QString idPreferito, QString nomePreferito, VisualizzaFlags flag)
{
    KivAction* motore = GetKivAction();
    TabDatiView* vista = CurrentTabDatiView();
    if (!motore || !vista || !vista->GetTabDati())
        return false;
    auto preferiti = std::make_unique<IPreferiti>(motore->EstraiRighe_Preferiti(idPreferito));
    const TabViewSelection selezione = vista->GetTabViewSelection();
    const bool vuota = selezione.isEmpty();

    // The reset name is a request, not a stored favourite: it rewrites the default favourite from
    // the current cell or selection, and the default name is used from here on.
    if (nomePreferito == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET)) {
        nomePreferito = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
        EstraiRighe_Parametri parametri;
        preferiti->GetParametriPreferito(nomePreferito, parametri);
        KDTabDati* tabella = vista->GetTabDati();
        int ncd = 0;
        QString testo;
        // Without a selection the current cell becomes a condition. With one, the conditions are
        // cleared, since the selected rows make the choice. With neither, the stored conditions
        // stay.
        if (vuota && vista->GetTableView() && currentCell(vista, ncd, testo)) {
            const int sorgente = tabella->GetIdTabellaCopia();
            // The view shows an earlier result with a favourite, so the search goes back to the
            // source table and narrows it. If the source's default favourite holds "field 2 = x"
            // and the current cell is field 5 with y, both conditions then apply.
            if (tabella->GetId() == IdTabellaRisultato && sorgente >= 1
                && !tabella->GetPreferitiClassId().isEmpty()) {
                const KDTabDati* origine = cartella->GetTabDati(sorgente);
                // Falls back to the number when the source table is gone, for example
                // "EstraiRighe_3". The id must change together with preferiti, because the editor
                // and the second reading below both use it.
                idPreferito = QStringLiteral("EstraiRighe_")
                    + (origine ? origine->GetNameXML() : QString::number(sorgente));
                preferiti
                    = std::make_unique<IPreferiti>(motore->EstraiRighe_Preferiti(idPreferito));
                // Clears what was read from the first favourite, so that its values do not mix
                // with those of the source table.
                parametri.InitValues();
                preferiti->GetParametriPreferito(nomePreferito, parametri);
            } else {
                // On an ordinary table the current cell is the only condition, so older ones are
                // dropped.
                parametri.mapCondizioni.clear();
            }
            EstraiRighe_Condizione condizione;
            condizione.campoChiave = ncd;
            condizione.tipoConfronto = StruRigheEstrai::uguale;
            condizione.tipoOperatore = EstraiRighe_Condizione::operatoreAnd;
            condizione.testoConfronto = testo;
            parametri.AppendCondizione(condizione);
        } else if (!vuota) {
            parametri.mapCondizioni.clear();
        }
        // Goes into the object that the editor or Salva below works on, so it must happen before
        // either.
        preferiti->SetParametriPreferito(nomePreferito, parametri);
        preferiti->SetLastPageIndex(0);
    }

    if (flag.testFlag(VisualizzaConDialogo)) {
        EditorEstraiRighe editor(cartella);
        editor.GetParametri().copiaSelezione = !vuota;
        // Declared after the editor, so it exists for the whole run of the dialog and is destroyed
        // before the editor is.
        const ModificheApplicateConnector relay(preferiti.get(), &editor, this);
        if (!editor.ModificaPreferitoConId(*preferiti, idPreferito, nomePreferito, this))
            return false;
    } else {
        preferiti->SetPreferitoInUso(nomePreferito);
        preferiti->Salva(false);
    }

    // What the dialog stored is in the document now.
    const IPreferiti salvati = motore->EstraiRighe_Preferiti(idPreferito);
    EstraiRighe_Parametri parametri;
    salvati.GetParametriPreferito(nomePreferito, parametri);
    // An id below 1 names no table, and a table since removed gives null; both end the command.
    KDTabDati* sorgente
        = parametri.tabDatiId >= 1 ? cartella->GetTabDati(parametri.tabDatiId) : nullptr;
    if (!sorgente)
        return false;
    EstraiRighe estrazione(parametri);
    // The selection counts only if the option is still on after the dialog and there was a
    // selection when the command began.
    KDTabDati* risultato = parametri.copiaSelezione && !vuota
        ? estrazione.EstraiDaSelezione(sorgente, selectedRows(selezione))
        : estrazione.Estrai(sorgente);
    if (!risultato)
        return false;
    ShowKivDataUnit(risultato, -1, 0);
    // The selected rows are passed apart from the favourite, so running it again could not rebuild
    // such a result. Neither that kind of result nor one taken from the result table keeps a link
    // to the favourite.
    if (parametri.copiaSelezione || parametri.tabDatiId == IdTabellaRisultato)
        risultato->ClearPreferiti();
    else
        risultato->SetPreferiti(idPreferito, nomePreferito);
    return true;
}

bool KivDataWindow::OrdinaRigheVisualizza(
    QString idPreferito, QString nomePreferito, VisualizzaFlags flag)
{
    KivAction* motore = GetKivAction();
    TabDatiView* vista = CurrentTabDatiView();
    if (!motore || !vista || !vista->GetTabDati())
        return false;
    IPreferiti preferiti = motore->OrdinaRighe_Preferiti(idPreferito);
    const TabViewSelection selezione = vista->GetTabViewSelection();
    const bool vuota = selezione.isEmpty();
    // Whole selected columns say nothing about which rows are meant, so they do not switch on the
    // copying of the selection below.
    const bool colonne = selezione.isColumnSelection();

    EstraiRighe_Parametri parametri;
    preferiti.GetParametriPreferito(nomePreferito, parametri);
    // The system favourite follows the cursor as long as it has no second or third key: in field 7
    // the first key becomes 7. Once a further key is set, the stored order is respected.
    if (nomePreferito == preferiti.GetPreferitoDiSistema() && parametri.struSort.nrCampo[1] <= 0
        && parametri.struSort.nrCampo[2] <= 0) {
        parametri.struSort.nrCampo[0] = vista->currentColumn().GetNrCampoDati();
        preferiti.SetParametriPreferito(nomePreferito, parametri);
    }

    // Becomes true when at least one favourite asks for the dialog. If none does, the editor opens
    // even without the flag; otherwise the PreferitiVisualizza that reads this option could never
    // lead to it.
    bool conOpzione = false;
    ParametriDlgXML lettura;
    lettura.apriDialogoImpostazioni = true;
    for (const QString& nome : preferiti.GetNomiPreferiti()) {
        preferiti.GetParametriPreferito(nome, lettura);
        conOpzione = conOpzione || lettura.apriDialogoImpostazioni;
    }
    if (flag.testFlag(VisualizzaConDialogo) || !conOpzione) {
        EditorOrdinaRighe editor(cartella);
        editor.GetParametri().copiaSelezione = !vuota && !colonne;
        const ModificheApplicateConnector relay(&preferiti, &editor, this);
        if (!editor.ModificaPreferitoConId(preferiti, idPreferito, nomePreferito, this))
            return false;
    } else {
        preferiti.SetPreferitoInUso(nomePreferito);
        preferiti.Salva(false);
    }

    const IPreferiti salvati = motore->OrdinaRighe_Preferiti(idPreferito);
    // parametri still holds the values from before the dialog, so it is reset before the stored
    // ones are read.
    parametri.InitValues();
    salvati.GetParametriPreferito(nomePreferito, parametri);
    if (parametri.tabDatiId < 1)
        return false;
    StruCampiChiaviSort criterio = parametri.struSort;
    vista->RigheSort(criterio);
    return true;
}

// Shows the rows whose field ncd equals the given cell, then moves to the row the user started
// from.
void KivDataWindow::SchedaVisualizza(int dataId, int row, int ncd, QString)
{
    TabDatiView* vista = CurrentTabDatiView();
    if (!vista)
        return;
    KDTabDati* tabella = cartella ? cartella->GetTabDati(dataId) : nullptr;
    int rigaOrigine = row;
    const RigaList* righe = tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
    // Checked against the list's range; a row outside it gives null and rigaOrigine stays equal to
    // row.
    const TipoRiga* riga = righe && row >= 0 && row < righe->count() ? righe->at(row) : nullptr;
    // A row copied from another table knows its origin: row 2 of a result that came from row 40
    // gives 40. Other rows keep their own number.
    if (riga && riga->posizioneOrigine().nrTabella > 0)
        rigaOrigine = riga->posizioneOrigine().nrRiga;
    QString testo;
    if (tabella)
        tabella->CampoDatiGet(row, ncd, testo);

    StruRigheEstrai filtro;
    filtro.campoChiave = ncd;
    filtro.tipoConfronto = StruRigheEstrai::uguale;
    filtro.testoConfronto = testo;
    KDTabDati* risultato = vista->RigheEstrai(filtro, -1);
    if (!risultato)
        return;
    // The returned view is used from here on, because vista is the one that was current before the
    // result was shown.
    TabDatiView* mostrata = ShowKivDataUnit(risultato, -1, 0);
    if (!mostrata)
        return;
    mostrata->setFocus();
    mostrata->setIndexAllaRigaCollegata(rigaOrigine, 0);
}
