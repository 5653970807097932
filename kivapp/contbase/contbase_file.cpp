// What the accounting engine answers the document at file level: creation
// options, merging of rows, rounding, compatibility, the check after a file
// was read, index names and what a column names.
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/cprogrversion.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "system/csystem.h"

#include <initializer_list>

namespace {

bool tableHas(KDTabDati& tabella, int ncd, const QString& valore)
{
    int riga = -1;
    // An empty value never counts as present, so rows with an empty key are not taken for
    // duplicates of each other.
    return !valore.isEmpty() && tabella.GetNrRiga(ncd, valore, riga) && riga >= 0;
}

bool among(int valore, std::initializer_list<int> valori)
{
    for (const int v : valori) {
        if (v == valore)
            return true;
    }
    return false;
}

} // namespace

void ContBase::GetOpzioniCreazione(OpzioniCreaCartella& opzioni) const
{
    // Passes on the settings of the present file, so that a new one can be created with the same
    // features.
    opzioni.conIndirizziInTabConti = datiBaseConta.ConIndirizziInTabConti;
    opzioni.conCentriDiCosto = datiBaseConta.ConCentriDiCosto;
    opzioni.conColonneDatev = datiBaseConta.ConColonneDatev;
    opzioni.conDivisa2 = datiBaseConta.ConDivisa2;
    opzioni.conTabBudget = datiBaseConta.ConTabBudget;
    opzioni.conContiMinuscolo = datiBaseConta.ConContiMinuscolo;
    opzioni.conColonneQuantita = datiBaseConta.ConColonneQuantita;
    opzioni.utenteModificaIvaImportoBaseIs = datiBaseConta.utenteModificaIvaImportoBaseIs;
    opzioni.decimaliDivisa = datiBaseConta.ArrotondaDivisa.decimals();
    // The items table has no setting of its own here: the option follows from whether table 107
    // exists.
    opzioni.conTabArticoli = GetCartella() && GetCartella()->GetTabDati(107);
}

bool ContBase::MergeDatiAddRiga(KDTabDati& tabella, TipoRiga& riga)
{
    // The result says whether the row is to be added: false means that the destination already has
    // it. The row may be changed on the way, so callers must add it as it stands after the call.
    switch (tabella.GetId()) {
    case 103:
        // A locked transaction arrives unlocked and without its four lock fields, since the lock
        // belonged to the file it came from. Rows with another protection stay as they are.
        if (riga.protezione == TipoRiga::Bloccata) {
            riga.protezione = TipoRiga::NonProtetta;
            for (const int ncd : { 1050, 1052, 1051, 1053 })
                riga.CampoDatiVuota(ncd);
        }
        return true;
    case 100:
    case 101: {
        // The account decides, and the group counts only when the account is empty. A row with
        // neither is added, because tableHas answers false for empty values.
        const QString conto = riga.CampoDatiGetString(1011);
        if (!conto.isEmpty())
            return !tableHas(tabella, 1011, conto);
        return !tableHas(tabella, 1010, riga.CampoDatiGetString(1010));
    }
    case 110: {
        const QString codice = riga.CampoDatiGetString(1011);
        int esistente = -1;
        if (codice.isEmpty() || !tabella.GetNrRiga(1011, codice, esistente) || esistente < 0)
            return true;
        TipoRiga presente;
        tabella.RigaGet(esistente, presente);
        bool uguale = true;
        // The same code with equal values in all three fields is dropped. If a single one differs,
        // the row is added all the same and the code then stands twice in the table, which the
        // warning points out.
        for (const int ncd : { 1016, 1017, 1015 })
            uguale = uguale && presente.CampoDatiGetString(ncd) == riga.CampoDatiGetString(ncd);
        if (uguale)
            return false;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiAvviso(ContaMsg(ContaMsg::MERGE_CODIVAUGUALEVALORIDIVERSI, -1),
                codice, &tabella, tabella.GetNrRighe(), 0);
        return true;
    }
    default:
        return true;
    }
}

void ContBase::SetRoundingType(int tipo)
{
    // The type is held in three places, the base class and the rounding of both currencies, and
    // they have to agree.
    KivAction::SetRoundingType(tipo);
    datiBaseConta.ArrotondaDivisa.setRoundType(tipo);
    datiBaseConta.ArrotondaDivisa2.setRoundType(tipo);
}

QString ContBase::VersionCompatibility()
{
    const KivCartella* cartella = GetCartella();
    const bool tabelleNuove = cartella && (cartella->GetTabDati(60) || cartella->GetTabDati(107));
    // The higher level is tested first, so a file that has both a feature of level 3 and the
    // setting of level 2 reports 3. With none of them the answer is empty.
    if (datiBaseConta.ConContiMinuscolo || datiBaseConta.ConColonneQuantita
        || datiBaseConta.ConTabBudget || tabelleNuove)
        return CProgrVersion::GetVersionCompatibility(3);
    if (datiBaseConta.utenteModificaIvaImportoBaseIs)
        return CProgrVersion::GetVersionCompatibility(2);
    return QString();
}

bool ContBase::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    // The other methods work with these pointers, so they have to be fetched again once the tables
    // have been read. A table that the file lacks leaves its pointer null.
    tabBudget = cartella->GetTabDati(106);
    tabConti = cartella->GetTabDati(100);
    tabCategorie = cartella->GetTabDati(101);
    tabMov = cartella->GetTabDati(103);
    tabIvaCod = cartella->GetTabDati(110);
    tabSchedaConto = cartella->GetTabDati(120);
    tabRiassuntoIva = cartella->GetTabDati(111);
    tabTotali = cartella->GetTabDati(150);
    tabCambi = cartella->GetTabDati(105);
    tabItems = cartella->GetTabDati(107);
    for (KDTabDati* conti : { tabConti, tabCategorie }) {
        if (conti)
            conti->NrCampoChiaveSet2(1010);
    }
    // Three tables are needed in every file; the rest depend on the settings and the engine.
    // Exchange rates, for example, are required only for double entry with multi-currency, totals
    // for any double entry.
    bool usabile = tabConti && tabMov && tabSchedaConto;
    if (datiBaseConta.ConTabBudget && !tabBudget)
        usabile = false;
    if (datiBaseConta.ConIva && (!tabIvaCod || !tabRiassuntoIva))
        usabile = false;
    if (IsCassaOSemplice() && !tabCategorie)
        usabile = false;
    if (IsDoppia() && (!tabTotali || (datiBaseConta.ConMultidivisa && !tabCambi)))
        usabile = false;
    SetAttributeIfVersionProtetto();
    // The conversion runs only when the needed tables exist, and its own result then decides the
    // answer.
    if (usabile)
        usabile = ContBase_CompatibilityOldVersions::ConversioneVersione7_CambiMultimoneta(this);
    return usabile;
}

void ContBase::VerifyLettoTutto_AggiornaValori()
{
    // The conversions run in ascending order, so that each one finds the data as the earlier ones
    // leave it.
    ContBase_CompatibilityOldVersions::ConversioneVersione5(this);
    ContBase_CompatibilityOldVersions::ConversioneVersione6(this);
    ContBase_CompatibilityOldVersions::ConversioneVersione7(this);
    ContBase_CompatibilityOldVersions::ConversioneVersione8(this);
    // The setting makes no sense without column 1131. It is tested after the conversions, and
    // switching it off also keeps VersionCompatibility from reporting level 2 because of it.
    if (!tabMov || !tabMov->ExistColonna(1131))
        datiBaseConta.utenteModificaIvaImportoBaseIs = false;
}

bool ContBase::IndexGet(KDTabDati* tabella, TipoRiga& riga, const QString& prefisso, QString& testo)
{
    // True means that the table is handled here, not that a text was made: a row with empty keys
    // also returns true and leaves testo untouched. Only a missing or unlisted table gives false.
    if (KivAction::IndexGet(tabella, riga, prefisso, testo))
        return true;
    if (!tabella)
        return false;
    const QChar sep = CSystem::GetFieldSeparator();
    const QString gruppoParola = QStringLiteral("Group");
    switch (tabella->GetId()) {
    case 100:
    case 101:
    case 151:
    case 152: {
        QString id = riga.CampoDatiGetString(1011);
        const QString gruppo = riga.CampoDatiGetString(1010);
        if (id.isEmpty() && gruppo.isEmpty())
            return true;
        testo = prefisso;
        // The leading sign of an account becomes a number level of its own, so that each kind is
        // gathered under one branch. With "|" as separator and prefix P, ".A1" gives "P|1|A1" and
        // ";A1" gives "P|3|A1".
        if (!id.isEmpty()) {
            const QChar primo = id.at(0);
            if (primo == QLatin1Char('.') || primo == QLatin1Char(',')
                || primo == QLatin1Char(';')) {
                testo += sep;
                testo += primo == QLatin1Char('.') ? QLatin1Char('1')
                    : primo == QLatin1Char(',')    ? QLatin1Char('2')
                                                   : QLatin1Char('3');
                id.remove(0, 1);
            } else if (primo == QLatin1Char(':')) {
                testo += sep;
                // Each colon adds a 4 to the same level, which keeps the depths apart: ":S1" gives
                // "P|4|S1" and "::S1" gives "P|44|S1".
                while (id.startsWith(QLatin1Char(':'))) {
                    testo += QLatin1Char('4');
                    id.remove(0, 1);
                }
            }
        }
        if (!id.isEmpty()) {
            testo += sep + id;
            // A row with both account and group gets an empty level between them: account 1000 in
            // group 10 gives "P|1000||Group|10", while a group alone gives "P|Group|10".
            if (!gruppo.isEmpty())
                testo += sep;
        }
        if (!gruppo.isEmpty())
            testo += sep + gruppoParola + sep + gruppo;
        return true;
    }
    case 105: {
        const QString divisa = riga.CampoDatiGetString(1010);
        const QString riferimento = riga.CampoDatiGetString(1018);
        if (divisa.isEmpty() && riferimento.isEmpty())
            return true;
        testo = prefisso;
        // The reference currency comes first, so the rates are gathered under it: 1018 = CHF and
        // 1010 = EUR give "P|CHF|EUR".
        if (!riferimento.isEmpty())
            testo += sep + riferimento;
        if (!divisa.isEmpty())
            testo += sep + divisa;
        return true;
    }
    case 110: {
        const QString codice = riga.CampoDatiGetString(1011);
        const QString gruppo = riga.CampoDatiGetString(1010);
        if (codice.isEmpty() && gruppo.isEmpty())
            return true;
        testo = prefisso;
        // Unlike the accounts, code and group follow each other without an empty level:
        // "P|V1|Group|2".
        if (!codice.isEmpty())
            testo += sep + codice;
        if (!gruppo.isEmpty())
            testo += sep + gruppoParola + sep + gruppo;
        return true;
    }
    case 111: {
        const QString gruppo = riga.CampoDatiGetString(1135);
        if (!gruppo.isEmpty())
            testo = prefisso + sep + gruppo;
        return true;
    }
    default:
        return false;
    }
}

int ContBase::GetTipoContenutoCampoDati(int nrTabella, int nrCampo)
{
    // The result is a number for the kind of content, and equal numbers link columns across
    // tables: 8 stands for 1011 in table 110 and for 1111 in the transactions. Zero means that the
    // column names nothing known.
    const KivCartella* cartella = GetCartella();
    const KDTabDati* tabella = cartella ? cartella->GetTabDati(nrTabella) : nullptr;
    if (!tabella)
        return 0;
    // Temporary copies (extraction, memorized texts) answer as their source.
    const int sorgente = tabella->GetIdTabellaOrigine() ? tabella->GetIdTabellaOrigine()
                                                        : tabella->GetIdTabellaCopia();
    // Only these four sources replace the table number; a copy of another table is judged by its
    // own. The due dates table 1000, whose copy source is 103, is thus treated like the
    // transactions.
    if (among(sorgente, { 100, 101, 103, 110 }))
        nrTabella = sorgente;
    if (among(nrTabella, { 103, 106, 111, 120, 160, 162 })) {
        switch (nrCampo) {
        case 1020:
            return 5;
        case 1021:
            return 6;
        case 1022:
            return 7;
        case 1027:
            return 10;
        case 1031:
            return 11;
        case 1114:
            return 2;
        case 2015:
            return 1;
        case 1111:
            return 8;
        case 1112:
            return 9;
        default:
            break;
        }
        // The account columns depend on the engine: 1350 and 1364 count in both cases, 1351 and
        // 1355 only for double entry, 1357 only for the other engines.
        if (IsDoppia() && among(nrCampo, { 1350, 1351, 1355, 1364 }))
            return 2;
        if (IsCassaOSemplice() && among(nrCampo, { 1350, 1357, 1364 }))
            return 2;
        return 0;
    }
    if (among(nrTabella, { 100, 101, 151, 152 })) {
        if (nrCampo == 1011)
            return 1;
        if (nrCampo == 1010 || nrCampo == 1014)
            return 3;
        return nrCampo == 1013 ? 4 : 0;
    }
    if (nrTabella == 110) {
        if (nrCampo == 1011)
            return 8;
        if (nrCampo == 1016)
            return 9;
        return nrCampo == 1017 ? 2 : 0;
    }
    return 0;
}

void ContBase::ChangeNotifyAfterTabEsempi(const TabDatiPosition& posizione)
{
    if (posizione.nrColonna != TabDatiPosition::ColonnaRighe)
        return;
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    // A position without a list number, zero or negative, is taken to mean list 1.
    RigaList* righe = tabella->GetRigheMap(posizione.nrLista > 0 ? posizione.nrLista : 1);
    TipoRiga riga;
    if (!righe->RigaGet(posizione.nrRiga, riga))
        return;
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        const int ncd = colonna.GetNrCampoDati();
        // Empties just the protected system fields from 1000 to 1999, so an inserted example does
        // not bring along values belonging to the file it was made in. Other columns keep their
        // content.
        if (colonna.IsDiSistemaProtetto() && ncd >= 1000 && ncd <= 1999)
            riga.CampoDatiVuota(ncd);
    }
    // The fields were emptied in a copy, so the row has to be written back before the views are
    // told to read it again.
    righe->RigaSet(posizione.nrRiga, riga);
    tabella->NotifyViewRowsDataChanged(posizione.nrRiga);
}
