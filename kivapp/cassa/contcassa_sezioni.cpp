// The Section column of accounts and categories that the enhanced report
// with groups follows: "*" marks the title row that opens a section.
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stilemodifica.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/contbase/statements/reportsemplicetext.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"

#include <memory>

namespace {

// Both constants are column numbers for CampoDatiGetString and CampoDatiSet, not positions in the
// view.
constexpr int NcdSezione = 4;
constexpr int NcdDescrizione = 1012;
const QString sectionTitleMark = QStringLiteral("*");

// What a row is for the sections: the three kinds of id that open runs,
// the group and total rows, and the text rows.
enum class RowKind { Account, CostCentre, Segment, GroupOrTotal, Text };

// The id in 1011 is tested first, so a row with both an id and a group or total code counts by its
// id. The first character decides: ".P1" is a cost centre, ":A" a segment, "1000" an account. A
// row with a description but no code is Text.
RowKind kindOf(const TipoRiga& riga)
{
    const QString id = riga.CampoDatiGetString(1011);
    if (!id.isEmpty()) {
        const QChar primo = id.at(0);
        if (primo == QLatin1Char('.') || primo == QLatin1Char(',') || primo == QLatin1Char(';'))
            return RowKind::CostCentre;
        if (primo == QLatin1Char(':'))
            return RowKind::Segment;
        return RowKind::Account;
    }
    if (!riga.CampoDatiGetString(1010).isEmpty() || !riga.CampoDatiGetString(1014).isEmpty())
        return RowKind::GroupOrTotal;
    return RowKind::Text;
}

// Group, total and text rows answer false, so they neither start a run nor end one: account,
// total, account stays a single run.
bool opensRuns(RowKind kind)
{
    return kind == RowKind::Account || kind == RowKind::CostCentre || kind == RowKind::Segment;
}

// A description that holds more than spaces and control characters.
bool hasDescription(const TipoRiga& riga)
{
    for (const QChar c : riga.CampoDatiGetString(NcdDescrizione))
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            return true;
    return false;
}

} // namespace

// Walks the rows once and marks the title row above each run of accounts, cost centres or
// segments, adding title rows where needed. False means that there is nothing to work on or that
// the user declined. A declined question also leaves chiedi false, so the caller has to go by the
// result, not by the flag.
bool ContCassa::EnhancedReportGruppi_InizializzaColSezioni(KDTabDati* tabella, bool& chiedi)
{
    KivCartella* cartella = GetCartella();
    RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe || !cartella)
        return false;
    // A column already in use is left as it is, which also makes a second call harmless.
    if (righe->IsCampoDatiUsed(NcdSezione, 0, 0))
        return true;
    if (chiedi) {
        // Cleared before the question, so a caller that passes the same flag for several tables
        // asks once.
        chiedi = false;
        if (IUserPrompt::Get()->Question(DoppiaMsg(DoppiaMsg::MANCANO_SEZIONI_AGGIUNGI, -1))
            != IUserPrompt::RispostaYes)
            return false;
    }
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (storia.isActiveUndo()) {
        auto comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_MODIFICASEZIONI, -1));
        // The rows are handed over before the first change. Insertions shift the positions of
        // later rows, so the undo replaces the whole list instead of single rows.
        comando->AddUndo(TipoOpUndo::ReplaceAllRigheNoNotify, tabella)->SetRigheUndo(*righe);
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
    }

    if (IsCassa() && tabella->GetId() == 100) {
        // A cash book has one account: its whole table is one section.
        if (righe->count() > 0)
            righe->CampoDatiSet(0, NcdSezione, sectionTitleMark);
        return true;
    }
    // From here to NotifyViewEndResetTable there is no early return; one added in between would
    // leave the reset open.
    tabella->NotifyViewBeginResetTable();
    const ReportSempliceText testo(tabella->GetId() == 100
            ? ReportSempliceText::REP_NCD_TXT_CONTI_TIT
            : ReportSempliceText::REP_NCD_TXT_CAT_TIT,
        -1);
    // Upper case on both sides makes the comparison with a description ignore case. The same
    // upper-case text is written when the title has to be added.
    const QString titolo = testo.translate(cartella->LangCurrent()).toUpper();
    const auto descriptionIsTitle = [&](int r) {
        return righe->at(r)->CampoDatiGetString(NcdDescrizione).toUpper() == titolo;
    };

    bool conDati = false;
    // Tells whether the first run has been dealt with. That run must stand under the table title;
    // later runs need just a marked row of their own.
    bool segnato = false;
    RowKind ultimo = RowKind::Text;
    for (int i = 0; i < righe->count(); ++i) {
        const RowKind tipo = kindOf(*righe->at(i));
        if (tipo != RowKind::Text)
            conDati = true;
        if (!opensRuns(tipo) || tipo == ultimo)
            continue;
        ultimo = tipo;
        // Gives the row that should carry the mark for the run starting at i, or -1 when no text
        // row stands between this run and the data above it.
        const int d = EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(tabella, i);
        if (d < 0 || d >= righe->count()) {
            if (segnato) {
                TipoRiga titoloRun;
                titoloRun.CampoDatiSet(NcdSezione, sectionTitleMark);
                if (righe->InsertRigaAt(i, titoloRun, true))
                    ++i;
            } else {
                // With an account in row 0, the title goes to row 0 and an empty row to row 1. The
                // account moves to row 2 and i becomes 2 as well.
                i += EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(
                    tabella, titolo);
                segnato = true;
            }
            continue;
        }
        // When the first run's heading is some other text, such as a group name, that row stays
        // unmarked and the table title added at the top opens the section. The index d is out of
        // date after that insertion and is not used again.
        if (segnato || descriptionIsTitle(d))
            righe->CampoDatiSet(d, NcdSezione, sectionTitleMark);
        else
            i += EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(tabella, titolo);
        segnato = true;
    }
    // A table of text rows alone had no run to mark, so its first described row is tested as the
    // title. An empty table stays empty, because the helper inserts nothing there.
    if (!conDati) {
        int descritta = -1;
        for (int r = 0; r < righe->count() && descritta < 0; ++r)
            if (!righe->at(r)->CampoDatiGetString(NcdDescrizione).isEmpty())
                descritta = r;
        if (descritta >= 0 && descriptionIsTitle(descritta))
            righe->CampoDatiSet(descritta, NcdSezione, sectionTitleMark);
        else
            EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(tabella, titolo);
    }
    tabella->GetVisteList().SetColonnaVisibileInVista(1, NcdSezione, true);
    tabella->NotifyViewEndResetTable(false);
    // The rows were written directly: the key indexes and the document
    // must still learn of it.
    tabella->SetModified(true, true);
    return true;
}

// Climbs from the given row to the topmost described text row above its run. With "ACCOUNTS" in
// row 0, "Assets" in row 1 and an account in row 2, the result is 0. It returns -1 if the row
// opens no run or has no text row above, and 0 for a missing table or a row out of range.
int ContCassa::EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(KDTabDati* tabella, int riga)
{
    const RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe || riga < 0 || riga >= righe->count())
        return 0;
    const RowKind inizio = kindOf(*righe->at(riga));
    if (!opensRuns(inizio))
        return -1;
    int trovata = -1;
    for (int r = riga - 1; r >= 0; --r) {
        const TipoRiga& sopra = *righe->at(r);
        const RowKind tipo = kindOf(sopra);
        if (tipo != RowKind::Text) {
            // Data of another kind, group and total rows included, belongs to what comes before
            // and ends the search. Rows of the same kind are passed over, so a row in the middle
            // of a run also finds its heading.
            if (tipo != inizio)
                break;
            continue;
        }
        if (hasDescription(sopra))
            trovata = r;
        else if (trovata < 0)
            trovata = r;
    }
    return trovata;
}

// Returns how many rows were inserted at the top, from 0 to 2. A caller that holds a row index
// must add this number to it.
int ContCassa::EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(
    KDTabDati* tabella, QString titolo)
{
    RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    if (!righe || righe->count() == 0)
        return 0;
    // Read before the insertion, since row 0 is the title afterwards. A first row that was already
    // empty serves as the separator, so no second one is added.
    const bool primaVuota = righe->at(0)->IsRigaVuota();
    TipoRiga riga;
    riga.CampoDatiSet(NcdSezione, sectionTitleMark);
    riga.CampoDatiSet(NcdDescrizione, titolo);
    StileModifica stile;
    stile.SetTipo(100);
    stile.SetBold(true);
    riga.stileNr = stile.Applica(riga.stileNr);
    int inserite = 0;
    if (righe->InsertRigaAt(0, riga, true))
        ++inserite;
    if (inserite && !primaVuota && righe->InsertRigaAt(1, TipoRiga(), true))
        ++inserite;
    return inserite;
}
