/*
 * Fills the Italian VAT columns of the table for double-entry accounting, one row at a time. For
 * each row it first finds the customer or supplier account, then looks up the row's VAT code and
 * lets the group of that code decide the register, the amount column and the variation note. The
 * customer's registry data and contra account follow, even where the VAT code gave no register.
 * Register counters and the last numbered group carry over from row to row, so the numbering
 * depends on the order of the rows. Rows that can't be classified are added to righeErrate.
 */
#include "kivapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitalia.h"
#include "system/cstringnumero.h"

#include <map>
#include <utility>

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// Column numbers mean something only together with their table: 1012 is the description in both
// the journal and the accounts table, but 1022 is ncdCc3 in a journal row and ncdCodGr1 in the VAT
// codes table.
constexpr int ncdDate = 1010;
constexpr int ncdDoc = 1011;
constexpr int ncdDescription = 1012;
constexpr int ncdCc1 = 1020;
constexpr int ncdCc2 = 1021;
constexpr int ncdCc3 = 1022;
constexpr int ncdVatTaxable = 1100;
constexpr int ncdVatAmount = 1115;
constexpr int ncdVatNumber = 1118;
constexpr int ncdVatTwinAccount = 1123;
constexpr int ncdVatNonDeductible = 1126;
constexpr int ncdAccountDebit = 1350;
constexpr int ncdAccountCredit = 1351;
constexpr int ncdAccountDebitDes = 1356;
constexpr int ncdAccountCreditDes = 1357;
// Income and expense in simple mode.
constexpr int ncdSempliceAccount = 1357;
// Simple mode reuses numbers of double entry: 1350 is also the debit account and 1357 the credit
// description. The accounting type must therefore be checked before either is read.
constexpr int ncdSempliceCategory = 1350;

// VAT codes table.
constexpr int ncdCodGr = 1013;
constexpr int ncdCodGr1 = 1022;
constexpr int ncdCodRate = 1016;

// Accounts table.
constexpr int ncdContoDescription = 1012;
constexpr int ncdContoVatNumber = 1040;
constexpr int ncdContoFiscalNumber = 1041;
constexpr int ncdContoCountry = 1117;

// Case-sensitive prefix test. A short prefix takes in a whole family: "C" accepts every group that
// begins with C, while "V-IM" accepts only that kind and its longer variants.
bool startsWithAny(const QString& gr, std::initializer_list<const char*> prefissi)
{
    for (const char* p : prefissi)
        if (gr.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// A null table and an empty cell both give an empty string, so callers can't tell them apart.
QString cella(KDTabDati* tabella, int riga, int ncd)
{
    QString valore;
    if (tabella)
        tabella->CampoDatiGet(riga, ncd, valore);
    return valore;
}

} // namespace

// An account counts as customer or supplier when its row has a VAT number, a fiscal number or a
// country. Failing that, or when the account isn't found, membership of the customer or supplier
// group decides. One filled field is enough, so a country entered on an ordinary account makes it
// qualify.
bool ElencoRegistrazioniIvaItalia::ContoCliente(const QString& conto) const
{
    if (conto.isEmpty() || !contabilita)
        return false;
    int nrTabella = 0;
    int riga = -1;
    if (contabilita->TrovaContoTabContoID(conto, nrTabella, riga)) {
        KDTabDati* conti = contabilita->GetTabConto(nrTabella);
        if (conti
            && (!cella(conti, riga, ncdContoVatNumber).isEmpty()
                || !cella(conti, riga, ncdContoFiscalNumber).isEmpty()
                || !cella(conti, riga, ncdContoCountry).isEmpty()))
            return true;
    }
    if (contabilita->IsDoppia() || contabilita->IsSemplice())
        return contabilita->ContoAppartieneAlGruppoClienti(conto)
            || contabilita->ContoAppartieneAlGruppoFornitori(conto);
    return false;
}

// Tries the accounts in a fixed order and keeps the first that ContoCliente accepts: debit,
// credit, the three cost centres, then the contra account. If both debit and credit qualify, the
// debit wins. When none does, the cell isn't written.
void ElencoRegistrazioniIvaItalia::SetColAccountCustomer(int riga)
{
    if (!contabilita || !tabella)
        return;
    TipoRiga dati;
    tabella->RigaGet(riga, dati);
    QString primo;
    QString secondo;
    if (contabilita->IsDoppia()) {
        primo = dati.CampoDatiGetString(ncdAccountDebit);
        secondo = dati.CampoDatiGetString(ncdAccountCredit);
    } else if (contabilita->IsSemplice()) {
        primo = dati.CampoDatiGetString(ncdSempliceAccount);
        secondo = dati.CampoDatiGetString(ncdSempliceCategory);
    }
    QString trovato;
    if (ContoCliente(primo))
        trovato = primo;
    else if (ContoCliente(secondo))
        trovato = secondo;
    if (trovato.isEmpty()) {
        for (const int ncd : { ncdCc1, ncdCc2, ncdCc3 }) {
            const QString centro = dati.CampoDatiGetString(ncd);
            if (ContoCliente(centro)) {
                trovato = centro;
                break;
            }
        }
    }
    // The contra account is taken unchecked here, so the test below is what keeps an ordinary
    // account out of the column.
    if (trovato.isEmpty())
        trovato = dati.CampoDatiGetString(JT::JContraAccount);
    if (ContoCliente(trovato))
        setCella(riga, AccountCustomer, trovato);
}

// Returns false before writing anything if the table, the engine, VAT accounting or the taxpayer
// data is missing. True means that the rows were gone through, not that all were classified.
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi_Doppia()
{
    if (!tabella || !contabilita || !contabilita->datiBaseConta.ConIva || !datiContribuente)
        return false;
    ContDoppia* doppia = contabilita->GetContDoppia();
    KDTabDati* codici = contabilita->tabIvaCod;
    KivCartella* cartella = contabilita->GetCartella();
    const CArrotonda arrotonda
        = cartella ? cartella->GetDatiBase().GetArrotondaImporto() : CArrotonda();
    QString zero;
    ReportIvaItalia::FormattaImportoZero(zero, arrotonda);

    // One counter per register, keyed by the text written in the Registro column. A register
    // starts from 0 when first met.
    std::map<QString, int> contatori;
    QString gruppoPrecedente;
    const int nrRighe = tabella->GetNrRighe(KDTabDati::ListaBase);
    for (int i = 0; i < nrRighe; ++i) {
        // Must come before the customer is read back further down, as it is what writes that cell.
        SetColAccountCustomer(i);
        TipoRiga riga;
        tabella->RigaGet(i, riga);
        // Stays -1 when the engine or the codes table is missing, which is then handled like a
        // code that isn't in the table.
        int rigaCodice = -1;
        if (doppia && codici) {
            TipoMovDoppia movimento;
            doppia->TipoMov_RiempiTipoMov(
                TabDatiPosition(TABLE_ID, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone),
                std::as_const(riga), movimento);
            rigaCodice = movimento.nrRigaCodIva;
        }
        // Gross is taxable plus VAT, rounded as the document's amounts: 100.00 and 22.00 give
        // 122.00. It is written for each row, with or without a VAT code.
        const QString imponibile = riga.CampoDatiGetString(JT::JVatTaxable);
        const QString lordo = CStringNumero::ImportoAddiziona(
            imponibile, riga.CampoDatiGetString(ncdVatAmount), arrotonda);
        setCella(i, AmountLordo, lordo);

        const QString codiceIva = riga.CampoDatiGetString(JT::JVatCodeWithoutSign);
        // The calls lie on paths that exclude one another, so a row adds at most one entry.
        const auto errata = [&](const QString& errore) {
            righeErrate.append({ riga.CampoDatiGetString(ncdDate), riga.CampoDatiGetString(ncdDoc),
                codiceIva, errore });
        };
        const QString cliente = tabella->GetRigheMap(KDTabDati::ListaBase)
                                    ->listaRighe[size_t(i)]
                                    ->CampoDatiGetString(AccountCustomer);
        // A row without a VAT code gets no register and isn't an error. A code without a row in
        // the table is an error and also gets no register. Both still go on to the customer part
        // below.
        bool conRegistro = false;
        if (!codiceIva.isEmpty()) {
            if (rigaCodice < 0 || !codici) {
                errata(QStringLiteral("Codice IVA non trovato nella tabella codici IVA"));
            } else {
                conRegistro = true;
            }
        }
        if (conRegistro) {
            const QString gr = cella(codici, rigaCodice, ncdCodGr);
            setCella(i, GrIva, gr);
            setCella(i, Gr1Iva, cella(codici, rigaCodice, ncdCodGr1));
            const QString aliquota = cella(codici, rigaCodice, ncdCodRate);
            // A code without a rate is shown as "0.00", so the cell isn't blank for a coded row.
            setCella(i, PercIvaAssoluto, aliquota.isEmpty() ? QStringLiteral("0.00") : aliquota);

            // The first letter of the group picks the register, and the longer prefix is checked
            // later for the kind of amount. An empty group falls to the error branch too.
            const QString primo = gr.left(1);
            QString registro;
            bool inErrore = false;
            if (primo == QLatin1String("V"))
                registro = QLatin1String(ReportIvaItalia::REGISTRO_VENDITE);
            else if (primo == QLatin1String("C"))
                registro = QLatin1String(ReportIvaItalia::REGISTRO_CORRISPETTIVI);
            else if (primo == QLatin1String("A"))
                registro = QLatin1String(ReportIvaItalia::REGISTRO_ACQUISTI);
            else if (primo == QLatin1String("L"))
                registro = QLatin1String(ReportIvaItalia::REGISTRO_LIQUIDAZIONI);
            else {
                registro = QStringLiteral("Errore Gr_1: ") + primo;
                inErrore = true;
            }
            // Sales rows are marked as customer even when no account was found, whereas receipts
            // need one. Group L gets no type.
            if (primo == QLatin1String("V") || (primo == QLatin1String("C") && !cliente.isEmpty()))
                setCella(i, AccountCustomerType, QLatin1String(ReportIvaItalia::TIPOLOGIA_CLIENTE));
            else if (primo == QLatin1String("A"))
                setCella(
                    i, AccountCustomerType, QLatin1String(ReportIvaItalia::TIPOLOGIA_FORNITORE));
            // With an unknown first letter the error text takes the place of the register and the
            // row gets no progressive number. Group "X-IM" gives "Errore Gr_1: X".
            if (inErrore) {
                setCella(i, Registro, registro);
                errata(registro);
            } else {
                // The kind decides the one column that receives the taxable amount. The groups
                // V-FC, A-FC and L are valid but fill none, so their empty branch keeps them from
                // ending up as errors.
                if (startsWithAny(gr, { "V-IM", "A-IM", "C" })) {
                    setCella(i, AmountImponibile, imponibile);
                } else if (startsWithAny(gr, { "V-NI", "A-NI" })) {
                    setCella(i, AmountNonImponibile, imponibile);
                } else if (startsWithAny(gr, { "V-ES", "A-ES" })) {
                    setCella(i, AmountEsente, imponibile);
                } else if (startsWithAny(gr, { "V-NE", "A-NE" })) {
                    setCella(i, AmountNonEsposto, imponibile);
                } else if (startsWithAny(gr, { "V-FC", "A-FC", "L" })) {
                } else if (startsWithAny(gr, { "V-ED", "A-ED" })) {
                    // These groups show a formatted zero, also over the taxable column copied from
                    // the journal. The local imponibile still holds the amount read earlier, and
                    // CRAmount below uses that.
                    setCella(i, AmountImponibile, zero);
                    setCella(i, ncdVatTaxable, zero);
                } else {
                    // A known letter with an unknown kind, such as "V-XX", replaces the register
                    // name with "Errore GR: V-XX". The row is thus numbered under that text and
                    // doesn't advance the counter of the real register.
                    registro = QStringLiteral("Errore GR: ") + gr;
                    inErrore = true;
                }
                setCella(i, Registro, registro);
                // The number advances when the contra account group differs from that of the
                // previous numbered row, so the lines of one document share it. In one register,
                // groups 1, 1, 2 get numbers 1, 1, 2; the lines of a group must be adjacent, since
                // 1, 2, 1 would get 1, 2, 3.
                int& contatore = contatori[registro];
                const QString gruppo = riga.CampoDatiGetString(JT::JContraAccountGroup);
                if (gruppo != gruppoPrecedente)
                    ++contatore;
                setCella(i, ProgRegistro, CStringNumero::ConvFromInt(contatore));
                gruppoPrecedente = gruppo;
                if (inErrore)
                    errata(registro);
            }
            if (!inErrore) {
                const QString descrizione = riga.CampoDatiGetString(ncdDescription);
                // A VAT code with a minus sign gives "NV". A marker in the description is tested
                // afterwards and wins, so a row with both ends as "NVAP"; a row with neither gets
                // an empty note.
                QString nota;
                if (CStringNumero::ConvToi(riga.CampoDatiGetString(JT::JVatCodeWithMinus)) != 0)
                    nota = QStringLiteral("NV");
                if (descrizione.contains(QLatin1String("#NV#"))
                    || descrizione.contains(QLatin1String("#NVAP#")))
                    nota = QStringLiteral("NVAP");
                setCella(i, NotaDiVariazione, nota);
                // These columns are filled in addition to the ordinary ones above, which keep
                // their amounts.
                if (nota == QLatin1String("NVAP")) {
                    if (startsWithAny(gr, { "V-IM", "A-IM", "C" })) {
                        setCella(i, NVAPAmountImponibile, imponibile);
                        setCella(i, NVAPAmountLordo, riga.CampoDatiGetString(ncdVatAmount));
                    } else if (startsWithAny(gr, { "V-NI", "A-NI" })) {
                        setCella(i, NVAPAmountNonImponibile, imponibile);
                    } else if (startsWithAny(gr, { "V-ES", "A-ES" })) {
                        setCella(i, NVAPAmountEsente, imponibile);
                    } else if (startsWithAny(gr, { "V-NE", "A-NE" })) {
                        setCella(i, NVAPAmountNonEsposto, imponibile);
                    }
                }
                // The result is itself the column to write, 25024 to 25030, or -1 for no match.
                // The gross goes there and into the daily total.
                const int colonna = datiContribuente->GetCampoCorrispettivo(
                    riga.CampoDatiGetString(ncdVatTwinAccount));
                const QString gemello = riga.CampoDatiGetString(ncdVatTwinAccount);
                // The check for an empty account matters because a receipts account left blank in
                // the settings could otherwise equal a row without a twin account.
                if (!gemello.isEmpty() && colonna > 0) {
                    setCella(i, colonna, lordo);
                    setCella(i, CorrTotaleGiornaliero, lordo);
                }
            }
        }

        // The remaining columns all describe the customer or supplier, so rows without one stop
        // here.
        if (cliente.isEmpty())
            continue;
        QString partitaIva;
        QString codiceFiscale;
        QString descrizione;
        int nrTabella = 0;
        int rigaConto = -1;
        // If the account isn't found the three texts stay empty and are still written, which also
        // clears the VAT number copied from the journal.
        if (contabilita->TrovaContoTabContoID(cliente, nrTabella, rigaConto)) {
            if (KDTabDati* conti = contabilita->GetTabConto(nrTabella)) {
                partitaIva = cella(conti, rigaConto, ncdContoVatNumber);
                codiceFiscale = cella(conti, rigaConto, ncdContoFiscalNumber);
                descrizione = cella(conti, rigaConto, ncdContoDescription);
            }
        }
        setCella(i, ncdVatNumber, partitaIva);
        setCella(i, FiscalNumber, codiceFiscale);
        setCella(i, AccountCustomerDes, descrizione);
        // Only the numbers that exist are added, and without any the heading is the bare
        // description. With both it reads "Cliente Uno ( Partita IVA: 123 Codice fiscale: 456 )".
        QString intestazione = descrizione;
        if (!partitaIva.isEmpty() || !codiceFiscale.isEmpty()) {
            intestazione += QStringLiteral(" (");
            if (!partitaIva.isEmpty())
                intestazione += QStringLiteral(" Partita IVA: ") + partitaIva;
            if (!codiceFiscale.isEmpty())
                intestazione += QStringLiteral(" Codice fiscale: ") + codiceFiscale;
            intestazione += QStringLiteral(" )");
        }
        setCella(i, CustomerHeader, intestazione);
        const QString dare = riga.CampoDatiGetString(ncdAccountDebit);
        const QString avere = riga.CampoDatiGetString(ncdAccountCredit);
        // The contra account is the side opposite the customer: with the customer in debit and
        // 3000 in credit it is 3000. If the customer came from a cost centre or the contra
        // account, the debit account is used, or the credit account when the debit is empty.
        if (cliente == dare) {
            setCella(i, CRContraAccount, avere);
            setCella(i, CRContraAccountDes, riga.CampoDatiGetString(ncdAccountCreditDes));
        } else if (!dare.isEmpty() || cliente == avere) {
            setCella(i, CRContraAccount, dare);
            setCella(i, CRContraAccountDes, riga.CampoDatiGetString(ncdAccountDebitDes));
        } else {
            setCella(i, CRContraAccount, avere);
            setCella(i, CRContraAccountDes, riga.CampoDatiGetString(ncdAccountCreditDes));
        }
        // Taxable plus the non-deductible VAT: 100.00 with 8.80 not deductible gives 108.80.
        setCella(i, CRAmount,
            CStringNumero::ImportoAddiziona(
                imponibile, riga.CampoDatiGetString(ncdVatNonDeductible), arrotonda));
    }
    return true;
}
