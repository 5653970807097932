// The accounts and categories tables of income-and-expense files and cash
// books, and the fixed rows around a cash book's own account.
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/cassatext.h"
#include "kivapp/contbase/texts/contatext.h"

#include <initializer_list>

namespace {

constexpr int centro = 2;

void showColumns(ColonnaList& vista, std::initializer_list<int> campi, bool visibile)
{
    for (const int ncd : campi)
        vista.SetColonnaVisibile(ncd, visibile);
}

// The view's copy of the column at another width; the copy keeps the view's visibility.
void setWidth(ColonnaList& vista, int ncd, int larghezza)
{
    // A view lacking the column is left as it is, so callers may pass a column that only some
    // tables have.
    if (!vista.NcdExist(ncd))
        return;
    TipoColonna colonna = vista.GetColonnaByNcd(ncd);
    colonna.SetLargUnit(larghezza);
    // The width was changed on a local copy, so without this replacement the view would keep the
    // old one.
    vista.ColonnaReplace(colonna, false);
}

} // namespace

// Builds the column list shared by all views of one table: id 100 gives the accounts, any other id
// the categories. CreateUnitConti copies the result for each view and then switches columns on or
// off, so the visibility set here is every view's starting point. Columns are appended, so the
// order of the calls below is the order in the list.
ColonnaList ContCassa::CreateCampiConti(int id) const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    const bool conti = id == 100;
    // The single cash account of a cash book is kept by the program.
    const bool contoCassa = conti && IsCassa();
    const bool conIva = datiBaseConta.ConIva;
    ColonnaList lista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);

    const TipoDefCampo testo(TVC_TESTO);
    const TipoDefCampo codice = DefCodice();
    const auto add = [&](const TextDef& nome, int ncd, const TipoDefCampo& def, int larghezza,
                         bool visibile, bool protetta) {
        TipoColonna colonna = ColonnaSistema(nome, ncd, def, larghezza);
        colonna.SetVisible(visibile);
        colonna.SetDiSistemaProtetto(protetta);
        lista.append(colonna);
    };
    const auto centred = [&](const TextDef& nome, int ncd, const TipoDefCampo& def, int larghezza,
                             bool visibile, bool protetta) {
        TipoColonna colonna = ColonnaSistema(nome, ncd, def, larghezza);
        colonna.SetAllineamento(centro);
        colonna.SetVisible(visibile);
        colonna.SetDiSistemaProtetto(protetta);
        lista.append(colonna);
    };

    add(ContaText(ContaText::CD_CONTI_ID_GRUPPO, -1), 1010, codice, 130, !contoCassa, contoCassa);
    if (conti)
        add(ContaText(ContaText::CD_CONTI_ID_CONTO, -1), 1011, codice, 130, true, false);
    else
        add(CassaText(CassaText::CD_CONTI_CAT, -1), 1011, codice, 130, true, false);
    // Only the categories of a cash book get this column. It starts hidden, and CreateUnitConti
    // turns it on in view 18.
    if (!conti && IsCassa())
        add(CassaText(CassaText::CD_CONTI_ID_CONTO_DOPPIA, -1), 1350, codice, 130, false, false);
    add(ContaText(ContaText::CD_CONTI_DES, -1), 1012, testo, 600, true, false);
    TipoColonna note
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_NOTES, datiBase, {}, 0, QString());
    note.SetDiSistema(true);
    note.SetVisible(false);
    lista.append(note);
    // Numeric field limited to the range 0 to 2.
    TipoDefCampo scelta(TVC_NUMERO);
    scelta.SetValMin(QStringLiteral("0"));
    scelta.SetValMax(QStringLiteral("2"));
    add(ContaText(ContaText::CD_CONTI_DISABLE, -1), 1021, scelta, 100, false, false);
    // These two columns are added only with ConIva, and CreateUnitConti tests the same flag before
    // showing them in view 18. Columns 1040 and 1041 below are added in either case, but start
    // hidden.
    if (conIva) {
        add(ContaText(ContaText::CD_CONTI_CODIVA, -1), 1042, DefCodice(), 125, false, false);
        centred(
            ContaText(ContaText::CD_CONTI_RAGR_GRVAT, -1), 1017, DefCodice(), 150, false, false);
    }
    add(ContaText(ContaText::CD_CONTI_NUMERO_IVA, -1), 1040, testo, 250, false, false);
    add(ContaText(ContaText::CD_CONTI_NUMERO_FISCALE, -1), 1041, testo, 250, false, false);
    centred(ContaText(ContaText::CD_CONTI_RAGR_GR0, -1), 1014, DefCodice(), 120, !contoCassa,
        contoCassa);
    centred(ContaText(ContaText::CD_CONTI_RAGR_GR1, -1), 1015, testo, 120, false, false);
    if (conti)
        add(ContaText(ContaText::CD_CONTI_IMP_APER, -1), 1024, DefImporto(), 250, true, false);

    // The amount columns differ only in name, number, width and two flags, so they are listed as
    // data and added by one loop, in the order of the rows. For example, 1025 is 200 wide, visible
    // and protected, while 1037 is 250 wide, hidden and open to input.
    const TipoDefCampo importo = DefImporto();
    const struct
    {
        TextDef nome;
        int ncd;
        int larghezza;
        bool visibile;
        bool protetta;
    } importi[] = {
        { CassaText(CassaText::CD_CONTI_IMP_ENTRATE, -1), 1026, 200, true, true },
        { CassaText(CassaText::CD_CONTI_IMP_USCITE, -1), 1027, 200, true, true },
        { ContaText(ContaText::CD_CONTI_IMP_SALDO, -1), 1025, 200, true, true },
        // With a Budget table the amounts are computed from it.
        { ContaText(ContaText::CD_CONTI_IMP_BUDGET_IMP, -1), 1035, 200, false,
            datiBaseConta.ConTabBudget },
        { ContaText(ContaText::CD_CONTI_IMP_BUDGET_DIFF, -1), 1036, 200, false, true },
        { ContaText(ContaText::CD_CONTI_IMP_PREC, -1), 1037, 250, false, false },
        { ContaText(ContaText::CD_CONTI_IMP_PREC_DIFF, -1), 1038, 250, false, true },
        { ContaText(ContaText::CD_CONTI_IMP_PREC_BUDGET, -1), 1039, 250, false, false },
        { ContaText(ContaText::CD_CONTI_IMP_PERIODO_INIZIO, -1), 1030, 250, false, true },
        { CassaText(CassaText::CD_CONTI_IMP_PERIODO_ENTRATE, -1), 1031, 250, false, true },
        { CassaText(CassaText::CD_CONTI_IMP_PERIODO_USCITE, -1), 1032, 250, false, true },
        { ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV, -1), 1034, 250, false, true },
        { ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO, -1), 1033, 250, false, true },
    };
    for (const auto& i : importi)
        add(i.nome, i.ncd, importo, i.larghezza, i.visibile, i.protetta);

    // The address columns come last and need all three conditions, so the categories table never
    // receives them.
    if (conti && datiBaseConta.ConIndirizziInTabConti && IsSemplice())
        lista += CreateCampiConti_Address();
    return lista;
}

// Creates the accounts table (id 100) or the categories table (id 101), and returns null for any
// other id. The main view and the numbered extra views all start from the same column list; the
// accounts table also gets its fixed rows when IsSemplice() is false.
KDTabDati* ContCassa::CreateUnitConti(int id) const
{
    if (id != 100 && id != 101)
        return nullptr;
    const LangModule* lingua = GetCartella()->LangCurrent();
    const TextDef nome = id == 100 ? TextDef(ContaText(ContaText::CONTI_NOMETAB, -1))
                                   : TextDef(ContaText(ContaText::CAT_NOMETAB, -1));
    KDTabDati* tabella = NuovaTabella(id, nome, 1011);
    const ColonnaList base = CreateCampiConti(id);

    // A separate copy, so that showing column 4 affects the main view alone and base stays
    // unchanged for the views copied from it below.
    ColonnaList principale = base;
    if (id == 101 || IsSemplice())
        principale.SetColonnaVisibile(4, true);
    ImpostaTabellaUtente(tabella, principale, id == 100 ? 1 : 2);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    // Gives each extra view its own number and translated name. The copy is adjusted first and
    // handed to SetVista only when complete.
    const auto copy = [&](int nr, ContaText::TextId testo) {
        ColonnaList vista = base;
        vista.SetNrVista(nr);
        vista.SetNomeVista(TipoNomeCampoCrea(ContaText(testo, -1), lingua), true);
        return vista;
    };
    ColonnaList budget = copy(13, ContaText::CONTI_VISTA_BUDGET);
    // Income and expense columns make room for the budget ones. Column 1025 is not touched and
    // stays visible, as does 1024 in the accounts table.
    showColumns(budget, { 1026, 1027, 1010, 1014 }, false);
    showColumns(budget, { 1035, 1036 }, true);
    viste.SetVista(budget);

    ColonnaList precedente = copy(14, ContaText::CONTI_VISTA_PREC);
    showColumns(precedente, { 1026, 1027, 1010, 1014 }, false);
    showColumns(precedente, { 1037, 1038 }, true);
    viste.SetVista(precedente);

    ColonnaList altro = copy(18, ContaText::CONTI_VISTA_VARIA);
    altro.SetColonnaVisibile(103, true);
    if (datiBaseConta.ConIva)
        showColumns(altro, { 1042, 1040, 1041, 1017 }, true);
    showColumns(altro, { 1024, 1025, 1026, 1027, 1014 }, false);
    altro.SetColonnaVisibile(1350, true);
    viste.SetVista(altro);

    ColonnaList stampa = copy(16, ContaText::CONTI_VISTA_STAMPA);
    showColumns(stampa, { 1010, 1014, 1024, 1026, 1027 }, false);
    // Widens the description from 600 to 900 and column 1025 from 200 to 320, using the space of
    // the columns just hidden.
    setWidth(stampa, 1012, 900);
    setWidth(stampa, 1025, 320);
    viste.SetVista(stampa);

    if (datiBaseConta.ConIndirizziInTabConti) {
        ColonnaList indirizzi = copy(21, ContaText::CONTI_VISTA_INDIRIZZI);
        indirizzi.SetStampaOrizzontale(true);
        CreateCampiConti_Address_VisualizzaCampi(indirizzi);
        viste.SetVista(indirizzi);
    }

    // The rows are put in place first, then the whole table is marked as protected.
    if (id == 100 && !IsSemplice()) {
        addCashAccountRows(tabella);
        tabella->SetTabProtetta(true);
    }
    // Number 1 is the one CreateCampiConti gives its list and the main view keeps; the copies
    // carry 13, 14, 16, 18 and, with addresses, 21.
    viste.SetDefaultNrVista(1);
    return tabella;
}

// Replaces the table's content with exactly three rows: an empty protected row, the account row,
// and another empty protected row.
void ContCassa::addCashAccountRows(KDTabDati* conti) const
{
    // Clears whatever rows the new table already holds; otherwise the three fixed rows would be
    // added after them.
    conti->RigheDelete(0, conti->GetNrRighe());
    RigaList* righe = conti->GetRigheMap(RigaList::ListaBase);
    // Account number and description are the two parts of one text in the
    // document's language.
    const QStringList parti = CassaText(CassaText::CONTI_CONTOCASSA, -1)
                                  .translate(GetCartella()->LangCurrent())
                                  .split(QLatin1Char(';'));
    TipoRiga cornice;
    // The protection is set on the two framing rows only; the account row between them does not
    // get this value.
    cornice.protezione = TipoRiga::TipoProtezione(ProtezioneRigheContoCassa);
    TipoRiga conto;
    // The code is a constant, while number and description are translated, so this value stays the
    // same in every document language.
    conto.CampoDatiSet(2, QLatin1String(SYSCOD_CONTOCASSA));
    // value() returns an empty string when a part is missing, so a translation without a semicolon
    // goes entirely into 1011 and leaves 1012 empty. With "10;Cash" the number would be "10" and
    // the description "Cash"; anything after a second semicolon is ignored.
    conto.CampoDatiSet(1011, parti.value(0));
    conto.CampoDatiSet(1012, parti.value(1));
    righe->AddRiga(cornice, true);
    righe->AddRiga(conto, true);
    righe->AddRiga(cornice, true);
    // Must follow the row changes, so that filling in the fixed rows does not leave the new table
    // marked as modified.
    conti->SetModified(false, true);
}
