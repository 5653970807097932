// The Section column of the accounts, which the balance sheet with groups
// builds its parts from, filled from the chart's headings and classes; and
// the favourites of the two enhanced balance sheets.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/contbase/chart/strutturapianoconti.h"

#include <memory>

namespace {

// Prepares the account rows for a report split into sections, and does so only when no row has a
// section code yet and the user agrees. Riempi walks the rows from the bottom up, so a heading is
// reached after the rows it covers and can take its code from their class. Semplifica then goes
// down the result, joins headings with the bare code rows below them and empties repeated codes.
// It has to run second, because it works on the codes and rows that Riempi wrote.
constexpr int NcdSezione = 4;
constexpr int NcdGruppo = 1010;
constexpr int NcdConto = 1011;
constexpr int NcdDescrizione = 1012;
constexpr int NcdClasse = 1013;
constexpr int NcdGr = 1014;

// Drops spaces and control characters, so a description made of blanks or tabs counts as empty.
QString visible(const QString& testo)
{
    QString pulito;
    for (const QChar c : testo)
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            pulito.append(c);
    return pulito;
}

bool hasStructure(const TipoRiga& riga)
{
    return !riga.CampoDatiGetString(NcdConto).isEmpty()
        || !riga.CampoDatiGetString(NcdGruppo).isEmpty()
        || !riga.CampoDatiGetString(NcdGr).isEmpty()
        || !riga.CampoDatiGetString(NcdClasse).isEmpty();
}

bool isHeading(const TipoRiga& riga)
{
    return !visible(riga.CampoDatiGetString(NcdDescrizione)).isEmpty() && !hasStructure(riga);
}

bool isOneOf(const QString& codice, const char* a, const char* b)
{
    return codice == QLatin1String(a) || codice == QLatin1String(b);
}

} // namespace

IPreferiti ContDoppia::BilReport1_Preferiti() const
{
    return IPreferiti(
        GetCartella(), QStringLiteral("ReportEnhancedSemplice"), tr("Enhanced balance sheet"));
}

IPreferiti ContDoppia::BilReportSezioniDoppiaJC_Preferiti() const
{
    return IPreferiti(GetCartella(), QStringLiteral("ReportEnhancedGruppiJC"),
        tr("Enhanced balance sheet with groups"));
}

// The ids must stay equal to those the two methods above build; any other id goes to ContBase.
IPreferiti ContDoppia::PreferitiGetParam(const QString& id)
{
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return BilReport1_Preferiti();
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return BilReportSezioniDoppiaJC_Preferiti();
    return ContBase::PreferitiGetParam(id);
}

// Returns true only if the column was filled. A missing table, one section code anywhere or an
// answer other than yes gives false and leaves the rows as they were.
bool ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni()
{
    if (!tabConti)
        return false;
    const RigaList* righe = tabConti->GetRigheMap(RigaList::ListaBase);
    for (int r = 0; r < righe->count(); ++r)
        if (!righe->at(r)->CampoDatiGetString(NcdSezione).isEmpty())
            return false;
    if (IUserPrompt::Get()->Question(DoppiaMsg(DoppiaMsg::MANCANO_SEZIONI_AGGIUNGI, -1))
        != IUserPrompt::RispostaYes)
        return false;
    KivCartella* cartella = GetCartella();
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (storia.isActiveUndo()) {
        // Filled before the rows change; release() then ends the local ownership as the undo
        // history takes the command over.
        auto comando = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_MODIFICASEZIONI, -1));
        cartella->Undo_AggiungiNoNotify(comando.get(), tabConti, false, false);
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
    }
    BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    cartella->SetModified(true);
    return true;
}

void ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni_Riempi()
{
    RigaList* righe = tabConti->GetRigheMap(RigaList::ListaBase);
    StrutturaPianoConti struttura(NcdGruppo, NcdGr, NcdClasse, NcdConto);
    struttura.LeggiRighe(*righe);
    const QList<int> zero = struttura.GetGruppoDiffZero();
    // With no such group the limit is -1, which no row index reaches, so every heading gets "*".
    const int limite = zero.isEmpty() ? -1 : zero.first();

    // corrente is the code gathered from the rows below the next heading, daClasse tells a real
    // class from the "01" default, scritto is the code last put on a heading, and inAttesa a class
    // code that may still need a title above it.
    QString corrente;
    bool daClasse = false;
    QString scritto;
    QString inAttesa;
    for (int r = righe->count() - 1; r >= 0; --r) {
        TipoRiga riga;
        if (!righe->RigaGet(r, riga))
            continue;
        if (!isHeading(riga)) {
            const QString classe = riga.CampoDatiGetString(NcdClasse);
            // The first structured row above a coded heading ends the part before it, which is the
            // place for a statement title.
            if (corrente.isEmpty() && !inAttesa.isEmpty() && hasStructure(riga)) {
                BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(inAttesa, scritto, r);
                inAttesa.clear();
                corrente.clear();
            } else if (corrente.isEmpty()) {
                if (!classe.isEmpty()) {
                    corrente = classe;
                    daClasse = true;
                } else if (!riga.CampoDatiGetString(NcdGr).isEmpty()) {
                    // A group without a class gives a provisional "01", which the first class met
                    // further up replaces. Once a class is taken, others are ignored until the
                    // next heading.
                    corrente = QStringLiteral("01");
                    daClasse = false;
                }
            } else if (!daClasse && !classe.isEmpty()) {
                corrente = classe;
                daClasse = true;
            }
            continue;
        }
        if (r <= limite && !corrente.isEmpty()) {
            righe->CampoDatiSet(r, NcdSezione, corrente);
            scritto = corrente;
            inAttesa = daClasse ? corrente : QString();
            corrente.clear();
            daClasse = false;
            continue;
        }
        righe->CampoDatiSet(r, NcdSezione, QStringLiteral("*"));
        // No code is left from below, so this part needs a code row of its own: class "1" becomes
        // "01", no class also gives "01", a longer code stays as it is. Inserting at r + 1 does
        // not shift the rows still to be visited.
        if (scritto.isEmpty()) {
            TipoRiga sezione;
            const QString codice = corrente.size() == 1 ? QStringLiteral("0") + corrente
                : corrente.isEmpty()                    ? QStringLiteral("01")
                                                        : corrente;
            sezione.CampoDatiSet(NcdSezione, codice);
            tabConti->RigheInsert(r + 1, sezione, true);
        }
        scritto.clear();
        inAttesa.clear();
        corrente.clear();
    }
    // The topmost coded heading may have no structured row above it, so its wait ends here; an
    // empty inAttesa adds nothing.
    BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(inAttesa, scritto, 0);
    tabConti->NotifyViewColumnDataChanged(NcdSezione);
}

// Adds a title where classes 1-2 and 3-4 meet. With code "3", row 20 and class "2" as the nearest
// one at or above it, row 21 becomes blank and row 22 the bold title; with class "4" there,
// nothing is added.
void ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(
    QString& code, QString& lastCode, int row)
{
    const RigaList* righe = tabConti->GetRigheMap(RigaList::ListaBase);
    if (righe->count() == 0)
        return;
    QString sopra;
    for (int r = qMin(row, righe->count() - 1); r >= 0 && sopra.isEmpty(); --r)
        sopra = righe->at(r)->CampoDatiGetString(NcdClasse);
    int testo = -1;
    if (isOneOf(code, "3", "4") && !isOneOf(sopra, "3", "4"))
        testo = DoppiaText::TXT_CONTOECONOMICO;
    else if (isOneOf(code, "1", "2") && !isOneOf(sopra, "1", "2"))
        testo = DoppiaText::TXT_BILANCIO;
    if (testo < 0)
        return;
    TipoRiga vuota;
    tabConti->RigheInsert(row + 1, vuota, true);
    TipoRiga titolo;
    titolo.CampoDatiSet(NcdSezione, QStringLiteral("*"));
    titolo.CampoDatiSet(NcdDescrizione,
        DoppiaText(DoppiaText::TextId(testo), -1).translate(GetCartella()->LangCurrent()));
    titolo.stileNr = StileRiga::StileNrGetDefaultBold();
    tabConti->RigheInsert(row + 2, titolo, true);
    // With the code forgotten, a "*" heading met next gets its own section row again.
    lastCode.clear();
}

// Looks down from each coded row until a bare section row or a row with a class decides about it.
// Rows are rewritten but not added or removed, so n holds for the whole pass.
void ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni_Semplifica()
{
    RigaList* righe = tabConti->GetRigheMap(RigaList::ListaBase);
    QString ultimo;
    // First occurrences of "1" to "4", of "*" above classes 1-2 and 3-4,
    // and of a "*" handed on to a bare section row.
    bool visto[4] = {};
    bool stella12 = false;
    bool stella34 = false;
    bool stellaUnita = false;
    const int n = righe->count();
    for (int i = 0; i < n; ++i) {
        const QString c = righe->at(i)->CampoDatiGetString(NcdSezione);
        if (c.isEmpty())
            continue;
        for (int j = i + 1; j < n; ++j) {
            const TipoRiga* rigaJ = righe->at(j);
            if (!rigaJ)
                continue;
            // The code as read: emptying a repeat below leaves the row a
            // bare section row all the same.
            const QString codiceJ = rigaJ->CampoDatiGetString(NcdSezione);
            // Compares only an unbroken run: the first different code takes over ultimo, and an
            // empty one ends the comparing until a code is kept again.
            if (!ultimo.isEmpty()) {
                if (codiceJ == ultimo)
                    righe->CampoDatiVuota(j, NcdSezione);
                else
                    ultimo = codiceJ;
            }
            if (!codiceJ.isEmpty()
                && visible(rigaJ->CampoDatiGetString(NcdDescrizione)).isEmpty()) {
                // The heading's text moves down to the code row: a titled "*" over a bare "01"
                // leaves the title beside "01".
                righe->CampoDatiSet(
                    j, NcdDescrizione, righe->at(i)->CampoDatiGetString(NcdDescrizione));
                righe->CampoDatiVuota(i, NcdDescrizione);
                ultimo = codiceJ;
                if (c == QLatin1String("*")) {
                    // The first "*" that loses its text to a coded row stays; later ones, and one
                    // above another "*", are emptied.
                    if (stellaUnita || codiceJ == QLatin1String("*"))
                        righe->CampoDatiVuota(i, NcdSezione);
                    else
                        stellaUnita = true;
                }
                // Row j is dealt with, so the outer loop goes on after it.
                i = j;
                break;
            }
            const QString b = rigaJ->CampoDatiGetString(NcdClasse);
            if (b.isEmpty())
                continue;
            // Code "3" uses visto[2]. A code such as "01" has no flag, and the search goes on
            // below.
            bool* segno = nullptr;
            if (c == QLatin1String("*") && isOneOf(b, "1", "2"))
                segno = &stella12;
            else if (c == QLatin1String("*") && isOneOf(b, "3", "4"))
                segno = &stella34;
            else if (c.size() == 1 && c.at(0) >= QLatin1Char('1') && c.at(0) <= QLatin1Char('4'))
                segno = &visto[c.at(0).unicode() - '1'];
            if (!segno)
                continue;
            if (*segno) {
                righe->CampoDatiVuota(i, NcdSezione);
            } else {
                ultimo = c;
                *segno = true;
            }
            break;
        }
    }
    tabConti->NotifyViewColumnDataChanged(NcdSezione);
    tabConti->NotifyViewColumnDataChanged(NcdDescrizione);
}
