/*
 * Builds the column lists and tables for VAT codes and items, plus the VAT columns of the
 * transactions table. Each column list starts from a local array of column numbers, texts and
 * flags, which a loop turns into columns with the right rounding, limits and protection. The
 * CreateUnit methods then put such a list into a new table as two views, a base view and a wider
 * or differently focused one. The ShowTabMov methods change nothing but visibility in an existing
 * view. Tables are plain pointers until AggiungiTabella hands them to the document or deletes
 * them.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/texts/contatext.h"

#include <initializer_list>

namespace {

constexpr int centro = 2;

// Touches just the listed columns. The others keep their visibility, so the result depends on the
// state of the view beforehand.
void showColumns(ColonnaList& vista, std::initializer_list<int> campi, bool visibile)
{
    for (const int ncd : campi)
        vista.SetColonnaVisibile(ncd, visibile);
}

} // namespace

// The heading is made with the document's current language, and the column is marked as a system
// column. Protection, alignment and visibility are left to the caller.
TipoColonna ContBase::ColonnaSistema(
    const TextDef& testo, int ncd, const TipoDefCampo& def, int larghezza) const
{
    TipoColonna colonna(
        TipoNomeCampoCrea(testo, GetCartella()->LangCurrent()), ncd, def, larghezza);
    colonna.SetDiSistema(true);
    return colonna;
}

// Codes are forced to upper case unless the document allows lower case accounts, so code columns
// should take their definition from here to follow the same setting.
TipoDefCampo ContBase::DefCodice() const
{
    TipoDefCampo def(TVC_TESTO);
    def.maiuscolo = !datiBaseConta.ConContiMinuscolo;
    return def;
}

// For amounts in the base currency: decimals and rounding follow the document settings.
// DefImportoDivisa is the counterpart for other currencies.
TipoDefCampo ContBase::DefImporto() const
{
    TipoDefCampo def(TVC_IMPORTO);
    def.arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    return def;
}

// Takes its rounding from the accounting data instead of the document, so currency amounts can
// have a different number of decimals from base amounts.
TipoDefCampo ContBase::DefImportoDivisa() const
{
    TipoDefCampo def(TVC_IMPORTO);
    def.arrotonda = datiBaseConta.ArrotondaDivisa;
    return def;
}

// Exchange rates keep 12 decimals whatever the amounts use; just the rounding type is taken over
// from the document.
TipoDefCampo ContBase::DefCambio() const
{
    TipoDefCampo def(TVC_NUMERO);
    def.arrotonda = CArrotonda(12, GetCartella()->GetDatiBase().GetArrotondaImporto().roundType());
    return def;
}

// The caller owns the returned table until it is passed to AggiungiTabella.
KDTabDati* ContBase::NuovaTabella(int id, const TextDef& nome, int ncdChiave) const
{
    auto* tabella = new KDTabDati(GetCartella(), id);
    tabella->SetName(TipoNomeCampoCrea(nome, GetCartella()->LangCurrent()));
    // Zero or a negative number leaves the key column unset.
    if (ncdChiave > 0)
        tabella->NrCampoChiaveSet(ncdChiave);
    // The new table starts with one row instead of being empty.
    tabella->RigaAppend();
    return tabella;
}

// Stores the given columns as view 1, the default view. The list is taken by value, so numbering
// it here does not alter the caller's copy, which CreateUnitItems goes on to reuse for a second
// view.
void ContBase::ImpostaTabellaUtente(KDTabDati* tabella, ColonnaList vista, int ordine)
{
    vista.SetNrVista(1);
    tabella->GetVisteList().SetVista(vista);
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetOrdineVisualizzazione(ordine);
}

// Takes over the table. If the document refuses it, the table is deleted and membro becomes null,
// so after a false result the caller must not use its own pointer again. On success membro points
// to the added table.
bool ContBase::AggiungiTabella(KDTabDati*& membro, KDTabDati* tabella)
{
    if (!GetCartella()->AddKivDataUnit(tabella)) {
        delete tabella;
        membro = nullptr;
        return false;
    }
    membro = tabella;
    return true;
}

// All columns are created hidden; the ShowTabMovColonneIva methods later reveal the set that is
// wanted. Two settings have a direct effect here: whether users may edit 1131, and the rounding of
// amounts.
ColonnaList ContBase::CreateCampiIvaMov() const
{
    const struct
    {
        int ncd;
        ContaText::TextId testo;
        TipoValoreCampo tipo;
        int larghezza;
        bool centrata;
        bool protetta;
    } colonne[] = {
        { 1111, ContaText::CD_MOV_IVA_COD, TVC_TESTO, 100, true, false },
        { 1131, ContaText::CD_MOV_IVA_IMPORTOBASEIS, TVC_NUMERO, 150, true,
            !datiBaseConta.utenteModificaIvaImportoBaseIs },
        { 1110, ContaText::CD_MOV_IVA_EXTRAINFO, TVC_TESTO, 200, true, false },
        { 1112, ContaText::CD_MOV_IVA_PERC, TVC_NUMERO, 100, false, true },
        { 1119, ContaText::CD_MOV_IVA_PERC_EFF, TVC_NUMERO, 100, false, true },
        { 1100, ContaText::CD_MOV_IVA_IMPONIB, TVC_IMPORTO, 200, false, true },
        { 1115, ContaText::CD_MOV_IVA_IMPORTO, TVC_IMPORTO, 200, false, true },
        { 1114, ContaText::CD_MOV_IVA_CONTO, TVC_TESTO, 150, true, true },
        { 1120, ContaText::CD_MOV_IVA_CONTO_DES, TVC_TESTO, 300, false, true },
        { 1116, ContaText::CD_MOV_IVA_PERCNONDED, TVC_NUMERO, 120, false, false },
        { 1126, ContaText::CD_MOV_IVA_IMPORTO_NONDED, TVC_IMPORTO, 200, false, true },
        { 1117, ContaText::CD_MOV_IVA_IMP_CONTAB, TVC_IMPORTO, 200, false, true },
        { 1118, ContaText::CD_MOV_IVA_PARTITA_FISCALE, TVC_TESTO, 200, false, false },
    };
    const int tipoArrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto().roundType();
    ColonnaList lista;
    for (const auto& c : colonne) {
        // The plain definition for the type is a starting point. The cases below either replace it
        // whole or add limits and rounding to it.
        TipoDefCampo def(c.tipo);
        switch (c.ncd) {
        case 1111:
        case 1110:
        case 1114:
            def = DefCodice();
            break;
        // Values from 0 to 2 are allowed. The column is protected unless the setting lets users
        // change it.
        case 1131:
            def.SetValMin(QStringLiteral("0"));
            def.SetValMax(QStringLiteral("2"));
            break;
        // All three percentages use two decimals with the document's rounding type, but their
        // limits differ: 1112 has none, 1119 must not be negative, and 1116 must lie between 0 and
        // 100.
        case 1112:
        case 1119:
        case 1116:
            def.arrotonda = CArrotonda(2, tipoArrotonda);
            if (c.ncd != 1112)
                def.SetValMin(QStringLiteral("0"));
            if (c.ncd == 1116)
                def.SetValMax(QStringLiteral("100"));
            break;
        default:
            // This replaces def completely, so it must come before the minimum for 1115 is set, or
            // that limit would be lost.
            if (c.tipo == TVC_IMPORTO)
                def = DefImporto();
            if (c.ncd == 1115)
                def.SetValMin(QStringLiteral("0"));
            break;
        }
        TipoColonna colonna = ColonnaSistema(ContaText(c.testo, -1), c.ncd, def, c.larghezza);
        if (c.centrata)
            colonna.SetAllineamento(centro);
        colonna.SetDiSistemaProtetto(c.protetta);
        colonna.SetVisible(false);
        lista.append(colonna);
    }
    return lista;
}

// Reveals columns without hiding any, so it gives the small set just when the other VAT columns
// are still hidden, as CreateCampiIvaMov leaves them.
void ContBase::ShowTabMovColonneIvaMinimo(ColonnaList& vista) const
{
    vista.SetColonnaVisibile(1111, true);
    // Shown under the same setting that removes its protection, so it appears where users can edit
    // it.
    vista.SetColonnaVisibile(1131, datiBaseConta.utenteModificaIvaImportoBaseIs);
    showColumns(vista, { 1112, 1117 }, true);
}

// Wider than the minimal set, and it also hides 1113 and 1142, two columns that CreateCampiIvaMov
// does not create. Columns 1115, 1114 and 1126 are not touched; ShowTabMovColonneIvaTutti adds
// those.
void ContBase::ShowTabMovColonneIvaParz(ColonnaList& vista) const
{
    vista.SetColonnaVisibile(1111, true);
    vista.SetColonnaVisibile(1131, datiBaseConta.utenteModificaIvaImportoBaseIs);
    showColumns(vista, { 1113, 1142 }, false);
    showColumns(vista, { 1112, 1100, 1116, 1117, 1118, 1119 }, true);
}

void ContBase::ShowTabMovColonneIvaTutti(ColonnaList& vista) const
{
    // Here 1131 is shown whatever the setting says, so it may be visible but protected.
    showColumns(vista, { 1111, 1131 }, true);
    showColumns(vista, { 1113, 1142 }, false);
    showColumns(vista, { 1115, 1100, 1112, 1119, 1114, 1116, 1126, 1117, 1118 }, true);
}

ColonnaList ContBase::CreateCampiIvaCod() const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(
        TipoNomeCampoCrea(ContaText(ContaText::IVACOD_NOMETAB, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    AppExtention::CreateCampiBase(lista, datiBase, 0);

    // Names the treatment of a column in the array, so the loop can choose by rule instead of by
    // column number. Nessuna keeps the plain definition of the type.
    enum Regola { Nessuna, Codice, Scelta, Percentuale, Arrotondamento };
    const struct
    {
        int ncd;
        ContaText::TextId testo;
        TipoValoreCampo tipo;
        int larghezza;
        int allineamento;
        bool visibile;
        Regola regola;
    } colonne[] = {
        { 1010, ContaText::CD_IVACOD_ID_GRUPPO, TVC_TESTO, 125, 0, true, Codice },
        { 1011, ContaText::CD_IVACOD_ID_CODICE, TVC_TESTO, 125, 0, true, Codice },
        { 1012, ContaText::CD_IVACOD_DES, TVC_TESTO, 700, 0, true, Nessuna },
        { 1027, ContaText::CD_IVACOD_DISABLE, TVC_NUMERO, 100, 1, false, Scelta },
        { 1013, ContaText::CD_IVACOD_RAGR_GR0, TVC_TESTO, 125, centro, true, Codice },
        { 1022, ContaText::CD_IVACOD_RAGR_GR1, TVC_TESTO, 125, centro, true, Nessuna },
        { 1023, ContaText::CD_IVACOD_RAGR_GR2, TVC_TESTO, 125, centro, false, Nessuna },
        { 1015, ContaText::CD_IVACOD_DOVUTA, TVC_BOOL, 150, centro, true, Nessuna },
        { 1018, ContaText::CD_IVACOD_IMPORTOBASEIS, TVC_NUMERO, 150, centro, true, Scelta },
        { 1016, ContaText::CD_IVACOD_PERC_IVA, TVC_NUMERO, 150, 1, true, Percentuale },
        { 1019, ContaText::CD_IVACOD_PERC_ALLORDO, TVC_BOOL, 150, centro, true, Nessuna },
        { 1026, ContaText::CD_IVACOD_PERCNONDED, TVC_NUMERO, 120, 1, true, Percentuale },
        { 1017, ContaText::CD_IVACOD_CONTO_IVA, TVC_TESTO, 200, 0, true, Codice },
        { 1021, ContaText::CD_IVACOD_ROUNDMINAMOUNT, TVC_IMPORTO, 200, 1, false, Arrotondamento },
        { 1020, ContaText::CD_IVACOD_NOWARNING, TVC_BOOL, 200, centro, false, Nessuna },
    };
    const CArrotonda& arrotondaImporto = datiBase.GetArrotondaImporto();
    for (const auto& c : colonne) {
        TipoDefCampo def(c.tipo);
        switch (c.regola) {
        case Codice:
            def = DefCodice();
            break;
        case Scelta:
            def.SetValMin(QStringLiteral("0"));
            def.SetValMax(QStringLiteral("2"));
            break;
        // Rounds half up to two decimals regardless of the document's rounding type, unlike the
        // percentages in CreateCampiIvaMov. Negative values are ruled out for both columns, but
        // just 1026 is capped at 100.
        case Percentuale:
            def.arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
            def.SetValMin(QStringLiteral("0"));
            if (c.ncd == 1026)
                def.SetValMax(QStringLiteral("100"));
            break;
        // Uses the finer of the two precisions, so a minimum step can be entered for either kind
        // of amount: with 2 decimals for amounts and 3 for currencies, the column gets 3.
        case Arrotondamento:
            def.arrotonda = CArrotonda(
                qMax(arrotondaImporto.decimals(), datiBaseConta.ArrotondaDivisa.decimals()),
                arrotondaImporto.roundType());
            break;
        case Nessuna:
            break;
        }
        TipoColonna colonna = ColonnaSistema(ContaText(c.testo, -1), c.ncd, def, c.larghezza);
        colonna.SetAllineamento(c.allineamento);
        colonna.SetVisible(c.visibile);
        lista.append(colonna);
    }
    return lista;
}

// Builds both views from one list. View 1 has to be stored before the list is renumbered to 10 and
// more columns are revealed, otherwise the base view would get those changes too.
KDTabDati* ContBase::CreateUnitIvaCod() const
{
    KDTabDati* tabella = NuovaTabella(110, ContaText(ContaText::IVACOD_NOMETAB, -1), 1011);
    const LangModule* lingua = GetCartella()->LangCurrent();
    ColonnaList vista = CreateCampiIvaCod();
    vista.SetNrVista(1);
    vista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    tabella->GetVisteList().SetVista(vista);
    vista.SetNrVista(10);
    vista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    // Four of these are hidden in the base view: 1027, 1023, 1020 and 1021. The other three are
    // already visible there.
    showColumns(vista, { 1027, 1022, 1023, 1019, 1026, 1020, 1021 }, true);
    tabella->GetVisteList().SetVista(vista);
    tabella->GetVisteList().SetDefaultNrVista(1);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetOrdineVisualizzazione(6);
    return tabella;
}

// The set of columns depends on the settings: without multiple currencies or without VAT the
// matching columns are not created at all, rather than just hidden.
ColonnaList ContBase::CreateCampiItems() const
{
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    ColonnaList lista(
        TipoNomeCampoCrea(ContaText(ContaText::ITEMS_NOMETAB, -1), datiBase.LangModuleCurrent()));
    lista.SetDiSistema(true);
    lista.SetNrVista(1);
    // Condition under which a column exists. It is separate from visibile, which applies once the
    // column has been created.
    enum Quando { Sempre, ConMultidivisa, ConIva };
    const struct
    {
        int ncd;
        int id;
        bool visibile;
        bool protetta;
        Quando quando;
    } colonne[] = {
        { 1010, ContColumns::CD_GENERAL_GRUPPO, true, false, Sempre },
        { 1011, ContColumns::CD_GENERAL_ITEM_ID, true, false, Sempre },
        { 1012, ContColumns::CD_GENERAL_DESCRIPTION, true, false, Sempre },
        { 103, BaseColumns::CD_BASE_NOTES, false, false, Sempre },
        { 1013, ContColumns::CD_GENERAL_RAGR_GR0, true, false, Sempre },
        { 1014, ContColumns::CD_GENERAL_DISABLE, false, false, Sempre },
        { 1015, ContColumns::CD_GENERAL_CONTO, true, false, Sempre },
        { 1017, ContColumns::CD_GENERAL_SIGLA_DIVISA, true, false, ConMultidivisa },
        { 1016, ContColumns::CD_GENERAL_COD_IVA, true, false, ConIva },
        { 1018, ContColumns::CD_GENERAL_ITEM_UNITREF, true, false, Sempre },
        { 1019, ContColumns::CD_GENERAL_ITEM_SELLINPRICE, true, false, Sempre },
        { 1020, ContColumns::CD_GENERAL_ITEM_COST, true, false, Sempre },
        { 1040, ContColumns::CD_GENERAL_QUANTITY_BEGIN, false, false, Sempre },
        { 1041, ContColumns::CD_GENERAL_PRICE_BEGIN, false, false, Sempre },
        { 1042, ContColumns::CD_GENERAL_VALUE_BEGIN, false, true, Sempre },
        { 1043, ContColumns::CD_GENERAL_EXCHANGE_BEGIN, false, false, ConMultidivisa },
        { 1044, ContColumns::CD_GENERAL_VALUE_BEGIN_CURRENCY, false, true, ConMultidivisa },
        { 1050, ContColumns::CD_GENERAL_QUANTITY_CURRENT, false, true, Sempre },
        { 1051, ContColumns::CD_GENERAL_PRICE_CURRENT, false, false, Sempre },
        { 1052, ContColumns::CD_GENERAL_VALUE_CURRENT, false, true, Sempre },
        { 1053, ContColumns::CD_GENERAL_EXCHANGE_CURRENT, false, false, ConMultidivisa },
        { 1054, ContColumns::CD_GENERAL_VALUE_CURRENT_CURRENCY, false, true, ConMultidivisa },
    };
    for (const auto& c : colonne) {
        // With ConMultidivisa off, 1017, 1043, 1044, 1053 and 1054 are skipped; with ConIva off,
        // 1016 is.
        if ((c.quando == ConMultidivisa && !datiBaseConta.ConMultidivisa)
            || (c.quando == ConIva && !datiBaseConta.ConIva))
            continue;
        // The id of column 103 belongs to BaseColumns, while the others belong to ContColumns.
        // Since the array holds both as int, 103 must be kept away from the cast to
        // ContColumns::TextId.
        TipoColonna colonna = c.ncd == 103
            ? BaseColumns::CreateColonna(BaseColumns::CD_BASE_NOTES, datiBase, {}, 0, QString())
            : ContColumns::CreateColonna(c.ncd, ContColumns::TextId(c.id), datiBase);
        colonna.SetDiSistema(true);
        colonna.SetVisible(c.visibile);
        // Set just where the array asks for it, so the other columns keep whatever protection
        // CreateColonna gave them.
        if (c.protetta)
            colonna.SetDiSistemaProtetto(true);
        lista.append(colonna);
    }
    return lista;
}

KDTabDati* ContBase::CreateUnitItems() const
{
    KivCartella* cartella = GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    // Files keep 1038 as the key number; the item id itself is 1011.
    KDTabDati* tabella = NuovaTabella(107, ContaText(ContaText::ITEMS_NOMETAB, -1), 1038);
    ColonnaList vista = CreateCampiItems();
    vista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    // Stores the list as view 1 before it is changed below for the amounts view.
    ImpostaTabellaUtente(tabella, vista, 8);
    // The amounts view starts from nothing. Without this, columns visible in the base view but
    // missing from the list below, such as 1015, 1019 and 1020, would show up in it as well.
    vista.SetAllHidden(true);
    vista.SetNrVista(12);
    vista.SetNomeVista(
        TipoNomeCampoCrea(ContaText(ContaText::ITEMS_VISTAIMPORTI, -1), lingua), true);
    // The list is the same for all documents, although its currency columns, 1017, 1043, 1044,
    // 1053 and 1054, are in vista just when multiple currencies are on.
    showColumns(vista,
        { 1010, 1011, 1012, 1013, 1017, 1018, 1040, 1041, 1042, 1043, 1044, 1050, 1051, 1052, 1053,
            1054 },
        true);
    // Adds view 12 next to view 1, which stays the default set by ImpostaTabellaUtente.
    tabella->GetVisteList().SetVista(vista);
    return tabella;
}
