/*
 * Proposes completions for the cell the user is typing in. GetSmartFillsAttribute tells the editor
 * how a column completes, and GetSmartFills fills a KivPairModel with pairs of key and
 * description. Both choose their branch by table and column number, so a new column usually needs
 * an entry in each. A branch either adds its pairs directly or sets up a ParamAddToListBox and
 * leaves the search through the rows to SmartFillBase. The rows come from the document's tables,
 * the memorized transactions and, where the base data ask for it, last year's file.
 */
#include "kivapp/contbase/contbase.h"

#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/csystem.h"
#include "system/langmodule.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The number alone does not make a table the memorized transactions: IsTabExempiMov also wants
// table 103 as its origin.
constexpr int IdEsempi = 1001;
constexpr int NcdDescrizione = 1012;
constexpr int NcdId = 1011;
constexpr int NcdGruppo = 1010;

// QT_TRANSLATE_NOOP marks the text for extraction but leaves it in English. The translation is
// looked up at run time with the same context, "ContBase", and %1 then takes the name of the
// period.
const char* const testoFineMese = QT_TRANSLATE_NOOP("ContBase", "%1 - End of month");
const char* const testoNonRipetere = QT_TRANSLATE_NOOP("ContBase", "Don't repeat");
const char* const testoNuovoAnno0
    = QT_TRANSLATE_NOOP("ContBase", "Increment the date by a year when creating a new year file");
const char* const testoNuovoAnno1 = QT_TRANSLATE_NOOP("ContBase", "Don't change date");
const char* const testoNuovoAnno2
    = QT_TRANSLATE_NOOP("ContBase", "Do not carry this transaction in the new year file");

// Gives 0 when there are no settings or the limit is zero or negative.
// GetSmartFills_Conto_AddNcdCercaIn also looks at this value to choose the columns to search.
int limitSmartFill()
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    return impostazioni && impostazioni->LimitSmartFill > 0 ? impostazioni->LimitSmartFill : 0;
}

// Null for a missing table. Code that dereferences the result tests the table first, while
// GetSmartFills_Texts accepts the null.
const RigaList* mainRows(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

bool inList(int valore, std::initializer_list<int> lista)
{
    return std::find(lista.begin(), lista.end(), valore) != lista.end();
}

// The range includes both ends: 1100 and 1110 are address columns and 1115 is not.
// GetSmartFillsAttribute and GetSmartFills share this test, so that the same columns are switched
// on and filled.
bool isAddressColumn(int ncd)
{
    return (ncd >= 1100 && ncd <= 1110) || inList(ncd, { 1116, 1130, 1040, 1041 });
}

// The first pair with a key stays, so a description already in the model is not replaced by a
// later, plainer proposal.
void addIfMissing(KivPairModel& model, const QString& chiave, const QString& valore)
{
    if (model.kivFindRowFromKey(chiave) < 0)
        model.kivAddPair(chiave, valore);
}

} // namespace

// Lets the memorized rows be completed like transactions, since their table was derived from table
// 103 and uses the same column numbers.
bool ContBase::IsTabExempiMov(int nrTabella) const
{
    if (nrTabella != IdEsempi)
        return false;
    const KDTabDati* esempi = GetCartella()->GetTabDati(IdEsempi);
    return esempi && esempi->GetIdTabellaOrigine() == 103;
}

// Null without a transactions table, which the callers have to allow for.
const RigaList* ContBase::recurringRows()
{
    if (!tabMov)
        return nullptr;
    // Must come before the list is read, so that the templates are taken after the document has
    // stored its example rows.
    GetCartella()->SalvaRigheEsempi();
    return tabMov->GetRigheMap(RigaList::ListaTemplates);
}

// Both the option and a file name are needed. With the option on but no file named, the lists stay
// with the current year.
bool ContBase::usesPreviousYearRows() const
{
    return datiBaseConta.RiprendiDesMovAnnoPrec && !datiBaseConta.NomeFileAnnoPrecedente.isEmpty();
}

// Tells the editor whether a cell completes, whether it is made of parts and by which separator,
// and whether the typed text gives way to the key. A column that no branch recognizes leaves here
// with its separator set and completion untouched.
void ContBase::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const bool movimento = t == 103 || t == 106 || t == 120 || IsTabExempiMov(t);
    // Column 1030 is split at the colon whatever the user's setting, because GetSmartFills_TipoDoc
    // splits the text at a colon too.
    if (movimento && c == 1030) {
        attributo.separator = QLatin1Char(':');
        attributo.multiPart = true;
    } else {
        attributo.separator
            = QLatin1Char(datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti ? '-' : ':');
    }
    // Flags are added and not taken away: for column 1030 the later call with parti false leaves
    // the multiPart set above as it was.
    const auto set = [&](bool parti, bool chiave) {
        attributo.completion = true;
        attributo.multiPart |= parti;
        attributo.replaceWithKey |= chiave;
    };
    // Column 1015 here and column 1017 of table 110 are multi-part because their lists come from
    // GetSmartFills_ContoNormale, which completes just the part under the cursor.
    if (t == 107) {
        if (c == 1015)
            set(true, true);
        else if (inList(c, { 1013, 1014, 1016, 1017 }))
            set(false, true);
    } else if (t == 110) {
        if (c == 1017)
            set(true, true);
        else if (inList(c, { 1013, 1018, 1027 }))
            set(false, true);
    } else if ((t == 100 || t == 101) && inList(c, { 1013, 1014, 1021, 1042, 1050, 4 })) {
        set(false, true);
    } else if (t == 100 && c == 1062) {
        set(true, true);
        // Replaces the separator chosen at the top, so this has to stay after it.
        attributo.separator = QLatin1Char(';');
    } else if (t == 100 && isAddressColumn(c)) {
        set(false, false);
    } else if (t == 106 && (c == 1061 || c == 1062)) {
        set(false, true);
    } else if (movimento) {
        // In these columns the typed text is completed without being replaced by a key. The next
        // group, accounts and codes among them, can be found by description, so there the key
        // takes the place of what was typed.
        if (inList(c, { 1010, 1011, 1012, 1015, 1016, 1017, 1018, 1019, 1031, 1034, 1060 }))
            set(false, false);
        else if (inList(c, { 1020, 1021, 1022, 1030, 1038, 1110, 1111, 1131 }))
            set(false, true);
        else if (tabMov && tabMov->ExistColonna(c)
            && tabMov->GetColonna(c).GetDefCampo().tipo == TVC_TESTO)
            set(false, false);
    } else if (t == 105 && c == 1019) {
        set(false, false);
    }
    // Comes last, so the base class receives the attributes already filled in for this table and
    // column.
    KivAction::GetSmartFillsAttribute(posizione, attributo);
}

// Finds the list for a cell. With filtra false the user asks for the whole list, which the
// branches using filtroChiesto give; those that take T go on filtering by the typed text. A cell
// that matches no branch leaves the model as it came.
void ContBase::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const int riga = posizione.nrRiga;
    const QString T = testo.toUpper();
    // For the typed text "ab" this is "AB" when filtering and empty otherwise, while T stays "AB"
    // in both cases.
    const QString filtroChiesto = filtra ? T : QString();
    const bool movimento = t == 103 || t == 106 || IsTabExempiMov(t);
    const LangModule* lingua = GetCartella()->LangCurrent();
    const auto tr = [&](ContaText::TextId id) { return ContaText(id, -1).translate(lingua); };

    // A list of a table's rows: key column, searched and described by the
    // description, every value kept.
    const auto listaRighe = [&](KDTabDati* tabella, int ncdChiave, const QString& filtro,
                                int ncdDisabilita, QChar escluso = QChar()) {
        // A document may lack the table, for example the VAT codes; the list then gets no rows.
        if (!tabella)
            return;
        ParamAddToListBox r(mainRows(tabella), filtro, ncdChiave, NcdDescrizione);
        r.ncdDisabilitato = ncdDisabilita;
        r.tutteLeRighe = true;
        if (!escluso.isNull())
            r.primiCaratteriEsclusi = QString(escluso);
        SmartFillBase::TrovaRighe(r, model);
    };
    // Counts on three consecutive text ids, the first for the empty key and the next two for "1"
    // and "2". Moving one of them in the enumeration would put the wrong text beside a key.
    const auto disabilita = [&](ContaText::TextId primo) {
        model.kivAddPair(QString(), tr(primo));
        model.kivAddPair(QStringLiteral("1"), tr(ContaText::TextId(primo + 1)));
        model.kivAddPair(QStringLiteral("2"), tr(ContaText::TextId(primo + 2)));
    };

    if ((t == 100 || t == 101) && c == 1014) {
        // The key is the group column, not the account id, and groups that begin with '#' are left
        // out.
        listaRighe(t == 100 ? tabConti : tabCategorie, NcdGruppo, filtroChiesto, 1021, '#');
    } else if (((t == 100 || t == 101) && c == 1042) || (t == 107 && c == 1016)) {
        listaRighe(tabIvaCod, NcdId, filtroChiesto, 1027);
    } else if ((t == 100 || t == 101) && c == 1021) {
        disabilita(ContaText::TXT_CONTO_DISABLE_NONE);
    } else if (t == 110 && c == 1027) {
        disabilita(ContaText::TXT_VATCODE_DISABLE_NONE);
    } else if (t == 107 && c == 1014) {
        disabilita(ContaText::TXT_CONTO_DISABLE_NONE);
    } else if (t == 100 && isAddressColumn(c)) {
        // Last year's transactions hold nothing under these column numbers.
        GetSmartFills_Texts(mainRows(tabConti), posizione, T, model, false);
    } else if (IsTabExempiMov(t) && c == 1011) {
        // The memorized-texts table shows the memorized rows in their order.
        GetSmartFills_Texts(recurringRows(), posizione, filtroChiesto, model, true);
        // Set again here because GetSmartFills_Texts returns before setting it when there are no
        // memorized rows.
        model.setShowOnlyKey(true);
    } else if (movimento) {
        // The row number means something in the transactions table alone. For a row of another
        // table, -1 keeps an unrelated transaction from being left out of the list.
        const int rigaMov = t == 103 ? riga : -1;
        if (inList(c, { 1010, 1015, 1016, 1017, 1018, 1060 })) {
            GetSmartFills_Data(posizione, datiBaseConta, T, model);
        } else if (c == 1011) {
            // Just the transactions table also offers the codes of the memorized transactions; the
            // other tables get progressive numbers.
            if (t == 103)
                GetSmartFills_Doc(T, true, model);
            else
                SmartFillBase::GetSmartFills_DocProgressive(
                    GetCartella(), posizione, false, T, model);
        } else if (c == 1012) {
            GetSmartFills_Des(T, model, rigaMov);
        } else if (c == 1019) {
            GetSmartFills_DocProt(T, 1019, model);
        } else if (c >= 1020 && c <= 1022) {
            // The column picks the level by its distance from 1020: 1020 gives '.', 1021 gives ','
            // and 1022 gives ';'.
            const char livelli[] = { '.', ',', ';' };
            GetSmartFills_ContoCC(T, QLatin1Char(livelli[c - 1020]), model);
        } else if (c == 1030) {
            // Gets the text as typed rather than T, because the cursor position refers to that
            // text.
            GetSmartFills_TipoDoc(posizione, testo, posizioneCursore, false, model);
        } else if (c == 1031) {
            // The counterparty is read in the cell's own row, of whichever table.
            GetSmartFills_DocInvoice(T, model, riga, GetCartella()->GetTabDati(t));
        } else if (c == 1038 && tabItems) {
            ParamAddToListBox r(mainRows(tabItems), T, NcdId, NcdDescrizione);
            // A leading minus belongs to the entry and not to the item. Typing "-AB" searches for
            // "AB", and the minus is handed back as the prefix of the keys.
            if (r.testo.startsWith(QLatin1Char('-'))) {
                r.testo.remove(0, 1);
                r.prefissoChiave = QStringLiteral("-");
            }
            r.tutteLeRighe = true;
            SmartFillBase::TrovaRighe(r, model);
        } else if (c == 1061) {
            GetSmartFills_Ripetizione(T, model);
        } else if (c == 1062) {
            GetSmartFills_ForNewYear(T, model);
        } else if (c == 1110 && tabIvaCod) {
            ParamAddToListBox r(mainRows(tabIvaCod), T, NcdId, NcdDescrizione);
            r.ncdCercaIn.clear();
            // A space at the end means that one code is complete and another follows. For "V1 "
            // the search text is emptied, so the codes are listed afresh, and "V1 " becomes the
            // prefix that keeps what was already typed.
            if (!T.isEmpty() && T.endsWith(QLatin1Char(' '))) {
                r.testo.clear();
                r.prefissoChiave = T;
            }
            // Comes after the test for the space, so the whole list is shown without losing the
            // prefix.
            if (!filtra)
                r.testo.clear();
            // Asks for the codes of the first ':' level, the ones that column 1111 below leaves
            // out.
            r.caratteriLivello = QStringLiteral(":");
            r.livello = 1;
            r.tutteLeRighe = true;
            SmartFillBase::TrovaRighe(r, model);
        } else if (c == 1111 && tabIvaCod) {
            ParamAddToListBox r(mainRows(tabIvaCod), filtroChiesto, NcdId, NcdDescrizione);
            // Tests T and not the search text, which is empty when the whole list is asked for.
            // The minus is then still put before the keys.
            if (T.startsWith(QLatin1Char('-'))) {
                if (r.testo.startsWith(QLatin1Char('-')))
                    r.testo.remove(0, 1);
                r.prefissoChiave = QStringLiteral("-");
            }
            r.primiCaratteriEsclusi = QStringLiteral(":");
            r.ncdDisabilitato = 1027;
            r.tutteLeRighe = true;
            SmartFillBase::TrovaRighe(r, model);
        } else if (c == 1131) {
            GetSmartFills_ImportoBaseIs(model);
        } else if (tabMov && tabMov->ExistColonna(c)
            && tabMov->GetColonna(c).GetDefCampo().tipo == TVC_TESTO) {
            // A copy, because the position is constant and its row must be the one that counts for
            // the transactions table.
            TabDatiPosition cella = posizione;
            cella.nrRiga = rigaMov;
            GetSmartFills_Texts(mainRows(tabMov), cella, T, model, true);
        }
    } else if (t == 105 && c == 1019) {
        // With no transaction rows involved, the date is completed from the rows of table 105
        // itself.
        GetSmartFills_Data(posizione, datiBaseConta, T, model);
    } else if (t == 107 && c == 1013) {
        listaRighe(tabItems, NcdGruppo, T, 0);
    } else if (t == 110 && c == 1013) {
        listaRighe(tabIvaCod, NcdGruppo, T, 0);
    } else if ((t == 107 && c == 1015) || (t == 110 && c == 1017)) {
        // Accounts and categories are both searched, in that order.
        GetSmartFills_ContoNormale(T, posizioneCursore, true, true, model);
    } else if (t == 110 && c == 1018) {
        GetSmartFills_ImportoBaseIs(model);
    }
}

// Proposes texts already used in the same column, which serves as key and description alike. The
// row in posizione is an index into righe, or -1 to leave no row out.
void ContBase::GetSmartFills_Texts(const RigaList* righe, const TabDatiPosition& posizione,
    const QString& filtro, KivPairModel& model, bool annoPrecedente)
{
    if (!righe)
        return;
    const int ncd = posizione.nrColonna;
    ParamAddToListBox r(righe, filtro, ncd, ncd);
    // The cell being edited would otherwise propose its own text.
    r.rigaEsclusa = posizione.nrRiga;
    SmartFillBase::TrovaRighe(r, model);
    if (annoPrecedente && usesPreviousYearRows()) {
        AggiornaListaMovAnnoPrec();
        // The same parameters are used again on last year's rows, so filter and columns stay
        // equal. The excluded row goes back to -1 because its number belongs to the other list.
        r.righe = &listaMovAnnoPrec;
        // Last year's rows are searched from the bottom, so the latest ones come first.
        r.dalFondo = true;
        r.rigaEsclusa = -1;
        SmartFillBase::TrovaRighe(r, model);
    }
    model.setShowOnlyKey(true);
}

// The keys "0", "1" and "2" pair with three text ids in a row starting at
// TXT_IVACOD_IMPORTOBASEIS_0. The description is shown as well, since a bare digit would tell the
// user little.
void ContBase::GetSmartFills_ImportoBaseIs(KivPairModel& model)
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    model.setShowOnlyKey(false);
    for (int i = 0; i < 3; ++i)
        model.kivAddPair(QString::number(i),
            ContaText(ContaText::TextId(ContaText::TXT_IVACOD_IMPORTOBASEIS_0 + i), -1)
                .translate(lingua));
}

// Replaces the columns to search according to what the file keeps: VAT data and addresses are
// searched just when the base data have them. Set maxElementi before the call, as both callers do,
// because a positive limit adds the id to the columns.
void ContBase::GetSmartFills_Conto_AddNcdCercaIn(KDTabDati*, ParamAddToListBox& r) const
{
    r.ncdCercaIn = { NcdDescrizione };
    if (r.maxElementi > 0)
        r.ncdCercaIn.append(NcdId);
    if (datiBaseConta.ConIva)
        r.ncdCercaIn << 1040 << 1041 << 1042;
    if (datiBaseConta.ConIndirizziInTabConti)
        r.ncdCercaIn << 1101 << 1102 << 1104 << 1105 << 1106 << 1107 << 1108 << 1110 << 1115
                        << 1114 << 1122;
}

// Completes one part of an account with segments. In "1000:A" with the cursor in the second part,
// the filter is "A" and the part index 1, so first-level segments are searched; in the first part
// the index is 0 and accounts are searched.
void ContBase::GetSmartFills_ContoNormale(
    const QString& testo, int posizioneCursore, bool inConti, bool inCategorie, KivPairModel& model)
{
    const TipoCampoConParti parti = GetCampoConParti();
    TipoCampoConPartiInfo info;
    const QString parte = parti.GetPartAtPos(testo, posizioneCursore, &info);
    const int d = info.id;
    ParamAddToListBox r(nullptr, parte, NcdId, NcdDescrizione);
    r.ncdDisabilitato = 1021;
    r.maxElementi = limitSmartFill();
    r.tutteLeRighe = true;
    if (d <= 0) {
        // Codes with these first characters are cost centers and segments, which have no place in
        // the first part.
        r.primiCaratteriEsclusi = QStringLiteral(".,;:");
    } else {
        // In the tables a segment is marked by colons whatever the separator in the cell, so the
        // level uses ':' and the key prefix uses the separator in force.
        r.caratteriLivello = QStringLiteral(":");
        r.livello = d;
        r.prefissoChiave = parti.separatoreParti;
    }
    // A cash file takes its accounts from the categories alone, even when asked for both.
    if (inConti && !IsCassa() && tabConti) {
        r.righe = mainRows(tabConti);
        GetSmartFills_Conto_AddNcdCercaIn(tabConti, r);
        SmartFillBase::TrovaRighe(r, model);
    }
    if (inCategorie && tabCategorie) {
        r.righe = mainRows(tabCategorie);
        GetSmartFills_Conto_AddNcdCercaIn(tabCategorie, r);
        SmartFillBase::TrovaRighe(r, model);
    }
    if (d > 0) {
        // The empty-segment symbol is no segment to propose.
        const int vuoto = model.kivFindRowFromKey(TipoCampoConParti::ConstructIdEmpty(1));
        if (vuoto >= 0)
            model.kivRemovePair(vuoto);
    }
}

// Lists the codes of one cost center level, marked by the character in livello. A leading minus is
// taken off for the search and returned as the key prefix, so a negative cost center can be found
// too.
void ContBase::GetSmartFills_ContoCC(QString filtro, QChar livello, KivPairModel& model)
{
    ParamAddToListBox r(nullptr, filtro, NcdId, NcdDescrizione);
    if (r.testo.startsWith(QLatin1Char('-'))) {
        r.testo.remove(0, 1);
        r.prefissoChiave = QStringLiteral("-");
    }
    // Column 1021 holds the disable choice in both tables, so one setting serves the two searches
    // below.
    r.ncdDisabilitato = 1021;
    r.caratteriLivello = livello;
    r.livello = 1;
    r.maxElementi = limitSmartFill();
    r.tutteLeRighe = true;
    if (!IsCassa() && tabConti) {
        r.righe = mainRows(tabConti);
        GetSmartFills_Conto_AddNcdCercaIn(tabConti, r);
        SmartFillBase::TrovaRighe(r, model);
    }
    if (tabCategorie) {
        r.righe = mainRows(tabCategorie);
        GetSmartFills_Conto_AddNcdCercaIn(tabCategorie, r);
        SmartFillBase::TrovaRighe(r, model);
    }
}

// Proposes the number that follows each highest value found in the column, since one column can
// hold several number series. If the next after "R12" is "R13", typing "R" keeps it and typing "S"
// drops it.
void ContBase::GetSmartFills_DocProt(const QString& filtro, int ncd, KivPairModel& model)
{
    if (!tabMov)
        return;
    const QString testo
        = ContaText(ContaText::TXT_INS_NUMPROGRESSIVO, -1).translate(GetCartella()->LangCurrent());
    const QString f = filtro.toUpper();
    for (const QString& massimo : SmartFillBase::GetValoriAlphaNumMax(*mainRows(tabMov), ncd)) {
        // A value with no successor comes back empty and is not proposed.
        const QString successivo = SmartFillBase::GetNextValoreAlphaNum(massimo);
        if (!successivo.isEmpty() && successivo.startsWith(f, Qt::CaseInsensitive))
            model.kivAddPair(successivo, testo);
    }
}

// Puts the next document numbers first and then the codes of the memorized transactions. The
// recurring rows may be missing, in which case the numbers are still offered.
void ContBase::GetSmartFills_Doc(const QString& filtro, bool conRicorrenti, KivPairModel& model)
{
    if (!tabMov)
        return;
    const RigaList* ricorrenti = recurringRows();
    const QString f = filtro.toUpper();
    GetSmartFills_DocProt(f, NcdId, model);
    if (!conRicorrenti || !ricorrenti)
        return;
    const QString testo
        = ContaText(ContaText::TXT_INS_RIPRENDIESEMPI, -1).translate(GetCartella()->LangCurrent());
    QString codicePrecedente;
    bool inizioConAsterisco = false;
    for (int i = 0; i < ricorrenti->count(); ++i) {
        const TipoRiga* riga = ricorrenti->at(i);
        const QString originale = riga->CampoDatiGetString(NcdId);
        const QString codice = originale.trimmed().toUpper();
        // The placeholder DOCNUM is compared before trimming and upper casing. Rows without a code
        // and codes that do not begin with the typed text are passed over.
        if (originale == QLatin1String("DOCNUM") || codice.isEmpty() || !codice.startsWith(f))
            continue;
        // Rows with the same code in a row form a group. When the first description of the group
        // starts with '*', the group gives one proposal; otherwise each of its rows gives one.
        // Three rows "10" beginning with "*Rent" yield one pair, and without the asterisk three.
        if (codice == codicePrecedente) {
            if (inizioConAsterisco)
                continue;
        } else {
            codicePrecedente = codice;
            inizioConAsterisco
                = riga->CampoDatiGetString(NcdDescrizione).startsWith(QLatin1Char('*'));
        }
        model.kivAddPair(codice, testo, stringPair::ExecuteMacro);
    }
}

// An empty group setting means that no account counts as a customer, so it is ruled out before the
// group test. Suppliers follow the same rule below.
bool ContBase::ContoAppartieneAlGruppoClienti(const QString& conto) const
{
    const QString& gruppo = datiBaseConta.Clienti.csGruppo;
    return !gruppo.isEmpty() && ContoAppartieneAlGruppo(conto, gruppo);
}

bool ContBase::ContoAppartieneAlGruppoFornitori(const QString& conto) const
{
    const QString& gruppo = datiBaseConta.Fornitori.csGruppo;
    return !gruppo.isEmpty() && ContoAppartieneAlGruppo(conto, gruppo);
}

// Builds the list when the flag says it is stale. Code that changes what the list depends on has
// to clear listaFattureAperteValida, or the old invoices are offered.
RigaList ContBase::GetListaFattureAperte()
{
    if (!listaFattureAperteValida)
        AggiornaListaFattureAperte();
    return listaFattureAperte;
}

// Proposes open invoices, limited to the counterparty when the row already names one. It needs an
// existing row to read, so a negative row gives no list.
void ContBase::GetSmartFills_DocInvoice(
    const QString& filtro, KivPairModel& model, int riga, KDTabDati* tabella)
{
    // Switching this off for customers or for suppliers stops it for both.
    if (datiBaseConta.Clienti.autoCompleteInvoiceDataIsDisabled
        || datiBaseConta.Fornitori.autoCompleteInvoiceDataIsDisabled || riga < 0 || !tabMov)
        return;
    TipoRiga movimento;
    if (!tabella || !tabella->RigaGet(riga, movimento))
        return;
    QStringList candidati;
    // The order matters, as the first candidate in a customer or supplier group wins. Double entry
    // looks at the two accounts and then at the third cost center.
    if (IsDoppia()) {
        candidati << movimento.CampoDatiGetString(1350) << movimento.CampoDatiGetString(1351);
        QString cc3 = movimento.CampoDatiGetString(1022);
        // The cost center is stored without its level mark, so it is reduced to the plain code and
        // given the ';' before the group test. An empty one stays empty and is skipped in the
        // loop.
        if (!cc3.isEmpty()) {
            cc3 = TipoContiBase::ContoDiversi_GetContoNormale(cc3);
            TipoContiBase::ContabilitaTrasformaInCC(cc3, QLatin1Char(';'));
        }
        candidati << cc3;
    } else {
        candidati << movimento.CampoDatiGetString(1357) << movimento.CampoDatiGetString(1350);
    }
    QString controparte;
    for (const QString& conto : qAsConst(candidati)) {
        if (!conto.isEmpty()
            && (ContoAppartieneAlGruppoClienti(conto) || ContoAppartieneAlGruppoFornitori(conto))) {
            controparte = conto;
            break;
        }
    }
    RigaList fatture;
    const RigaList aperte = GetListaFattureAperte();
    for (int i = 0; i < aperte.count(); ++i) {
        const TipoRiga* fattura = aperte.at(i);
        // With no counterparty found, all open invoices are offered, so the user can start from
        // the invoice.
        if (controparte.isEmpty() || fattura->CampoDatiGetString(2015) == controparte)
            fatture.AddRiga(*fattura, false);
    }
    // The search points at the local list, so it has to finish before this method returns.
    ParamAddToListBox r(&fatture, filtro, 1031, 904);
    r.ncdCercaIn = { 904, 2015, 2018, 1012, 2017, 2035 };
    r.flagsCoppia = stringPair::ExecuteMacro;
    SmartFillBase::TrovaRighe(r, model);
}

// Proposes earlier descriptions with the latest first: the search runs from the bottom and the
// result is not sorted by key. Last year's rows follow those of this year.
void ContBase::GetSmartFills_Des(const QString& filtro, KivPairModel& model, int riga)
{
    if (!tabMov)
        return;
    ParamAddToListBox r(mainRows(tabMov), filtro, NcdDescrizione, NcdDescrizione);
    r.ordinaSuChiave = false;
    r.dalFondo = true;
    r.rigaEsclusa = riga;
    r.maxElementi = limitSmartFill();
    SmartFillBase::TrovaRighe(r, model);
    if (usesPreviousYearRows()) {
        AggiornaListaMovAnnoPrec();
        r.righe = &listaMovAnnoPrec;
        r.rigaEsclusa = -1;
        SmartFillBase::TrovaRighe(r, model);
    }
    const QString comando = QLatin1String(CD_MOV_COMMAND_CHECKBALANCE);
    // The command goes to the top when the typed text is the start of it, or goes on past its end.
    // The empty text is ruled out first, since any string starts with it.
    if (!filtro.isEmpty()
        && (comando.startsWith(filtro, Qt::CaseInsensitive)
            || filtro.startsWith(comando, Qt::CaseInsensitive)))
        model.kivInsertPair(0, comando, QString());
    model.setShowOnlyKey(true);
}

// Completes a partly typed date from a nearby one and proposes a single value. Text that does not
// make a valid date adds no proposal.
void ContBase::GetSmartFills_Data(const TabDatiPosition& posizione, const DatiBaseConta& datiBase,
    const QString& testo, KivPairModel& model)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    if (!tabella)
        return;
    QString base;
    // Looks at up to 20 rows above and stops at the first date found: from row 30 it tries 29 down
    // to 10, from row 3 it tries 2 down to 0. The start of the accounting period and then today
    // stand in when none is found.
    for (int i = posizione.nrRiga - 1; base.isEmpty() && i >= 0 && i >= posizione.nrRiga - 20; --i)
        tabella->CampoDatiGet(i, posizione.nrColonna, base);
    if (base.isEmpty())
        base = datiBase.DataInizio;
    if (base.isEmpty())
        base = CDate::DataOggi();
    const QString formato = CSystem::GetFormatShortDateW(true);
    // Year, month and day of the base date supply what the user has not typed.
    QString data = CStringNumero::ConvIntDateToSNum(
        testo, formato, CDate::GetAnno(base), CDate::GetMese(base), CDate::GetGiorno(base));
    if (data.isEmpty() || !CDate::TestaData(data))
        return;
    QString proposta = CStringNumero::ConvSNumToDateForInput(data, formato);
    // A month typed by its name has no separators to follow: the proposal
    // keeps the regional form.
    const bool conNomeMese
        = std::any_of(testo.begin(), testo.end(), [](QChar c) { return c.isLetter(); });
    if (!formato.startsWith(QLatin1Char('y')) && !conNomeMese) {
        // Follows what was typed: its separators, and no leading zeros the
        // user did not type.
        const int passi = qMin(testo.size(), proposta.size());
        int pos = 0;
        for (int passo = 0; passo < passi && pos < proposta.size() && pos < testo.size(); ++passo) {
            const QChar utente = testo.at(pos);
            const QChar proposto = proposta.at(pos);
            if (utente != proposto) {
                // With "5.3." typed and "05/03/2030" proposed, the zero goes, '/' becomes '.', the
                // second zero goes and the next '/' becomes '.', which gives "5.3.2030". A digit
                // that differs in another way ends the matching and leaves the rest as proposed.
                if (proposto == QLatin1Char('0'))
                    proposta.remove(pos, 1);
                else if (utente.isDigit() || proposto.isDigit())
                    break;
                else
                    proposta[pos] = utente;
            }
            ++pos;
        }
    }
    addIfMissing(model, proposta, proposta);
    model.setShowOnlyKey(true);
}

// Completes the part of the document type under the cursor, from the built-in types for the first
// part and from values already used in the same list.
void ContBase::GetSmartFills_TipoDoc(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool, KivPairModel& model)
{
    const TipoCampoConParti parti { QLatin1Char(':') };
    const int k = qMax(0, parti.GetIndextAtPos(testo, posizioneCursore));
    if (k == 0) {
        const LangModule* lingua = GetCartella()->LangCurrent();
        // Each text holds code and description around a semicolon: "10;Invoice" becomes key "10"
        // with "Invoice" beside it. A text without a code before the semicolon is skipped. The ids
        // must stay consecutive from the first to the last.
        for (int id = ContaText::DOCTYPE_TXT_01; id <= ContaText::DOCTYPE_TXT_29; ++id) {
            const QString voce = ContaText(ContaText::TextId(id), -1).translate(lingua);
            const int punto = voce.indexOf(QLatin1Char(';'));
            if (punto <= 0)
                continue;
            model.kivAddPair(voce.left(punto), voce.mid(punto + 1));
        }
    }
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    const RigaList* righe = tabella ? tabella->GetRigheMap(posizione.nrLista) : nullptr;
    if (!righe)
        return;
    const QString primaParte = parti.GetPartByIndex(testo, 0);
    for (int i = 0; i < righe->count(); ++i) {
        const QString valore = righe->at(i)->CampoDatiGetString(posizione.nrColonna);
        const QString parte = parti.GetPartByIndex(valore, k);
        if (parte.isEmpty())
            continue;
        // A second part is offered just under the same first part. After "10:", the value "10:abc"
        // gives ":abc" and "20:xyz" gives nothing.
        if (k == 1 && parti.GetPartByIndex(valore, 0).compare(primaParte, Qt::CaseInsensitive) != 0)
            continue;
        const QString proposta = k == 1 ? QLatin1Char(':') + parte : parte;
        // Used values repeat often and may equal a built-in type, whose description is kept
        // because it was added first.
        addIfMissing(model, proposta, proposta);
    }
}

// A fixed list that the typed text does not narrow. The keys are the codes that go into the cell,
// and the empty key stands for no repetition.
void ContBase::GetSmartFills_Ripetizione(const QString&, KivPairModel& model)
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    // Without a document language the application's own translation is used.
    const auto tr = [lingua](const char* sorgente) {
        return lingua ? lingua->translate("ContBase", sorgente, nullptr)
                      : QCoreApplication::translate("ContBase", sorgente);
    };
    const QString fine = tr(testoFineMese);
    model.kivAddPair(QStringLiteral("M"), CDate::NomeMese(0, lingua));
    model.kivAddPair(QStringLiteral("3M"), CDate::NomeTrimestre(0, lingua));
    model.kivAddPair(QStringLiteral("6M"), CDate::NomeSemestre(0, lingua));
    model.kivAddPair(QStringLiteral("Y"), CDate::NomeAnno(lingua));
    model.kivAddPair(QStringLiteral("D"), CDate::NomeGiorno(0, lingua));
    model.kivAddPair(QStringLiteral("W"), CDate::NomeSettimana(lingua));
    model.kivAddPair(QStringLiteral("ME"), fine.arg(CDate::NomeMese(0, lingua)));
    model.kivAddPair(QStringLiteral("3ME"), fine.arg(CDate::NomeTrimestre(0, lingua)));
    model.kivAddPair(QStringLiteral("YE"), fine.arg(CDate::NomeAnno(lingua)));
    model.kivAddPair(QString(), tr(testoNonRipetere));
}

// The empty cell is a choice of its own here: the date moves on by a year. The two other choices
// are stored as "1" and "2".
void ContBase::GetSmartFills_ForNewYear(const QString&, KivPairModel& model)
{
    const LangModule* lingua = GetCartella()->LangCurrent();
    const auto tr = [lingua](const char* sorgente) {
        return lingua ? lingua->translate("ContBase", sorgente, nullptr)
                      : QCoreApplication::translate("ContBase", sorgente);
    };
    model.kivAddPair(QString(), tr(testoNuovoAnno0));
    model.kivAddPair(QStringLiteral("1"), tr(testoNuovoAnno1));
    model.kivAddPair(QStringLiteral("2"), tr(testoNuovoAnno2));
}

// Lists the currencies of the exchange rate table, adding the base currency and any reference
// currency that has no row of its own.
void ContBase::GetSmartFills_Divisa(const QString& testo, KivPairModel& model)
{
    if (!tabCambi)
        return;
    // Works on a copy, so the added currencies do not end up in the document.
    RigaList righe = *mainRows(tabCambi);
    int trovata = -1;
    // Looks in the growing copy, so a currency named by several rows is added once. The empty
    // currency is never missing.
    const auto manca = [&](const QString& divisa) {
        return !divisa.isEmpty() && !righe.GetNrRiga(1010, divisa, trovata);
    };
    if (manca(datiBaseConta.DivisaBase)) {
        TipoRiga base;
        base.CampoDatiSet(1010, datiBaseConta.DivisaBase);
        base.CampoDatiSet(1011,
            DoppiaText(DoppiaText::PRO_TXT_DIVISABASE, -1).translate(GetCartella()->LangCurrent()));
        righe.AddRiga(base, false);
    }
    // Taken before the loop adds rows, since those carry no reference currency and need no visit.
    const int n = righe.count();
    for (int i = 0; i < n; ++i) {
        const QString riferimento = righe.at(i)->CampoDatiGetString(1018);
        if (manca(riferimento)) {
            TipoRiga nuova;
            nuova.CampoDatiSet(1010, riferimento);
            righe.AddRiga(nuova, false);
        }
    }
    ParamAddToListBox r(&righe, testo, 1010, 1011);
    r.tutteLeRighe = true;
    SmartFillBase::TrovaRighe(r, model);
}

// Takes the sections from freshly made report parameters. The comparison respects case, and the
// description repeats the code before a tab so that the list can show two columns.
void ContBase::GetSmartFills_Sezione(const QString& testo, int, int, KivPairModel& model)
{
    ParametriReport parametri;
    const ListaContCampo sezioni = parametri.GetSezioni();
    ContCampo voce;
    for (int i = 0; i < sezioni.count(); ++i) {
        if (!sezioni.GetContCampoAtIndex(i, voce))
            continue;
        const QString codice = voce.CampoDatiGetString(2);
        if (testo.isEmpty() || codice.startsWith(testo))
            model.kivAddPair(codice, codice + QLatin1Char('\t') + voce.CampoDatiGetString(3));
    }
}
