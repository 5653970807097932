/*
 * Rebuilds two report trees from the tables of the series calculator and gathers the errors met on
 * the way. AggiornaDatiReport drives the work: recalculation, series, leggiAlbero for accounts and
 * then for categories, and last the column lists. While a tree is read, CreaReportItem picks the
 * item class and data object for a row, and knows which tree it serves only from the shared member
 * alberoCategorie, so the trees must be read one after the other. Errori and GetErrori join this
 * class's own findings with those held by the two structures and the calculator.
 */
#include "kivapp/contbase/statements/reportsezionisemplicegruppi.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/report/reportitemtitolo.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/contbase/statements/reportitemtitoloproxy.h"
#include "kivapp/contbase/statements/reportsemplicetext.h"

namespace {

constexpr int colonnaSezione = 4;
constexpr int ncdGruppo = 1010;
constexpr int ncdGr = 1014;
constexpr int ncdConto = 1011;
constexpr int ncdCategoriaMov = 1350;
constexpr int ncdRigaBasePerc = 24002;

} // namespace

ReportSezioniSempliceGruppi::ReportSezioniSempliceGruppi(
    ContBase* contCassa, ReportBilancioPerGruppi_Parametri& opzioni, int ncdOpzioni)
    : QObject(nullptr)
    , ReportSezioni(colonnaSezione, ncdOpzioni)
    , contCassa(contCassa)
    , opzioni(&opzioni)
    , calcolaSerie(contCassa, opzioni)
    , datiSerieConti(contCassa, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , datiNoteConti(contCassa, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , datiSerieCategorie(contCassa, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , datiNoteCategorie(contCassa, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , strutturaConti(ncdGruppo, ncdGr, ncdConto)
    , strutturaCategorie(ncdGruppo, ncdGr, ncdConto)
{
    // The roots keep pointers to sibling members, so the data objects must stay at the same
    // address as long as the roots use them.
    rootConti.SetReportDati(&datiConti);
    rootCategorie.SetReportDati(&datiCategorie);
    datiSerieConti.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_BALANCE));
    datiSerieCategorie.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_PROFITLOSS));
    datiNoteConti.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_NOTES));
    datiNoteCategorie.SetClasseIntestazione(QLatin1String(StiliReport::CLASS_SECTION_NOTES));
}

ReportSezioniSempliceGruppi::~ReportSezioniSempliceGruppi() = default;

bool ReportSezioniSempliceGruppi::VerificaRaggruppamento() const
{
    // Looks at the engine's own tables, not at the result tables the calculator hands out.
    return contCassa && contCassa->tabConti && contCassa->tabCategorie;
}

// True means only that the series were computed and the reading was attempted. Structure, section
// and difference errors do not change the result, so callers must also ask Errori().
bool ReportSezioniSempliceGruppi::AggiornaDatiReport()
{
    KivCartella* cartella = contCassa ? contCassa->GetCartella() : nullptr;
    if (cartella)
        contCassa->RicalcolaTutto();
    // Must come before messaggi and errori are reset: a refusal returns here with the state of the
    // last accepted update still in place.
    if (!calcolaSerie.Ricalcola())
        return false;
    messaggi.clear();
    errori = false;
    // A non-null cartella also proves contCassa non-null, since it was obtained through it. The
    // difference is reported only when the movements' base rows use the category column; otherwise
    // it raises neither a message nor the error flag.
    if (cartella && !contCassa->datiBaseConta.DifferenzaMovimenti.IsZero()) {
        KDTabDati* movimenti = contCassa->tabMov;
        const RigaList* righe = movimenti ? movimenti->GetRigheMap(KDTabDati::ListaBase) : nullptr;
        if (righe && righe->IsCampoDatiUsed(ncdCategoriaMov)) {
            messaggi.append(
                TipoMessaggio(TipoMessaggio::Warning, CassaMsg(CassaMsg::DIFFREGISTRSUCONTO, -1),
                    contCassa->datiBaseConta.DifferenzaMovimenti.GetAsQString(), cartella, nullptr,
                    -1, 0));
            errori = true;
        }
    }
    CalcolaSeriePeriodi& serie = calcolaSerie.GetCalcolaSerie();
    KDTabDati* conti = serie.GetTabConti();
    KDTabDati* categorie = serie.GetTabCategorie();
    // Both trees are read even if the first one fails; the failure is only remembered in errori.
    if (conti && !leggiAlbero(conti, false))
        errori = true;
    if (categorie && !leggiAlbero(categorie, true))
        errori = true;
    descrizionePeriodo.clear();
    if (conti) {
        descrizionePeriodo = conti->GetAttribute(17);
        // Drops a single trailing separator: "A;B;" becomes "A;B". Without an accounts table the
        // description stays empty.
        if (descrizionePeriodo.endsWith(QLatin1Char(';')))
            descrizionePeriodo.chop(1);
    }
    if (!VerificaRaggruppamento())
        errori = true;
    // Kept after both leggiAlbero calls, which run SalvaRigaBasePercRiga on the same tables.
    serie.EseguiPercentualiRiga();
    datiSerieConti.SetListaColonne(serie.colonneBilancio);
    datiSerieCategorie.SetListaColonne(serie.colonneProfittiPerdite);
    // Both note objects receive the same column list, while the figures have one list for each
    // tree.
    datiNoteConti.SetListaColonne(serie.colonneNote);
    datiNoteCategorie.SetListaColonne(serie.colonneNote);
    return true;
}

// Needs a non-null table with a base row list, as both are used unchecked. A structure error does
// not stop the reading: the tree is still filled and the result is false.
bool ReportSezioniSempliceGruppi::leggiAlbero(KDTabDati* tabella, bool categorie)
{
    bool ok = true;
    StrutturaPianoContiSemplice& struttura = categorie ? strutturaCategorie : strutturaConti;
    if (!struttura.LeggiRighe(*tabella->GetRigheMap(KDTabDati::ListaBase)))
        ok = false;
    // Must be set before LeggiRighe, because CreaReportItem reads it to choose between the
    // accounts and the categories data.
    alberoCategorie = categorie;
    // Paired with CancellaParametriRiga after the reading. An early return between the two would
    // skip that call, which is why failures only clear ok.
    opzioni->SalvaParametriRiga(tabella);
    ReportItemBase& root = categorie ? rootCategorie : rootConti;
    if (root.Parametri())
        root.Parametri()->SetVariabile(opzioni->GetParametriReport());
    // The three objects differ in class, so the casts give the braced list one element type. They
    // get the table before the rows are read, because the new items are built on them.
    for (IReportDati* dati :
        { static_cast<IReportDati*>(categorie ? &datiSerieCategorie : &datiSerieConti),
            static_cast<IReportDati*>(categorie ? &datiCategorie : &datiConti),
            static_cast<IReportDati*>(categorie ? &datiNoteCategorie : &datiNoteConti) })
        dati->SetTabDati(tabella);
    // Clearing and refilling stay between the two notifications, and the end one is sent after a
    // failed reading too.
    root.notifyBeginResetItem();
    root.Clear();
    if (!ReportSezioni::LeggiRighe(tabella, &root))
        ok = false;
    root.notifyEndResetItem();
    opzioni->CancellaParametriRiga(tabella);
    // Works on the filled root, so it cannot move above LeggiRighe.
    root.SalvaRigaBasePercRiga(tabella, ncdRigaBasePerc);
    calcolaSerie.AggiornaIntestazioniSegmenti(&root, tabella);
    return ok;
}

IReportItem* ReportSezioniSempliceGruppi::CreaReportItem(
    int riga, ParametriReport* parametri, IReportItem* parent)
{
    ReportDatiBase& titoli = alberoCategorie ? datiCategorie : datiConti;
    ReportDatiSempliceGruppi& serie = alberoCategorie ? datiSerieCategorie : datiSerieConti;
    ReportDatiSerieNote& note = alberoCategorie ? datiNoteCategorie : datiNoteConti;
    // A row without parameters gets a section of its own that borrows the parent's description, or
    // an empty one when there is no parent.
    if (!parametri) {
        auto* implicita = new ParametriReportSezioniDoppia(QString(), QString());
        implicita->Descrizione(TriStateQString(parent ? parent->Descrizione() : QString()));
        return new ReportItemSezione(&serie, riga, implicita, parent);
    }
    // The section code selects both class and data: 4, 5 and 6 give a title, 3 a section on the
    // notes data, 0 a plain row on the series. Other codes, such as 1, fall to the default, a
    // section on the series.
    switch (parametri->Sezione().Value()) {
    case 4:
    case 5:
    case 6:
        // Only in the accounts tree of a cash file is the title's description replaced, by the
        // catalogue text "Estate" translated and put in upper case. The categories tree keeps the
        // ordinary title item.
        if (!alberoCategorie && contCassa && contCassa->IsCassa()) {
            auto* titolo = new ReportItemTitoloProxy(&datiConti, riga, parametri, parent);
            const KivCartella* cartella = contCassa->GetCartella();
            titolo->SetDescrizione(ReportSempliceText(ReportSempliceText::REP_NCD_TXT_CONTI_TIT, -1)
                                       .translate(cartella ? cartella->LangCurrent() : nullptr)
                                       .toUpper());
            return titolo;
        }
        return new ReportItemTitolo(&titoli, riga, parametri, parent);
    case 3:
        return new ReportItemSezione(&note, riga, parametri, parent);
    case 0:
        return new ReportItemRiga(&serie, riga, parametri, parent);
    default:
        return new ReportItemSezione(&serie, riga, parametri, parent);
    }
}

// True does not promise a message in GetErrori: a missing accounts or categories table, for
// instance, sets errori without adding one.
bool ReportSezioniSempliceGruppi::Errori() const
{
    return errori || strutturaConti.Errori() || strutturaCategorie.Errori()
        || calcolaSerie.Errori();
}

// The order is fixed: accounts structure, categories structure, this class's own messages,
// calculator. Without an engine the list is empty, whatever Errori() says.
QList<TipoMessaggio> ReportSezioniSempliceGruppi::GetErrori() const
{
    QList<TipoMessaggio> out;
    if (!contCassa)
        return out;
    KivCartella* cartella = contCassa->GetCartella();
    const auto aggiungi = [&](const StrutturaPianoContiSemplice& struttura, KDTabDati* tabella) {
        // Taken by value, so that file and table are filled in on a copy and the messages stored
        // in the structure stay unchanged.
        for (TipoMessaggio m : struttura.GetErrori()) {
            m.cartella = cartella;
            m.dataUnit = tabella;
            out.append(m);
        }
    };
    aggiungi(strutturaConti, contCassa->tabConti);
    aggiungi(strutturaCategorie, contCassa->tabCategorie);
    out.append(messaggi);
    // Only the file is set here; the dataUnit of a calculator message is left as the calculator
    // gave it.
    for (TipoMessaggio m : calcolaSerie.GetErrori()) {
        m.cartella = cartella;
        out.append(m);
    }
    return out;
}
