// What accounting documents of older storage versions need beyond what the
// storage readers do for every document: renumbered accounting columns, base
// data taken from old keys and records, columns taken from a template of the
// same type, and the conversion of the oldest tables through maps of their
// field numbers. Rows are changed without undo: nobody sees these documents
// yet.
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/storage/storagetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QList>
#include <QPair>
#include <QVector>

#include <initializer_list>

namespace {

// These numbers name the tables of the current layout. Tables of version 2 documents use some of
// the same numbers for other content: there 101 can hold the transactions and 110 the exchange
// rates, so the version 2 code addresses the old tables by plain number.
constexpr int kConti = 100;
constexpr int kCategorie = 101;
constexpr int kMovimenti = 103;
constexpr int kCambi = 105;
constexpr int kIvaCod = 110;
constexpr int kRiassuntoIva = 111;
constexpr int kSchedaConto = 120;
constexpr int kTotali = 150;

// Gives direct access to the rows of the table, so changes through the reference reach the table
// at once. The pointer is not checked: callers must have ruled out a null table.
RigaList& mainRows(KDTabDati* tabella)
{
    return *tabella->GetRigheMap(KDTabDati::ListaBase);
}

// The pairs are applied one after the other, so a target number that is also the source of a later
// pair would be moved twice. The lists passed here have no such overlap; keep it that way when
// adding pairs. A missing table is skipped.
void renumber(KDTabDati* tabella, std::initializer_list<QPair<int, int>> coppie)
{
    if (!tabella)
        return;
    for (const auto& c : coppie)
        tabella->CampoDatiCambiaNcd(c.first, c.second);
}

// Whether a row of the main list has a value in one of the fields.
bool fieldUsed(KDTabDati* tabella, int a, int b = 0, int c = 0)
{
    return tabella && mainRows(tabella).IsCampoDatiUsed(a, b, c);
}

// The cost centres of a file that used them follow the amount, as they did.
void costCentresFollowAmount(DatiBaseConta& dati, KDTabDati* movimenti)
{
    // Looks at the rows of the main list, not at the columns: a file that has the three columns
    // but no values in them keeps its settings.
    if (!fieldUsed(movimenti, 1020, 1021, 1022))
        return;
    dati.segnoCCisSegnoImporto = false;
    dati.CC1_RegIva_usaImporto = 1;
    dati.CC2_RegIva_usaImporto = 1;
    dati.CC3_RegIva_usaImporto = 1;
}

// A copy of the template's column, hidden when asked.
bool templateColumn(KDTabDati* modello, int ncd, bool nascosta, TipoColonna& colonna)
{
    if (!modello || !modello->ExistColonna(ncd))
        return false;
    colonna = modello->GetColonna(ncd);
    if (nascosta)
        colonna.SetVisible(false);
    return true;
}

// Replaces the column with the template's definition. If either table or the template's column is
// missing nothing happens, so callers need not check optional tables first.
void replaceFrom(KDTabDati* tabella, KDTabDati* modello, int ncd, bool nascosta)
{
    TipoColonna colonna;
    if (tabella && templateColumn(modello, ncd, nascosta, colonna))
        tabella->GetVisteList().ColonnaReplace(colonna, true);
}

// A column that already exists stays as it is, which lets the callers run over several tables
// without making duplicates. The template's column is placed after the column with number dopo.
void insertFrom(KDTabDati* tabella, KDTabDati* modello, int ncd, int dopo, bool nascosta)
{
    TipoColonna colonna;
    if (tabella && !tabella->ExistColonna(ncd) && templateColumn(modello, ncd, nascosta, colonna))
        tabella->GetVisteList().ColonnaInsertAfterNcd(colonna, dopo);
}

} // namespace

// ---------------------------------------------------------------- version 400

void ContBase::AggiornaVersion400_CambiaNcd()
{
    // Must run before the other version 400 steps that use the new numbers, such as the row
    // clean-up of 1050 to 1053. It also frees 1025 and 1026, which the column update later fills
    // with different columns from the template.
    KivCartella* documento = GetCartella();
    for (const int id : { kMovimenti, kSchedaConto, kRiassuntoIva }) {
        KDTabDati* tabella = documento->GetTabDati(id);
        if (!tabella)
            continue;
        renumber(tabella,
            { { 1013, 1050 }, { 1014, 1051 }, { 1048, 1052 }, { 1049, 1053 }, { 1025, 1100 } });
        // Two blocks move by different distances: 1026 becomes 1111 and 1035 becomes 1120, while
        // 1036 becomes 1130 and 1046 becomes 1140. The targets lie above both source blocks, so no
        // field is moved twice.
        for (int n = 1026; n <= 1035; ++n)
            tabella->CampoDatiCambiaNcd(n, n + 85);
        for (int n = 1036; n <= 1046; ++n)
            tabella->CampoDatiCambiaNcd(n, n + 94);
    }
    if (IsDoppia()) {
        if (KDTabDati* conti = documento->GetTabDati(kConti)) {
            // Here the numbers go down: 1350 becomes 1050 and 1359 becomes 1059. This concerns the
            // accounts table of double-entry files alone; the transactions keep their own 1350
            // fields.
            for (int n = 1350; n <= 1359; ++n)
                conti->CampoDatiCambiaNcd(n, n - 300);
            renumber(conti, { { 1370, 1070 }, { 1371, 1071 }, { 1372, 1072 } });
        }
    }
}

// Fills the base data from the system keys in the old rows, then takes the report settings from
// the old records. If campi is given for a double-entry file it must hold at least five entries,
// because indexes 2 to 4 are read.
void ContBase::AggiornaVersion400_SetVaribiliConValoriSysKey(
    const RigaList& vecchie, const ContCampo* campi)
{
    DatiBaseConta& d = datiBaseConta;
    d.BloccoRegistrazioni_ActualDate.clear();
    d.SchedaContoTutte.stIntColSez = true;
    d.SchedaContoTutte.lineeMinSez = 3;
    d.SchedaContoTutte.periodo.ncdCampoPerSort = 1010;

    const QString chiave = QStringLiteral("CONTADATIBASE");
    const auto testo = [&](const char* gruppo, const char* nome) {
        QString valore;
        vecchie.SysKey_GetValue(valore, chiave, QLatin1String(gruppo), QLatin1String(nome));
        return valore;
    };
    d.DataInizio = testo("PERIODOCONTA", "DataInizio");
    d.DataFine = testo("PERIODOCONTA", "DataFine");
    // The key counts as set as soon as it has some text; the text itself is not interpreted.
    d.DataRegistrazioneObbligatoria
        = !testo("PERIODOCONTA", "DataRegistrazioneObbligatoria").isEmpty();
    d.DivisaBase = testo("DIVISA", "DivisaBase");
    d.Divisa2 = testo("DIVISA", "Divisa2");
    d.ArrotondaDivisa.setDecimals(CStringNumero::ConvToi(testo("DIVISA", "DecimaliImportiDivisa")));
    d.ArrotondaDivisa2.setDecimals(
        CStringNumero::ConvToi(testo("DIVISA", "DecimaliImportiDivisa2")));
    d.ContoUtiliDiCambio = testo("DIVISA", "ContoUtiliDiCambio");
    d.ContoPerditeDiCambio = testo("DIVISA", "ContoPerditeDiCambio");
    d.Divisa2_Molt = testo("DIVISA", "Divisa2_Molt");
    d.Divisa2_Cambio = testo("DIVISA", "Divisa2_Cambio");
    d.NomeFileAnnoPrecedente = testo("VARIA", "NomeFileAnnoPrecedente");

    KivCartella* documento = GetCartella();
    if (KDTabDati* conti = documento->GetTabDati(kConti)) {
        // An accounts table of 201 rows or more switches to manual recalculation. With 200 or
        // fewer the setting is left as it was, not switched off.
        if (conti->GetNrRighe() > 200)
            d.RicalcoloManuale = true;
    }
    if (IsDoppia() && campi) {
        report1Margini = campi[2];
        report1Testi = campi[3];
        report1Variabili = campi[4];
    }
    // The fields 1020 to 1022 are not touched by the renumbering, so this check gives the same
    // answer before and after it.
    costCentresFollowAmount(d, documento->GetTabDati(kMovimenti));
}

// Without an accounting template there is nothing to take over and the result is true. False means
// that one of the two documents has no transactions table; by then the names and the display order
// have already been updated.
bool ContBase::AggiornaVersion400_ConModello(KivCartella* modello)
{
    auto* campione = modello ? qobject_cast<ContBase*>(modello->GetKivAction()) : nullptr;
    if (!campione)
        return true;
    KivCartella* documento = GetCartella();
    const OpzioniCreaCartella opzioni(documento, 1);
    // Set before the template creates its data units, so that they are built with this option off.
    campione->datiBaseConta.utenteModificaIvaImportoBaseIs = false;
    modello->CreateAllDataUnits(opzioni);
    StorageType::AggiornaVersion400_MettiNomiXML(documento, modello);

    const QPair<int, int> ordini[]
        = { { kConti, 1 }, { kCategorie, 2 }, { kMovimenti, 3 }, { kTotali, 5 }, { kIvaCod, 6 },
              { kCambi, 7 }, { kSchedaConto, 30 }, { kRiassuntoIva, 31 } };
    for (const auto& o : ordini) {
        if (KDTabDati* tabella = documento->GetTabDati(o.first))
            tabella->SetOrdineVisualizzazione(o.second);
    }
    KDTabDati* mov = documento->GetTabDati(kMovimenti);
    KDTabDati* movModello = modello->GetTabDati(kMovimenti);
    if (!mov || !movModello)
        return false;
    // From here on the order matters: rows are cleaned first, then the columns are brought up to
    // the template, then the VAT codes are read for field 1131, and at the end the document type
    // may change.
    aggiornaVersion400_Righe(mov);
    aggiornaVersion400_Colonne(modello);
    AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
    AggiornaVersion400_ConvertiCambiFissi(modello);
    return true;
}

void ContBase::aggiornaVersion400_Righe(KDTabDati* mov)
{
    const bool multiValuta = IsDoppia() && datiBaseConta.ConMultidivisa;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    RigaList& righe = mainRows(mov);
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga riga;
        righe.RigaGet(i, riga);
        // The lock fields are emptied because their old values can no longer be verified after the
        // conversion.
        for (const int n : { 1050, 1052, 1051, 1053 })
            riga.CampoDatiVuota(n);
        const QString data = riga.CampoDatiGetString(1010);
        // Keeps the first eight characters, so a date with a time such as 20010331120000 becomes
        // 20010331. Shorter texts and empty dates stay unchanged.
        if (data.size() > 8)
            riga.CampoDatiSet(1010, data.left(8));
        if (multiValuta) {
            riga.CampoDatiSet(
                1352, CDecimal(riga.CampoDatiGetString(1352)).GetAsQString(arrotonda, false));
            riga.CampoDatiSet(1371,
                CDecimal(riga.CampoDatiGetString(1371))
                    .GetAsQString(datiBaseConta.ArrotondaDivisa, false));
            // Read back after the rounding, since the comparison is between texts. If both amounts
            // are 250.00 and no currency is given, the transaction must be in the base currency,
            // which is then written in 1370. Two empty amounts prove nothing and are excluded.
            const QString importo = riga.CampoDatiGetString(1352);
            if (!importo.isEmpty() && importo == riga.CampoDatiGetString(1371)
                && riga.CampoDatiGetString(1370).isEmpty())
                riga.CampoDatiSet(1370, datiBaseConta.DivisaBase);
        }
        // The row was edited as a copy, so it has to be written back; without this the clean-up
        // above would be lost.
        righe.RigaSet(i, riga);
    }
    righe.CampoDatiVuotaTutti(1023);
}

// Expects a transactions table in both the document and the template, which the caller has
// checked. The other tables may be missing.
void ContBase::aggiornaVersion400_Colonne(KivCartella* modello)
{
    KivCartella* documento = GetCartella();
    KDTabDati* mov = documento->GetTabDati(kMovimenti);
    KDTabDati* scheda = documento->GetTabDati(kSchedaConto);
    KDTabDati* riassunto = documento->GetTabDati(kRiassuntoIva);
    KDTabDati* conti = documento->GetTabDati(kConti);
    KDTabDati* movM = modello->GetTabDati(kMovimenti);
    const QList<KDTabDati*> altre = { scheda, riassunto };

    if (IsCassa()) {
        for (KDTabDati* t : { mov, riassunto }) {
            if (t) {
                t->RemoveColonna(1360);
                t->RemoveColonna(1361);
            }
        }
        mov->GetVisteList().SetColonnaParametro(1351, TipoColonna::COL_VALMIN, QString());
        mov->GetVisteList().SetColonnaParametro(1352, TipoColonna::COL_VALMIN, QString());
    }
    // The state of the columns is recorded before the first insertion. The steps below add 1052,
    // 1015, 1019, 1025 and 1034 themselves, so a test made later would find the new columns and
    // skip work still to be done.
    const bool d = mov->ExistColonna(1015);
    const bool p = mov->ExistColonna(1019);
    const bool l = mov->ExistColonna(1052);
    const bool c = mov->ExistColonna(1025);
    const bool a = conti && !conti->ExistColonna(1034);

    if (!l) {
        for (KDTabDati* t : { mov, scheda, riassunto }) {
            replaceFrom(t, movM, 1050, true);
            replaceFrom(t, movM, 1051, true);
            insertFrom(t, movM, 1052, 1050, true);
            insertFrom(t, movM, 1053, 1051, true);
        }
        // The columns have just been taken over as hidden; view 13 is where they have to be seen.
        for (const int n : { 1050, 1052, 1051 })
            mov->GetVisteList().SetColonnaVisibileInVista(13, n, true);
    }
    if (!d) {
        for (KDTabDati* t : { mov, scheda, riassunto }) {
            // Inserted in reverse because they all go after the same column: where 1025 exists the
            // result is 1025, 1015, 1016, 1017, 1018.
            for (const int n : { 1018, 1017, 1016, 1015 })
                insertFrom(t, movM, n, 1025, true);
        }
    }
    if (!p) {
        for (KDTabDati* t : { mov, scheda }) {
            // The same trick for two columns: 1024 goes in first and 1019 then lands between 1011
            // and 1024. Column 1019 has to be there before 1027 is placed after it further down.
            insertFrom(t, movM, 1024, 1011, true);
            insertFrom(t, movM, 1019, 1011, true);
        }
    }
    if (scheda && riassunto) {
        // The template lacks them until its engine adds them.
        ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(
            qobject_cast<ContBase*>(modello->GetKivAction()));
        for (KDTabDati* t : { mov, riassunto, scheda })
            insertFrom(t, movM, 1142, 1113, true);
    }
    if (!p && riassunto) {
        insertFrom(riassunto, movM, 1024, 1011, true);
        insertFrom(riassunto, movM, 1019, 1011, true);
    }
    if (!c) {
        replaceFrom(mov, movM, 1051, true);
        replaceFrom(mov, movM, 1053, true);
        // The values of 1047 are removed from the main list and from list 2 before the column
        // goes, otherwise they would remain in the rows with no column to show them.
        mainRows(mov).CampoDatiVuotaTutti(1047);
        mov->GetRigheMap(2)->CampoDatiVuotaTutti(1047);
        for (KDTabDati* t : { mov, scheda, riassunto }) {
            if (!t)
                continue;
            t->RemoveColonna(1047);
            replaceFrom(t, movM, 1022, false);
            insertFrom(t, movM, 1027, 1019, true);
            insertFrom(t, movM, 1026, 1012, true);
            insertFrom(t, movM, 1025, 1022, true);
        }
    }
    KDTabDati* contiM = modello->GetTabDati(kConti);
    if (a) {
        replaceFrom(conti, contiM, 1033, true);
        insertFrom(conti, contiM, 1034, 1032, true);
        conti->GetVisteList().SetColonnaVisibileInVista(15, 1033, true);
        conti->GetVisteList().SetColonnaVisibileInVista(15, 1034, true);
    }
    KDTabDati* iva = documento->GetTabDati(kIvaCod);
    KDTabDati* ivaM = modello->GetTabDati(kIvaCod);
    if (conti) {
        for (const int n : { 1013, 1041, 1040 })
            replaceFrom(conti, contiM, n, false);
        if (iva) {
            // The column stays hidden in general and is shown in view 18. It is added just for
            // documents that have a VAT codes table.
            insertFrom(conti, contiM, 1042, 1012, true);
            conti->GetVisteList().SetColonnaVisibileInVista(18, 1042, true);
        }
    }
    // The VAT codes table takes the complete set of views from the template, not single columns as
    // the other tables do. Its rows are untouched.
    if (iva && ivaM)
        iva->SetVisteList(ivaM->GetVisteList());
}

// Copies the type in field 1018 of a VAT code to field 1131 of the transactions that use the code.
// It needs the final field numbers in both tables, so it runs after renumbering and column
// updates.
void ContBase::AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs()
{
    KivCartella* documento = GetCartella();
    KDTabDati* mov = documento->GetTabDati(kMovimenti);
    KDTabDati* iva = documento->GetTabDati(kIvaCod);
    if (!mov || !iva || !datiBaseConta.ConIva)
        return;
    RigaList& righe = mainRows(mov);
    const RigaList& codici = mainRows(iva);
    for (int i = 0; i < righe.count(); ++i) {
        QString codice;
        righe.CampoDatiGet(i, 1111, codice);
        if (codice.isEmpty())
            continue;
        TipoContiBase::ContabilitaTrasformaInCC(codice, QChar());
        int trovata = -1;
        // A transaction without a code, or with a code not found in the table, keeps its present
        // 1131. A code found with an empty type writes that empty value.
        if (!codici.GetNrRiga(1011, codice, trovata))
            continue;
        QString tipo;
        codici.CampoDatiGet(trovata, 1018, tipo);
        righe.CampoDatiSet(i, 1131, tipo);
    }
}

// Turns a file with one fixed second currency, kept in the system keys, into a file with a rate
// table. Types 140 and 150 of group 100 become 120 and 130; other types are left alone.
void ContBase::AggiornaVersion400_ConvertiCambiFissi(KivCartella* modello)
{
    KivCartella* documento = GetCartella();
    CartellaAppDes tipo = documento->GetDatiBase().GetTipo();
    if (tipo.gruppo != 100 || (tipo.numero != 140 && tipo.numero != 150))
        return;
    auto* campione = qobject_cast<ContBase*>(modello->GetKivAction());
    KDTabDati* cambiModello = modello->GetTabDati(kCambi);
    KDTabDati* chiavi = documento->SysKey_GetUnit();
    // Without the template's rate table or the keys the second currency
    // could not be carried over: the file keeps its type rather than lose it.
    if (!campione || !campione->IsDoppia() || !cambiModello || !chiavi)
        return;
    tipo.numero = tipo.numero == 140 ? 120 : 130;
    tipo.versione = 100;
    documento->GetDatiBase().SetTipo(tipo);
    auto* cambi = new KDTabDati(documento, kCambi);
    // The table starts as a full copy of the template's, so it has the right columns and views.
    // There is no return between its creation and the call that adds it to the document, so it
    // cannot be left behind.
    cambi->CopyAllFrom(cambiModello);
    RigaList& valori = mainRows(chiavi);
    const QString chiave = QStringLiteral("CONTADATIBASE");
    const QString gruppo = QStringLiteral("DIVISA");
    const auto leggi = [&](const char* nome) {
        QString valore;
        valori.SysKey_GetValue(valore, chiave, gruppo, QLatin1String(nome));
        return valore;
    };
    // The single fixed rate becomes one row: base currency in 1018, second currency in 1010,
    // multiplier in 1013. The same old rate goes to both 1014 and 1015.
    TipoRiga riga;
    riga.CampoDatiSet(1018, leggi("DivisaBase"));
    riga.CampoDatiSet(1010, leggi("Divisa2"));
    riga.CampoDatiSet(1013, leggi("Divisa2_Molt"));
    riga.CampoDatiSet(1014, leggi("Divisa2_Cambio"));
    riga.CampoDatiSet(1015, leggi("Divisa2_Cambio"));
    riga.CampoDatiSet(1020, QStringLiteral("1"));
    riga.CampoDatiSet(1022, leggi("DecimaliImportiDivisa2"));
    // Cleared only after the row has been filled, because the row is read from these same keys.
    // From now on the values live in the rate table.
    for (const char* nome : { "DecimaliImportiDivisa2", "Divisa2_Molt", "Divisa2_Cambio" })
        valori.SysKey_SetValue(QString(), chiave, gruppo, QLatin1String(nome));
    // Inserted at position 0, so the converted rate comes before the rows copied from the
    // template.
    mainRows(cambi).InsertRigaAt(0, riga, true);
    documento->AddKivDataUnit(cambi);
}

// ---------------------------------------------------------------- version 300

bool ContBase::ConvertiVersione300_Prima(KivCartella* letta, const ContCampo* campi)
{
    if (!letta)
        return false;
    KDTabDati* movLetti = letta->GetTabDati(kMovimenti);
    if (!movLetti)
        return false;
    // The lock of old transactions cannot be verified any more.
    const ColonnaList blocco = CreateCampiMovimenti_Blocco();
    // Only columns that the old table already has are replaced by their current definition; none
    // are added.
    for (int i = 0; i < blocco.length(); ++i) {
        const TipoColonna colonna = blocco.GetColonnaAtPosition(i);
        if (movLetti->ExistColonna(colonna.GetNrCampoDati()))
            movLetti->GetVisteList().ColonnaReplace(colonna, true);
    }
    for (const int n : { 1050, 1052, 1051, 1053 })
        mainRows(movLetti).CampoDatiVuotaTutti(n);
    if (IsDoppia())
        StorageType::V3Converti_InvertiMoltCambi(letta, true);

    DatiBaseConta& d = datiBaseConta;
    // The old document had one rounding for its amounts, so both currencies start with the same
    // number of decimals.
    const int decimali = letta->GetDatiBase().GetArrotondaImporto().decimals();
    d.ArrotondaDivisa.setDecimals(decimali);
    d.ArrotondaDivisa2.setDecimals(decimali);
    // Stands in when no records were passed, so the fields below can be read without a further
    // check.
    static const ContCampo vuoto;
    const ContCampo& base = campi ? campi[0] : vuoto;
    d.DataInizio = base.CampoDatiGetString(10);
    d.DataFine = base.CampoDatiGetString(11);
    if (IsDoppia()) {
        d.DivisaBase = base.CampoDatiGetString(30);
        d.ContoUtiliDiCambio = base.CampoDatiGetString(32);
        d.ContoPerditeDiCambio = base.CampoDatiGetString(33);
        if (campi) {
            report1Margini = campi[2];
            report1Testi = campi[3];
            report1Variabili = campi[4];
        }
    } else {
        costCentresFollowAmount(d, movLetti);
    }
    if (IsSemplice())
        convertiVersione300_Semplice(letta);
    if (IsCassa()) {
        if (KDTabDati* conti = letta->GetTabDati(kConti))
            conti->SetId(kCategorie);
        StorageType::AggiornaVersion400_ConvertiDichIVA(letta);
    }
    d.utenteModificaIvaImportoBaseIs = false;
    return true;
}

// Old rows have the amount in 1350 and up to three accounts in 1351, 1352 and 1353. New rows have
// the account in 1350, a signed amount in 1351 and the category in 1357. Without all three tables
// nothing is changed.
void ContBase::convertiVersione300_Semplice(KivCartella* letta)
{
    KDTabDati* mov = letta->GetTabDati(kMovimenti);
    if (!mov || !letta->GetTabDati(kConti) || !letta->GetTabDati(kCategorie))
        return;
    RigaList& righe = mainRows(mov);
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga riga;
        righe.RigaGet(i, riga);
        const QString a = riga.CampoDatiGetString(1350);
        const QString b = riga.CampoDatiGetString(1351);
        const QString c = riga.CampoDatiGetString(1352);
        const QString dd = riga.CampoDatiGetString(1353);
        QString categoria = b;
        QString conto = dd;
        QString importo = a;
        if (!b.isEmpty() && !c.isEmpty())
            conto = c;
        // An entry on the 1352 side alone changes sign. With amount 50, 1351 empty, 1352 = 400 and
        // 1353 = 1000, the result is account 1000, amount -50 and category 400. With 1351 = 300
        // and 1352 = 400 the category is 300, the account 400 and the amount stays 50.
        if (b.isEmpty() && !c.isEmpty()) {
            categoria = c;
            importo = CStringNumero::ImportoSetSegnoNegativo(a);
        }
        // Old and new layout share the numbers 1350 and 1351, so the old values are read first,
        // then cleared, then the new ones written.
        for (int n = 1350; n <= 1355; ++n)
            riga.CampoDatiVuota(n);
        riga.CampoDatiSet(1351, importo);
        riga.CampoDatiSet(1350, conto);
        riga.CampoDatiSet(1357, categoria);
        righe.RigaSet(i, riga);
    }
}

// Works on the converted document, after its tables are in place. The multipliers need the
// transactions and rates tables, and the last step needs the VAT codes.
void ContBase::ConvertiVersione300_Dopo()
{
    if (IsDoppia())
        mettiMoltiplicatoriInMovimenti();
    ArrotondaImportiTutti();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(this);
    AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
}

void ContBase::ArrotondaImportiTutti() { }

void ContBase::mettiMoltiplicatoriInMovimenti()
{
    KivCartella* documento = GetCartella();
    KDTabDati* mov = documento->GetTabDati(kMovimenti);
    KDTabDati* cambi = documento->GetTabDati(kCambi);
    if (!IsDoppia() || !datiBaseConta.ConMultidivisa || !mov || !cambi)
        return;
    // The current rate of each currency, found as every rate look-up finds
    // it: direct, against the base currency, inverse or through another.
    tabCambi = cambi;
    RigaList& righe = mainRows(mov);
    for (int i = 0; i < righe.count(); ++i) {
        QString divisa;
        righe.CampoDatiGet(i, 1370, divisa);
        // An amount in the base currency needs no multiplier. If no rate is found the row is
        // skipped too and keeps its present 1373.
        if (divisa.isEmpty() || divisa == datiBaseConta.DivisaBase)
            continue;
        TipoRiga tasso;
        if (!Cambio_TrovaRiga(divisa, tasso))
            continue;
        righe.CampoDatiSet(i, 1373, tasso.CampoDatiGetString(1013));
    }
}

// ---------------------------------------------------------------- version 2

namespace {

using Mappa = QVector<int>;

// The index is the old field number and the value the new one. Zero means that the field has no
// successor and is dropped. Old numbers must be below 4096.
Mappa newMap(std::initializer_list<QPair<int, int>> voci)
{
    Mappa mappa(4096, 0);
    for (const auto& v : voci)
        mappa[v.first] = v.second;
    return mappa;
}

} // namespace

// The two rows must be different objects: the fields of nuova are cleared before those of letta
// are read. The rest of the row, which is not in the fields, is taken over by the assignment.
void ContBase::V2ConvertiRiga(const TipoRiga& letta, TipoRiga& nuova, const QVector<int>& mappa)
{
    nuova = letta;
    nuova.contDati.clear();
    for (const ContCampo::Voce campo : letta.contDati) {
        // User fields from 4096 to 8192 keep their number and bypass the map. With the accounts
        // map of double entry, old field 18 becomes 1010, while field 6 is dropped. Empty values
        // are not written.
        if (campo.ncd >= 4096 && campo.ncd <= 8192 && !campo.valore.isEmpty())
            nuova.CampoDatiSet(campo.ncd, campo.valore);
        else if (campo.ncd >= 0 && campo.ncd < mappa.size() && mappa[campo.ncd] > 0
            && !campo.valore.isEmpty())
            nuova.CampoDatiSet(mappa[campo.ncd], campo.valore);
    }
    if (nuova.protezione == TipoRiga::TipoProtezione(2))
        nuova.protezione = TipoRiga::TipoProtezione(0);
}

// False means that one of the two tables is missing, and nothing was done. The main rows and those
// of list 2 have separate maps, because not all fields are wanted in both.
bool ContBase::V2ConvertiTabella(
    KDTabDati* nuova, KDTabDati* letta, const QVector<int>& mappa, const QVector<int>& mappaEsempi)
{
    if (!nuova || !letta)
        return false;
    // User columns of the old default view are kept.
    ColonnaList vista = nuova->GetVisteList().GetVista(0);
    const ColonnaList vecchia = letta->GetVisteList().GetVista(0);
    bool aggiunte = false;
    for (int i = 0; i < vecchia.length(); ++i) {
        const TipoColonna colonna = vecchia.GetColonnaAtPosition(i);
        if (colonna.GetNrCampoDati() > 4095) {
            vista.append(colonna);
            aggiunte = true;
        }
    }
    // The changed view is handed back to the table before the rows are added, so that the user
    // fields have their columns.
    if (aggiunte)
        nuova->VisteNotifyDatiCampoChange(vista);
    const auto converti = [](RigaList& da, RigaList& a, const QVector<int>& m) {
        for (int i = 0; i < da.count(); ++i) {
            TipoRiga riga;
            V2ConvertiRiga(*da.at(i), riga, m);
            a.AddRiga(riga, true);
        }
    };
    converti(mainRows(letta), mainRows(nuova), mappa);
    converti(*letta->GetRigheMap(2), *nuova->GetRigheMap(2), mappaEsempi);
    return true;
}

// The old table numbers depend on the kind of accounting, so each branch pairs old and new tables
// itself. False means that a required old table is missing, or that a required conversion failed.
bool ContBase::ConvertiVersione2(KivCartella* letta, const ContCampo& applicazione)
{
    KivCartella* documento = GetCartella();
    datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = false;
    const auto tab = [](KivCartella* c, int id) { return c->GetTabDati(id); };
    if (IsDoppia()) {
        const bool multi = datiBaseConta.ConMultidivisa;
        const bool iva = datiBaseConta.ConIva;
        if (multi) {
            datiBaseConta.DivisaBase = applicazione.CampoDatiGetString(20);
            datiBaseConta.ContoUtiliDiCambio = applicazione.CampoDatiGetString(21);
            datiBaseConta.ContoPerditeDiCambio = applicazione.CampoDatiGetString(22);
        }
        if (!tab(letta, 100) || !tab(letta, 101))
            return false;
        Mappa conti = newMap({ { 1, 1011 }, { 2, 1012 }, { 3, 1013 }, { 4, 1015 }, { 5, 1016 },
            { 11, 1035 }, { 13, 1037 }, { 18, 1010 }, { 19, 1014 } });
        if (multi) {
            conti[40] = 1050;
            conti[41] = 1051;
        } else {
            conti[7] = 1024;
        }
        if (!V2ConvertiTabella(tab(documento, kConti), tab(letta, 100), conti, conti))
            return false;
        // Blanks around account numbers are removed, since numbers are compared as text when they
        // are looked up.
        mainRows(tab(documento, kConti)).CampoDatiTrimmedTutti(1011);
        Mappa mov = newMap({ { 1, 1010 }, { 2, 1011 }, { 3, 1012 }, { 4, 1350 }, { 5, 1351 },
            { 6, 1352 }, { 7, 1020 }, { 8, 1021 }, { 25, 1015 }, { 26, 1016 }, { 27, 1017 } });
        if (iva)
            mov[13] = 1111;
        if (multi) {
            mov[40] = 1370;
            mov[41] = 1371;
            mov[42] = 1372;
        }
        // The map for list 2 is copied before field 9 is added, so the VAT rate goes to 1112 in
        // the main rows alone. These are the rows from which the VAT codes are built below.
        Mappa movEsempi = mov;
        if (iva)
            mov[9] = 1112;
        KDTabDati* movNuovi = tab(documento, kMovimenti);
        if (!V2ConvertiTabella(movNuovi, tab(letta, 101), mov, movEsempi))
            return false;
        if (multi && tab(documento, kCambi) && tab(letta, 110)) {
            const Mappa cambi = newMap({ { 1, 1010 }, { 2, 1011 }, { 3, 1012 }, { 4, 1013 },
                { 5, 1014 }, { 6, 1015 }, { 7, 1016 }, { 8, 1017 } });
            V2ConvertiTabella(tab(documento, kCambi), tab(letta, 110), cambi, cambi);
        }
        if (KDTabDati* codici = tab(documento, kIvaCod))
            v2CodiciIvaDaMovimenti(movNuovi, codici, applicazione);
        // The rates are inverted before the multipliers are copied to the transactions; the other
        // way round the transactions would get the values in the old form.
        StorageType::V3Converti_InvertiMoltCambi(documento, true);
        mettiMoltiplicatoriInMovimenti();
        ArrotondaImportiTutti();
        DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
        RicalcolaTutto();
        return true;
    }
    bool convertito = false;
    if (IsSemplice()) {
        if (!tab(letta, 101) || !tab(letta, 102))
            return false;
        const Mappa conti = newMap(
            { { 1, 1010 }, { 2, 1011 }, { 3, 1014 }, { 4, 1012 }, { 5, 1024 }, { 9, 1035 } });
        // Table 100 is not required here: if the old document has no accounts, the call returns
        // false and the conversion goes on with the categories.
        V2ConvertiTabella(tab(documento, kConti), tab(letta, 100), conti, conti);
        V2ConvertiTabella(tab(documento, kCategorie), tab(letta, 101), conti, conti);
        for (const int id : { kConti, kCategorie }) {
            if (KDTabDati* t = tab(documento, id))
                mainRows(t).CampoDatiTrimmedTutti(1011);
        }
        // Field 6 is parked in 1022 and is not a cost centre. The loop below moves it to the
        // account or the category.
        const Mappa mov = newMap({ { 1, 1010 }, { 2, 1011 }, { 3, 1012 }, { 4, 1351 }, { 5, 1357 },
            { 6, 1022 }, { 7, 1350 }, { 8, 1020 }, { 20, 1111 } });
        KDTabDati* movNuovi = tab(documento, kMovimenti);
        if (!V2ConvertiTabella(movNuovi, tab(letta, 102), mov, mov))
            return false;
        RigaList& righe = mainRows(movNuovi);
        righe.CampoDatiTrimmedTutti(1357);
        righe.CampoDatiTrimmedTutti(1350);
        for (int i = 0; i < righe.count(); ++i) {
            TipoRiga riga;
            righe.RigaGet(i, riga);
            QString k = riga.CampoDatiGetString(1357);
            const QString x = riga.CampoDatiGetString(1022);
            QString m = riga.CampoDatiGetString(1351);
            QString t = riga.CampoDatiGetString(1350);
            // With category 300 and a value 400 in the parked field, 400 becomes the account. If
            // the category is empty, 400 becomes the category and an amount of 50 becomes -50; the
            // account is then left as read.
            if (!k.isEmpty() && !x.isEmpty())
                t = x;
            else if (k.isEmpty() && !x.isEmpty()) {
                k = x;
                m = CStringNumero::ImportoSetSegnoNegativo(m);
            }
            riga.CampoDatiSet(1357, k);
            riga.CampoDatiSet(1351, m);
            riga.CampoDatiSet(1350, t);
            // Must be emptied before the cost centre check at the end: a parked value left in 1022
            // would pass for a used cost centre.
            riga.CampoDatiVuota(1022);
            righe.RigaSet(i, riga);
        }
        convertito = true;
    } else if (letta->GetAttribute(2000) == QLatin1String("DICHIVA")) {
        if (!tab(letta, 101) || !tab(letta, 100))
            return false;
        const Mappa codici = newMap({ { 2, 1011 }, { 3, 1012 }, { 5, 1016 } });
        const Mappa mov = newMap(
            { { 1, 1010 }, { 2, 1011 }, { 3, 1012 }, { 7, 1351 }, { 14, 1111 }, { 20, 1116 } });
        V2ConvertiTabella(tab(documento, kIvaCod), tab(letta, 101), codici, codici);
        V2ConvertiTabella(tab(documento, kMovimenti), tab(letta, 100), mov, mov);
        if (KDTabDati* iva = tab(documento, kIvaCod)) {
            RigaList& righe = mainRows(iva);
            for (int i = 0; i < righe.count(); ++i) {
                QString aliquota;
                righe.CampoDatiGet(i, 1016, aliquota);
                // The old codes marked the direction with the sign of the rate. A rate of -5
                // becomes 5 with 1015 set to 1; rates without the sign are left alone.
                if (!aliquota.startsWith(QLatin1Char('-')))
                    continue;
                righe.CampoDatiSet(i, 1016, CStringNumero::ImportoSetSegnoPositivo(aliquota));
                righe.CampoDatiSet(i, 1015, QStringLiteral("1"));
            }
        }
        convertito = true;
    } else {
        if (!tab(letta, 100) || !tab(letta, 101))
            return false;
        const Mappa categorie = newMap({ { 1, 1010 }, { 2, 1011 }, { 3, 1014 }, { 4, 1012 },
            { 6, 1026 }, { 7, 1027 }, { 8, 1025 }, { 9, 1035 } });
        const Mappa mov = newMap({ { 1, 1010 }, { 2, 1011 }, { 3, 1012 }, { 4, 1350 }, { 5, 1351 },
            { 6, 1352 }, { 7, 1353 }, { 8, 1020 }, { 16, 1111 } });
        V2ConvertiTabella(tab(documento, kCategorie), tab(letta, 100), categorie, categorie);
        V2ConvertiTabella(tab(documento, kMovimenti), tab(letta, 101), mov, mov);
        convertito = true;
    }
    if (convertito)
        costCentresFollowAmount(datiBaseConta, tab(documento, kMovimenti));
    RicalcolaTutto();
    return convertito;
}

// Old transactions carry the VAT rate themselves, while the current layout needs a code that holds
// it. A code is built from the old code and the rate, written to the transaction and added to the
// table if it is new. Transactions without a rate keep their code.
void ContBase::v2CodiciIvaDaMovimenti(
    KDTabDati* movimenti, KDTabDati* codici, const ContCampo& applicazione)
{
    RigaList& righe = mainRows(movimenti);
    for (int i = 0; i < righe.count(); ++i) {
        QString aliquota;
        QString codice;
        righe.CampoDatiGet(i, 1112, aliquota);
        righe.CampoDatiGet(i, 1111, codice);
        if (aliquota.isEmpty())
            continue;
        const bool negativa = aliquota.startsWith(QLatin1Char('-'));
        if (negativa) {
            // The sign is still part of the rate here and is cut off afterwards. A rate of -5
            // gives V5 without a code, and M-5 with code M. A rate of 5 gives A5 or M5, so the two
            // directions never share a code built from the same text.
            codice = codice.isEmpty() ? QStringLiteral("V") + aliquota.mid(1) : codice + aliquota;
            aliquota = aliquota.mid(1);
        } else {
            codice = (codice.isEmpty() ? QStringLiteral("A") : codice) + aliquota;
        }
        righe.CampoDatiSet(i, 1111, codice);
        int trovata = -1;
        // New codes are added at once, so a later transaction with the same code and rate finds
        // the row and no duplicate arises.
        if (mainRows(codici).GetNrRiga(1011, codice, trovata))
            continue;
        TipoRiga nuova;
        nuova.CampoDatiSet(1011, codice);
        nuova.CampoDatiSet(1016, aliquota);
        // The record has one field for each direction: 11 for negative rates, 10 for the others.
        nuova.CampoDatiSet(1017, applicazione.CampoDatiGetString(negativa ? 11 : 10));
        if (negativa)
            nuova.CampoDatiSet(1015, QStringLiteral("X"));
        if (applicazione.CampoDatiGetInt(12) <= 0)
            nuova.CampoDatiSet(1018, QStringLiteral("1"));
        mainRows(codici).AddRiga(nuova, true);
    }
}
