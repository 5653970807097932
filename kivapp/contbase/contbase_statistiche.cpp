/*
 * Fills a statistics report with figures about an accounting document. FaiStatistica runs the
 * steps in a fixed order: base settings, accounts, transactions, VAT codes, exchange rates,
 * budget, then the remaining tables and the lock check. The steps pass along one
 * StructFaiStatistica, so the order of the calls is the order in which rows reach the report.
 * Which steps run, and which columns they pass on, depends on the accounting type, the VAT setting
 * and which tables exist. Generic table figures come from the document object, while account
 * counts, chained balance hashes and lock data are added here.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/dativerificablocco.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/hashcalcola.h"

namespace {

ContaText text(ContaText::TextId id)
{
    return ContaText(id, -1);
}

AppText appText(AppText::TextId id)
{
    return AppText(id, -1);
}

QString count(int n)
{
    return CStringNumero::ConvFromInt(n, false);
}

// Fields are numbered from 1 in the order given, and the value is the column number as text: {
// 1011, 1015 } gives field 1 = "1011" and field 2 = "1015".
ContCampo columnList(const QList<int>& colonne)
{
    ContCampo campi;
    int n = 1;
    for (const int ncd : colonne)
        campi.CampoDatiSet(n++, QString::number(ncd));
    return campi;
}

// The flag decides which text counts, even if the chosen one is empty and the other is filled. An
// empty result makes the caller leave out the row.
QString groupOrAccount(const ClientiFornitori_Parametri& parametri)
{
    return parametri.filtraSingoloConto ? parametri.csSingoloConto : parametri.csGruppo;
}

} // namespace

// Returns false when the question gets an answer other than yes or no. Nothing has been
// recalculated or written to info at that point.
bool ContBase::FaiStatistica_Inizio(StructFaiStatistica& info)
{
    if (info.chiediRicalcolo) {
        switch (IUserPrompt::Get()->Question(text(ContaText::STAT_RICALCOLA))) {
        case IUserPrompt::RispostaYes:
            info.ricalcolaPrima = true;
            break;
        // No leaves ricalcolaPrima as the caller set it, so a flag that was already true still
        // leads to a recalculation.
        case IUserPrompt::RispostaNo:
            break;
        default:
            return false;
        }
    }
    // Must come before the settings and tables are read, so that the figures describe the
    // recalculated state.
    if (info.ricalcolaPrima)
        RicalcolaTutto();
    const DatiBaseConta& d = datiBaseConta;
    const auto data = StructFaiStatistica::ValoreData;
    info.SetSection(text(ContaText::STAT_BASE_TITOLO));
    info.AggiungiRiga_Vuota();
    info.AggiungiRiga_Bold(text(ContaText::STAT_BASE_TITOLO), QString());
    info.AggiungiRiga_VeroFalso(text(ContaText::STAT_BASE_RICALCOLOCOMPLETO), info.ricalcolaPrima);
    info.AggiungiRiga(text(ContaText::STAT_BASE_DIVISABASE), d.DivisaBase);
    info.AggiungiRiga_li(
        appText(AppText::STAT_CARTELLA_DECIMALIIMPORTIDIVISA), d.ArrotondaDivisa.decimals());
    info.AggiungiRiga(text(ContaText::STAT_BASE_DATAINIZIO), d.DataInizio, data);
    info.AggiungiRiga(text(ContaText::STAT_BASE_DATACHIUSURA), d.DataFine, data);
    info.AggiungiRiga_VeroFalso(
        text(ContaText::STAT_BASE_DATAREGOBBLIGATORIA), d.DataRegistrazioneObbligatoria);
    info.AggiungiRiga_VeroFalso(
        text(ContaText::STAT_BASE_SEGNOCCISSEGNOIMPORTO), d.segnoCCisSegnoImporto);
    info.AggiungiRiga(text(ContaText::STAT_BASE_FILEANNOPREC), d.NomeFileAnnoPrecedente);
    // The VAT account, rounding and the three cost centre settings are reported just for documents
    // with VAT.
    if (d.ConIva) {
        info.AggiungiRiga(text(ContaText::STAT_BASE_CONTOIVA), d.ContoIva);
        info.AggiungiRiga(text(ContaText::STAT_BASE_ROUNGINGVAT), d.RoundingIva);
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_CC1_VATAMOUNT), d.CC1_RegIva_usaImporto);
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_CC2_VATAMOUNT), d.CC2_RegIva_usaImporto);
        info.AggiungiRiga_li(text(ContaText::STAT_BASE_CC3_VATAMOUNT), d.CC3_RegIva_usaImporto);
    }
    const QString clienti = groupOrAccount(d.Clienti);
    if (!clienti.isEmpty())
        info.AggiungiRiga(text(ContaText::STAT_BASE_GRUPPOCLIENTI), clienti);
    const QString fornitori = groupOrAccount(d.Fornitori);
    if (!fornitori.isEmpty())
        info.AggiungiRiga(text(ContaText::STAT_BASE_GRUPPOFORNITORI), fornitori);
    return true;
}

// Walks the rows once, counting groups, accounts and balances and building two hashes over the
// amounts. Used for the accounts table and, in cash or simple accounting, for the categories table
// too; a null table adds no rows.
void ContBase::FaiStatistica_TabConto(StructFaiStatistica& info, KDTabDati* tabella)
{
    if (!tabella)
        return;
    KivCartella* cartella = GetCartella();
    cartella->FaiStatistica_Tabella(info, tabella, ContCampo());
    // Md5 is the starting value and stays in use if the call below leaves the variable unchanged.
    QCryptographicHash::Algorithm algoritmo = QCryptographicHash::Md5;
    HashCalcola::getSupportedInternalHashMethod(cartella->GetDatiBase().hashMethod, algoritmo);

    const bool doppia = IsDoppia();
    QString hashApertura;
    QString hashSaldo;
    int gruppi = 0;
    int conti = 0;
    int aperture = 0;
    int saldi = 0;
    int conMovimenti = 0;
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe.count(); ++r) {
        const TipoRiga& riga = *righe.at(r);
        const auto v = [&](int ncd) { return riga.CampoDatiGetString(ncd); };
        // A row with both 1010 and 1011 filled counts as a group and also as an account, because
        // this test does not end the pass.
        if (!v(1010).isEmpty())
            ++gruppi;
        if (v(1011).isEmpty())
            continue;
        // This text goes into both hashes, so changing its parts or their order changes the
        // results for unchanged data.
        const QString chiave = v(1011) + v(1010) + v(1013) + (doppia ? v(1050) : v(1013));
        const QString aperturaDivisa = doppia ? v(1051) : QString();
        // Chained hash: the previous result is put in front of the new text, so the final value
        // depends on all earlier rows with an opening amount and on their order. With amounts in
        // rows 2 and 5, row 5 hashes the result of row 2 plus its own text, and the rows between
        // leave the hash alone. In double-entry accounting a currency amount in 1051 is enough to
        // include the row.
        if (!v(1024).isEmpty() || !aperturaDivisa.isEmpty()) {
            hashApertura = HashCalcola::hashString(
                hashApertura + chiave + v(1024) + aperturaDivisa, algoritmo);
            ++aperture;
        }
        const QString saldoDivisa = doppia ? v(1052) : QString();
        if (!v(1025).isEmpty() || !saldoDivisa.isEmpty()) {
            hashSaldo
                = HashCalcola::hashString(hashSaldo + chiave + v(1025) + saldoDivisa, algoritmo);
            ++saldi;
        }
        ++conti;
        // Either column is enough, and a row with both filled still counts once.
        if (!v(1027).isEmpty() || !v(1026).isEmpty())
            ++conMovimenti;
    }
    // With no amounts in the table the hash is still an empty string here; the width of 32 and the
    // space filler give the report a field of set length.
    hashApertura = CStringTesto::GetFixedLength(hashApertura, 32, QLatin1Char(' '));
    hashSaldo = CStringTesto::GetFixedLength(hashSaldo, 32, QLatin1Char(' '));
    info.AggiungiRiga(text(ContaText::STAT_CONTI_NUMGRUPPI), count(gruppi));
    info.AggiungiRiga(text(ContaText::STAT_CONTI_NUMCONTI_TOT), count(conti));
    info.AggiungiRiga(text(ContaText::STAT_CONTI_NUMCONTI_SALDO), count(saldi));
    info.AggiungiRiga(text(ContaText::STAT_CONTI_NUMCONTI_MOV), count(conMovimenti));
    info.AggiungiRiga(text(ContaText::STAT_CONTI_HASHSALDO), hashSaldo);
    // Opening figures are collected for whichever table is passed in, but reported for table 100
    // alone.
    if (tabella->GetId() == 100) {
        info.AggiungiRiga(text(ContaText::STAT_CONTI_NUMCONTI_SALDOAPER), count(aperture));
        info.AggiungiRiga(text(ContaText::STAT_CONTI_HASHSALDOAPER), hashApertura);
    }
}

void ContBase::FaiStatistica_TabMov(StructFaiStatistica& info, const ContCampo& colonne)
{
    if (!tabMov)
        return;
    GetCartella()->FaiStatistica_Tabella(info, tabMov, colonne);
    const auto data = StructFaiStatistica::ValoreData;
    info.AggiungiRiga(
        text(ContaText::STAT_MOV_DATAMIN), AppExtention::GetDateMin(tabMov, 1010, true), data);
    info.AggiungiRiga(
        text(ContaText::STAT_MOV_DATAMAX), AppExtention::GetDateMax(tabMov, 1010), data);
    DatiVerificaBlocco dati;
    // Fills dati with the lock state; the lock rows below are read from it.
    Blocco_VerificaBlocco(dati);
    info.AggiungiRiga_VeroFalso(appText(AppText::STAT_VARIA_HASHBLOCCOUSED), dati.bloccoAttivo);
    // Without an active lock the report shows just that fact, and the details of the last locked
    // row are left out.
    if (!dati.bloccoAttivo)
        return;
    info.AggiungiRiga_VeroFalso(appText(AppText::STAT_VARIA_HASHBLOCCOVALID), dati.bloccoValido);
    info.AggiungiRiga(text(ContaText::STAT_BASE_BLOCCOACTUALDATE), dati.dataBlocco, data);
    info.AggiungiRiga(
        text(ContaText::STAT_BASE_BLOCCOLASTNUM), CStringNumero::ConvFromInt(dati.ultimoNumero));
    info.AggiungiRiga(text(ContaText::STAT_BASE_BLOCCOLASTDATE), dati.ultimaData, data);
    info.AggiungiRiga(text(ContaText::STAT_BASE_BLOCCOLASTAMOUNT), dati.ultimoImporto,
        StructFaiStatistica::ValoreImporto);
    info.AggiungiRiga(text(ContaText::STAT_BASE_BLOCCOLASTHASHROPGR), dati.ultimoHash);
}

void ContBase::FaiStatistica_TabIvaCod(StructFaiStatistica& info)
{
    if (tabIvaCod)
        GetCartella()->FaiStatistica_Tabella(
            info, tabIvaCod, columnList({ 1011, 1015, 1016, 1017, 1018, 1019 }));
}

void ContBase::FaiStatistica_TabCambi(StructFaiStatistica& info)
{
    if (tabCambi)
        GetCartella()->FaiStatistica_Tabella(info, tabCambi, ContCampo());
}

void ContBase::FaiStatistica_Fine(StructFaiStatistica& info)
{
    KivCartella* cartella = GetCartella();
    if (KDTabDati* documenti = cartella->GetTabDati(60))
        cartella->FaiStatistica_Tabella(info, documenti, ContCampo());
    // Both limits are included, so 20000 and 21999 are reported while 22000 is not.
    for (KDTabDati* tabella : cartella->GetTabDatiList(true, false))
        if (tabella->GetId() >= 20000 && tabella->GetId() <= 21999)
            cartella->FaiStatistica_Tabella(info, tabella, ContCampo());
    // One dati object goes through both checks before it is reported, so Blocco_FaiStatistica must
    // stay last.
    DatiVerificaBlocco dati;
    Blocco_TrovaErroriNelleRegistrazioni(dati);
    Blocco_VerificaBlocco(dati);
    Blocco_FaiStatistica(info, dati, false);
}

void ContBase::FaiStatistica(StructFaiStatistica& info)
{
    FaiStatistica_Inizio(info);
    FaiStatistica_TabConto(info, tabConti);
    if (IsCassaOSemplice())
        FaiStatistica_TabConto(info, tabCategorie);
    // The double-entry list adds 1370 and 1371 and also orders 1350, 1351 and 1352 differently, so
    // the two lists are not interchangeable.
    if (IsDoppia())
        FaiStatistica_TabMov(info, columnList({ 1010, 1012, 1352, 1350, 1351, 1370, 1371, 1111 }));
    else
        FaiStatistica_TabMov(info, columnList({ 1010, 1012, 1351, 1352, 1350, 1111 }));
    if (datiBaseConta.ConIva)
        FaiStatistica_TabIvaCod(info);
    if (IsDoppia())
        FaiStatistica_TabCambi(info);
    if (tabBudget)
        GetCartella()->FaiStatistica_Tabella(info, tabBudget, ContCampo());
    FaiStatistica_Fine(info);
}
