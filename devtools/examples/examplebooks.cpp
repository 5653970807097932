/*
 * Creates sample accounting books and empty templates in English and German, and writes them to a
 * folder with a catalogue that lists them. Scrivi drives the work: for each language it walks two
 * tables, one of books with a function that fills each, one of templates made from their type
 * alone, and saves every document as it goes. It then writes one rates file shared by both
 * languages and, last, the catalogue. NomiFile and NomiModelli go through the same tables to give
 * the relative paths, so a table entry reaches the files and the name lists together. Failure
 * travels up as a null document, which Scrivi turns into an error text.
 */
#include "devtools/examples/examplebooks.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/cprogrversion.h"
#include "base/storage/storagetype.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSaveFile>

#include <memory>

namespace {

using Row = QList<QPair<int, QString>>;

// Column numbers of the accounting tables used here.
enum Ncd {
    // Column numbers are unique only within one table, so names share them: 1010 is Group in the
    // accounts and Date in the transactions, and 1350 is Debit in double entry but Category in the
    // simpler books. A constant is right only for the table its row goes to.
    Section = 4,
    Group = 1010,
    Account = 1011,
    Description = 1012,
    BClass = 1013,
    Gr = 1014,
    Currency = 1050,
    Date = 1010,
    Doc = 1011,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
    VatCode = 1111,
    ExchangeCurrency = 1370,
    AmountCurrency = 1371,
    ExchangeRate = 1372,
    ExchangeMultiplier = 1373,
    // Income and expense, cash book.
    Category = 1350,
    Income = 1351,
    Expenses = 1352,
    CashAccount = 1357,
};

// One language's texts of the books.
struct Lingua
{
    // locale goes to QLocale in newBook, cartella is the sub-folder and path prefix of the
    // language's files, and codice ends each of its catalogue lines.
    QString locale;
    QString cartella;
    QString codice;
    // Account and group descriptions, by key.
    QMap<QString, QString> testi;
};

// A key without a text comes back as itself, so a missing translation shows as, say, inputvat in
// the book and not as an empty field.
QString t(const Lingua& l, const char* chiave)
{
    return l.testi.value(QLatin1String(chiave), QLatin1String(chiave));
}

// The keys have to be the same as in german(), since the code below looks texts up by key whatever
// the language. Of the titles, the odd ones are the first heading of a book; the even ones are the
// second heading and also its description in the catalogue.
Lingua english()
{
    Lingua l { QStringLiteral("en_GB"), QStringLiteral("en"), QStringLiteral("EN"), {} };
    const char* const testi[][2] = { { "cash", "Cash" }, { "bank", "Bank account" },
        { "bankusd", "Bank account USD" }, { "bankeur", "Bank account EUR" },
        { "receivables", "Customers" }, { "inputvat", "Input VAT" },
        { "currentassets", "Current assets" }, { "assets", "Total assets" },
        { "payables", "Suppliers" }, { "vatdue", "VAT due" }, { "liabilities", "Liabilities" },
        { "capital", "Owner's capital" }, { "equity", "Equity" },
        { "liabequity", "Total liabilities and equity" }, { "sales", "Sales" },
        { "revenue", "Revenue" }, { "purchases", "Purchases of goods" }, { "rent", "Rent" },
        { "office", "Office expenses" }, { "fx", "Exchange differences" },
        { "expenses", "Expenses" }, { "result", "Profit or loss" },
        { "opening", "Opening balance" }, { "transfer", "Transfer to the USD account" },
        { "invoice", "Invoice" }, { "fees", "Membership fees" }, { "donations", "Donations" },
        { "events", "Events" }, { "printing", "Printing" }, { "income", "Income" },
        { "paidvat", "Purchases with VAT" }, { "salesvat", "Sales with VAT" }, { "vat0", "Exempt" },
        { "title1", "Example Ltd" }, { "title2", "Double-entry accounting with VAT 2017" },
        { "title3", "Trading Ltd" }, { "title4", "Multi-currency accounting 2017" },
        { "title5", "Consulting practice" }, { "title6", "Income and expense accounting 2017" },
        { "title7", "Tennis club" }, { "title8", "Cash book 2017" },
        { "assetregister", "Fixed asset register" }, { "timesheet", "Time sheet" },
        { "invoicesdoc", "Invoices" }, { "inventory", "Inventory" }, { "payroll", "Payroll" },
        { "csveditor", "CSV Viewer and editor" }, { "filelisting", "File and directory list" },
        { "rates", "Exchange rate history" } };
    for (const auto& p : testi)
        l.testi.insert(QLatin1String(p[0]), QString::fromUtf8(p[1]));
    return l;
}

Lingua german()
{
    Lingua l { QStringLiteral("de_CH"), QStringLiteral("de"), QStringLiteral("DE_CH"), {} };
    const char* const testi[][2] = { { "cash", "Kasse" }, { "bank", "Bankkonto" },
        { "bankusd", "Bankkonto USD" }, { "bankeur", "Bankkonto EUR" }, { "receivables", "Kunden" },
        { "inputvat", "Vorsteuer" }, { "currentassets", "Umlaufvermögen" },
        { "assets", "Total Aktiven" }, { "payables", "Lieferanten" },
        { "vatdue", "Geschuldete MWST" }, { "liabilities", "Fremdkapital" },
        { "capital", "Eigenkapital" }, { "equity", "Eigenkapital" },
        { "liabequity", "Total Passiven" }, { "sales", "Warenverkauf" }, { "revenue", "Ertrag" },
        { "purchases", "Wareneinkauf" }, { "rent", "Miete" }, { "office", "Büroaufwand" },
        { "fx", "Kursdifferenzen" }, { "expenses", "Aufwand" }, { "result", "Gewinn oder Verlust" },
        { "opening", "Eröffnungssaldo" }, { "transfer", "Übertrag auf das USD-Konto" },
        { "invoice", "Rechnung" }, { "fees", "Mitgliederbeiträge" }, { "donations", "Spenden" },
        { "events", "Anlässe" }, { "printing", "Druckkosten" }, { "income", "Einnahmen" },
        { "paidvat", "Einkauf mit MWST" }, { "salesvat", "Verkauf mit MWST" },
        { "vat0", "Befreit" }, { "title1", "Muster AG" },
        { "title2", "Doppelte Buchhaltung mit MWST 2017" }, { "title3", "Handels AG" },
        { "title4", "Buchhaltung mit Fremdwährungen 2017" }, { "title5", "Beratungspraxis" },
        { "title6", "Einnahmen-Ausgaben-Rechnung 2017" }, { "title7", "Tennisclub" },
        { "title8", "Kassabuch 2017" }, { "assetregister", "Anlagenverzeichnis" },
        { "timesheet", "Arbeitszeiterfassung" }, { "invoicesdoc", "Rechnungen" },
        { "inventory", "Inventar" }, { "payroll", "Lohnbuchhaltung" },
        { "csveditor", "CSV-Betrachter und -Editor" }, { "filelisting", "Datei- und Ordnerliste" },
        { "rates", "Wechselkurse" } };
    // The keys are plain ASCII, but the texts are read as UTF-8, so this source has to be saved in
    // that encoding for the umlauts to come out right.
    for (const auto& p : testi)
        l.testi.insert(QLatin1String(p[0]), QString::fromUtf8(p[1]));
    return l;
}

// Stores the given fields as one row at the end of the table. A null table is skipped without a
// report, so a wrong table number in a caller shows only as missing rows.
void addRow(KDTabDati* tabella, const Row& campi)
{
    if (!tabella)
        return;
    TipoRiga riga;
    for (const auto& c : campi)
        riga.CampoDatiSet(c.first, c.second);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // A new table holds one empty row for typing; the book's rows take its place.
    if (righe->count() == 1 && righe->at(0)->IsRigaVuota())
        righe->DeleteRiga(0);
    righe->AddRiga(riga, true);
}

// A new document of the type with every table of a new file.
std::unique_ptr<KivCartella> newBook(const CartellaAppDes& tipo, const Lingua& l)
{
    // The group and number passed here select the type of document, and with it the tables that
    // GetTabDati can find later.
    OpzioniCreaCartella opzioni(tipo);
    opzioni.lingua = QLocale(l.locale);
    opzioni.decimaliImporto = 2;
    opzioni.decimaliDivisa = 2;
    opzioni.tipoArrotondamento = 2;
    opzioni.conCentriDiCosto = false;
    // The document is made in two steps, first without tables and then with them. If either fails
    // the result is null, and the unique_ptr frees a half-made document.
    std::unique_ptr<KivCartella> libro = StorageType::CreaDocumentoSenzaTabelle(opzioni);
    if (!libro || !libro->CreateAllDataUnits(opzioni))
        return nullptr;
    return libro;
}

// Gives null when the document's action is not a ContBase. The document itself is dereferenced, so
// callers test it first.
ContBase* engineOf(KivCartella* libro)
{
    return qobject_cast<ContBase*>(libro->GetKivAction());
}

// Dates are text in the form year, month, day. The period must cover the transactions below, which
// run from January to March 2017, and agree with the year in the titles.
void setPeriod(ContBase* conta)
{
    conta->datiBaseConta.DataInizio = QStringLiteral("20170101");
    conta->datiBaseConta.DataFine = QStringLiteral("20171231");
    conta->datiBaseConta.DataRegistrazioneObbligatoria = true;
}

// The balance-sheet part of a double-entry chart; `extra` adds accounts to
// the current assets.
void doubleEntryChart(
    KDTabDati* conti, const Lingua& l, const QList<Row>& extra, bool conIva, const QString& divisa)
{
    // Writes an account row: classe is the statement part, 1 to 4 as in the sections below, and
    // gruppo the group it adds to. With a currency given, each account written here gets it.
    const auto conto
        = [&](const char* numero, const char* testo, const char* classe, const char* gruppo) {
              Row r { { Account, QLatin1String(numero) }, { Description, t(l, testo) },
                  { BClass, QLatin1String(classe) }, { Gr, QLatin1String(gruppo) } };
              if (!divisa.isEmpty())
                  r.append({ Currency, divisa });
              addRow(conti, r);
          };
    // A group row has its key in the Group column and its parent in Gr. Totals climb by these
    // keys: account 1000 goes to 10, then to 1, then to 00.
    const auto gruppo = [&](const char* numero, const char* testo, const char* padre) {
        addRow(conti,
            { { Group, QLatin1String(numero) }, { Description, t(l, testo) },
                { Gr, QLatin1String(padre) } });
    };
    // The Section column gives the statement with groups its parts:
    // assets, liabilities and equity, expenses, revenue.
    const auto sezione = [&](const char* codice) {
        addRow(conti, { { Section, QLatin1String(codice) } });
    };
    sezione("1");
    conto("1000", "cash", "1", "10");
    conto("1020", "bank", "1", "10");
    // These rows are added as they come, so the caller must give them their own currency and group
    // 10. They stand before the row of that group, next to the other current assets.
    for (const Row& r : extra)
        addRow(conti, r);
    conto("1100", "receivables", "1", "10");
    if (conIva)
        conto("1170", "inputvat", "1", "10");
    gruppo("10", "currentassets", "1");
    gruppo("1", "assets", "00");
    sezione("2");
    conto("2000", "payables", "2", "20");
    if (conIva)
        conto("2200", "vatdue", "2", "20");
    gruppo("20", "liabilities", "2");
    // The result group stands under equity although groups 4 and 3, which feed it, come further
    // down. The profit or loss thus passes through 02, 28 and 2 up to 00, where it meets the
    // assets of group 1.
    gruppo("02", "result", "28");
    conto("2800", "capital", "2", "28");
    gruppo("28", "equity", "2");
    gruppo("2", "liabequity", "00");
    // The top of the tree: it has no parent, and both the assets and the liabilities with equity
    // lead to it.
    gruppo("00", "result", "");
    sezione("3");
    conto("4000", "purchases", "3", "4");
    conto("6000", "rent", "3", "4");
    conto("6500", "office", "3", "4");
    // Written only for a book with currencies. doubleEntryCurrencies names 6900 as its account for
    // exchange gains and losses, so the two numbers must change together.
    if (!divisa.isEmpty())
        conto("6900", "fx", "3", "4");
    gruppo("4", "expenses", "02");
    sezione("4");
    conto("3000", "sales", "4", "3");
    gruppo("3", "revenue", "02");
}

// Writes one double-entry row: dare and avere are account keys that must exist in the chart, and
// importo is in the base currency with a dot for decimals. extra adds the columns one kind of book
// needs, such as the VAT code or the exchange fields.
void transaction(KDTabDati* mov, const char* data, const char* doc, const QString& testo,
    const char* dare, const char* avere, const char* importo, const Row& extra = {})
{
    Row r { { Date, QLatin1String(data) }, { Doc, QLatin1String(doc) }, { Description, testo },
        { Debit, QLatin1String(dare) }, { Credit, QLatin1String(avere) },
        { Amount, QLatin1String(importo) } };
    r.append(extra);
    addRow(mov, r);
}

std::unique_ptr<KivCartella> doubleEntryVat(const Lingua& l)
{
    auto libro = newBook(CartellaAppDes(100, 110, 100), l);
    // Tests the document before asking for its engine. A null from either ends the function, and
    // the caller sees a book that could not be made.
    ContBase* conta = libro ? engineOf(libro.get()) : nullptr;
    if (!conta)
        return nullptr;
    libro->GetDatiBase().intestazione1 = t(l, "title1");
    libro->GetDatiBase().intestazione2 = t(l, "title2");
    setPeriod(conta);
    conta->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    // No extra accounts and no currency column, but with the VAT accounts 1170 and 2200 that the
    // codes below refer to.
    doubleEntryChart(libro->GetTabDati(100), l, {}, true, QString());
    KDTabDati* iva = libro->GetTabDati(110);
    // Adds a VAT code with its rate and the account for the tax: 2200 for sales, 1170 for
    // purchases. Column 1015 is filled only when dovuta is true. The first column is 1011, which
    // in this table holds the code and not an account.
    const auto codice = [&](const char* c, const char* testo, const char* aliquota,
                            const char* conto, bool dovuta) {
        Row r { { 1011, QLatin1String(c) }, { 1012, t(l, testo) },
            { 1016, QLatin1String(aliquota) }, { 1017, QLatin1String(conto) } };
        if (dovuta)
            r.append({ 1015, QStringLiteral("1") });
        addRow(iva, r);
    };
    codice("V77", "salesvat", "7.7", "2200", true);
    codice("M77", "paidvat", "7.7", "1170", false);
    codice("V0", "vat0", "0", "2200", true);
    KDTabDati* mov = libro->GetTabDati(103);
    const QString apertura = t(l, "opening");
    const QString fattura = t(l, "invoice");
    // The opening balances are entered as ordinary transactions against capital, account 2800.
    transaction(mov, "20170101", "1", apertura, "1020", "2800", "20000.00");
    // The petty cash the office expenses are paid from.
    transaction(mov, "20170101", "1", apertura, "1000", "2800", "300.00");
    // The amounts include the tax: 1077.00 is 1000.00 plus 7.7 %, and the purchase of 538.50 below
    // is 500.00 plus 38.50.
    transaction(mov, "20170115", "2", fattura + " 101", "1100", "3000", "1077.00",
        { { VatCode, QStringLiteral("V77") } });
    transaction(mov, "20170131", "3", t(l, "rent"), "6000", "1020", "1500.00");
    transaction(mov, "20170210", "4", t(l, "purchases"), "4000", "2000", "538.50",
        { { VatCode, QStringLiteral("M77") } });
    // Pays invoice 101 in full, which brings customers back to zero; invoice 102 stays open at the
    // end. The payment carries no VAT code, as the invoice already has it.
    transaction(mov, "20170215", "5", fattura + " 101", "1020", "1100", "1077.00");
    transaction(mov, "20170228", "6", t(l, "rent"), "6000", "1020", "1500.00");
    // Paid from the 300.00 of petty cash, which leaves 213.80.
    transaction(mov, "20170305", "7", t(l, "office"), "6500", "1000", "86.20",
        { { VatCode, QStringLiteral("M77") } });
    transaction(mov, "20170320", "8", fattura + " 102", "1100", "3000", "2154.00",
        { { VatCode, QStringLiteral("V77") } });
    transaction(mov, "20170331", "9", t(l, "rent"), "6000", "1020", "1500.00");
    return libro;
}

std::unique_ptr<KivCartella> doubleEntryCurrencies(const Lingua& l)
{
    auto libro = newBook(CartellaAppDes(100, 120, 100), l);
    ContBase* conta = libro ? engineOf(libro.get()) : nullptr;
    if (!conta)
        return nullptr;
    libro->GetDatiBase().intestazione1 = t(l, "title3");
    libro->GetDatiBase().intestazione2 = t(l, "title4");
    setPeriod(conta);
    conta->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    // Gains and losses go to the same account, so 6900 shows the net exchange difference.
    conta->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("6900");
    conta->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("6900");
    // Accounts kept in a foreign currency. They carry their own currency because doubleEntryChart
    // passes them on unchanged.
    const QList<Row> esteri {
        { { Account, QStringLiteral("1021") }, { Description, t(l, "bankeur") },
            { BClass, QStringLiteral("1") }, { Gr, QStringLiteral("10") },
            { Currency, QStringLiteral("EUR") } },
        { { Account, QStringLiteral("1022") }, { Description, t(l, "bankusd") },
            { BClass, QStringLiteral("1") }, { Gr, QStringLiteral("10") },
            { Currency, QStringLiteral("USD") } },
    };
    // No VAT accounts here; the remaining accounts are kept in CHF, which must be the same as
    // DivisaBase above.
    doubleEntryChart(libro->GetTabDati(100), l, esteri, false, QStringLiteral("CHF"));
    KDTabDati* cambi = libro->GetTabDati(105);
    // Adds the rate of one currency against CHF and writes it to both columns 1014 and 1015. The
    // transactions repeat the rate as text, so a change here has to be made there too.
    const auto cambio = [&](const char* divisa, const char* testo, const char* tasso) {
        addRow(cambi,
            { { 1018, QStringLiteral("CHF") }, { 1010, QLatin1String(divisa) },
                { 1011, QLatin1String(testo) }, { 1013, QStringLiteral("1") },
                { 1014, QLatin1String(tasso) }, { 1015, QLatin1String(tasso) } });
    };
    cambio("EUR", "Euro", "0.8");
    cambio("USD", "US Dollar", "1.25");
    KDTabDati* mov = libro->GetTabDati(103);
    const QString apertura = t(l, "opening");
    const QString fattura = t(l, "invoice");
    // A row in the base currency fills the exchange columns as well, with rate 1 and the same
    // amount twice.
    transaction(mov, "20170101", "1", apertura, "1020", "2800", "30000.00",
        { { ExchangeCurrency, QStringLiteral("CHF") },
            { AmountCurrency, QStringLiteral("30000.00") }, { ExchangeRate, QStringLiteral("1") },
            { ExchangeMultiplier, QStringLiteral("1") } });
    // The rate is foreign currency for one CHF, so the amount is the foreign amount divided by it:
    // 1000.00 EUR / 0.8 = 1250.00 CHF. Both figures are literals, so a new rate means working out
    // the amounts again.
    transaction(mov, "20170110", "2", fattura + " 201", "1021", "3000", "1250.00",
        { { ExchangeCurrency, QStringLiteral("EUR") },
            { AmountCurrency, QStringLiteral("1000.00") }, { ExchangeRate, QStringLiteral("0.8") },
            { ExchangeMultiplier, QStringLiteral("1") } });
    // Moves CHF 800.00 out of the bank and USD 1000.00 into account 1022, at 1.25.
    transaction(mov, "20170201", "3", t(l, "transfer"), "1022", "1020", "800.00",
        { { ExchangeCurrency, QStringLiteral("USD") },
            { AmountCurrency, QStringLiteral("1000.00") }, { ExchangeRate, QStringLiteral("1.25") },
            { ExchangeMultiplier, QStringLiteral("1") } });
    // Spends half of the dollars moved above: USD 500.00 / 1.25 = CHF 400.00, leaving USD 500.00
    // on the account.
    transaction(mov, "20170205", "4", t(l, "purchases"), "4000", "1022", "400.00",
        { { ExchangeCurrency, QStringLiteral("USD") }, { AmountCurrency, QStringLiteral("500.00") },
            { ExchangeRate, QStringLiteral("1.25") },
            { ExchangeMultiplier, QStringLiteral("1") } });
    transaction(mov, "20170228", "5", t(l, "rent"), "6000", "1020", "1800.00",
        { { ExchangeCurrency, QStringLiteral("CHF") },
            { AmountCurrency, QStringLiteral("1800.00") }, { ExchangeRate, QStringLiteral("1") },
            { ExchangeMultiplier, QStringLiteral("1") } });
    transaction(mov, "20170315", "6", fattura + " 202", "1021", "3000", "2500.00",
        { { ExchangeCurrency, QStringLiteral("EUR") },
            { AmountCurrency, QStringLiteral("2000.00") }, { ExchangeRate, QStringLiteral("0.8") },
            { ExchangeMultiplier, QStringLiteral("1") } });
    return libro;
}

// Categories of the income-and-expense book and of the cash book.
void categories(KDTabDati* categorie, const Lingua& l, bool club)
{
    // A category uses the same columns as an account of the double-entry chart, with its key in
    // Account and its group in Gr.
    const auto cat = [&](const char* numero, const char* testo, const char* gruppo) {
        addRow(categorie,
            { { Account, QLatin1String(numero) }, { Description, t(l, testo) },
                { Gr, QLatin1String(gruppo) } });
    };
    const auto gruppo = [&](const char* numero, const char* testo, const char* padre) {
        addRow(categorie,
            { { Group, QLatin1String(numero) }, { Description, t(l, testo) },
                { Gr, QLatin1String(padre) } });
    };
    // The transactions of the two books name categories by these keys. 10 means fees for the club
    // and sales for the practice, and 21 is printing or office expenses, so a key changed here
    // must be changed in the rows of the book concerned.
    if (club) {
        cat("10", "fees", "E");
        cat("11", "donations", "E");
        cat("12", "events", "E");
    } else {
        cat("10", "sales", "E");
    }
    gruppo("E", "income", "00");
    cat("20", "rent", "U");
    cat("21", club ? "printing" : "office", "U");
    gruppo("U", "expenses", "00");
    // Income (E) and expenses (U) both lead to 00, so this row gives the result of the book.
    gruppo("00", "result", "");
}

std::unique_ptr<KivCartella> incomeExpense(const Lingua& l)
{
    auto libro = newBook(CartellaAppDes(110, 100, 100), l);
    ContBase* conta = libro ? engineOf(libro.get()) : nullptr;
    if (!conta)
        return nullptr;
    libro->GetDatiBase().intestazione1 = t(l, "title5");
    libro->GetDatiBase().intestazione2 = t(l, "title6");
    setPeriod(conta);
    conta->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    conta->datiBaseConta.segnoCCisSegnoImporto = true;
    KDTabDati* conti = libro->GetTabDati(100);
    // The accounts carry their amounts in column 1024 of their own rows; this book has no opening
    // transactions as the double-entry ones do.
    addRow(conti,
        { { Account, QStringLiteral("1000") }, { Description, t(l, "cash") },
            { 1024, QStringLiteral("500.00") }, { Gr, QStringLiteral("1") } });
    addRow(conti,
        { { Account, QStringLiteral("1020") }, { Description, t(l, "bank") },
            { 1024, QStringLiteral("8000.00") }, { Gr, QStringLiteral("1") } });
    // The only group of the accounts, without a parent; both accounts name it in Gr.
    addRow(conti, { { Group, QStringLiteral("1") }, { Description, t(l, "assets") } });
    categories(libro->GetTabDati(101), l, false);
    KDTabDati* mov = libro->GetTabDati(103);
    // A row has one amount, as income or as expense, with the other left empty. conto names the
    // cash or bank account and categoria the reason, in place of a debit and a credit account.
    const auto riga = [&](const char* data, const char* doc, const QString& testo,
                          const char* entrata, const char* uscita, const char* conto,
                          const char* categoria) {
        addRow(mov,
            { { Date, QLatin1String(data) }, { Doc, QLatin1String(doc) }, { Description, testo },
                { Income, QLatin1String(entrata) }, { Expenses, QLatin1String(uscita) },
                { CashAccount, QLatin1String(conto) }, { Category, QLatin1String(categoria) } });
    };
    const QString fattura = t(l, "invoice");
    riga("20170112", "1", fattura + " 1", "2400.00", "", "1020", "10");
    riga("20170131", "2", t(l, "rent"), "", "900.00", "1020", "20");
    riga("20170214", "3", t(l, "office"), "", "64.50", "1000", "21");
    riga("20170228", "4", t(l, "rent"), "", "900.00", "1020", "20");
    riga("20170310", "5", fattura + " 2", "1850.00", "", "1020", "10");
    riga("20170331", "6", t(l, "rent"), "", "900.00", "1020", "20");
    return libro;
}

std::unique_ptr<KivCartella> cashBook(const Lingua& l)
{
    auto libro = newBook(CartellaAppDes(130, 100, 100), l);
    ContBase* conta = libro ? engineOf(libro.get()) : nullptr;
    if (!conta)
        return nullptr;
    libro->GetDatiBase().intestazione1 = t(l, "title7");
    libro->GetDatiBase().intestazione2 = t(l, "title8");
    setPeriod(conta);
    conta->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    conta->datiBaseConta.segnoCCisSegnoImporto = true;
    // No account rows are added in this book, and its transactions name no cash account; the
    // categories are all it needs.
    categories(libro->GetTabDati(101), l, true);
    KDTabDati* mov = libro->GetTabDati(103);
    const auto riga = [&](const char* data, const char* doc, const QString& testo,
                          const char* entrata, const char* uscita, const char* categoria) {
        addRow(mov,
            { { Date, QLatin1String(data) }, { Doc, QLatin1String(doc) }, { Description, testo },
                { Income, QLatin1String(entrata) }, { Expenses, QLatin1String(uscita) },
                { Category, QLatin1String(categoria) } });
    };
    // Receipts come to 1970.00 and expenses to 885.40, which leaves 1084.60. Taken in order, the
    // rows keep the cash above zero throughout.
    riga("20170105", "1", t(l, "fees"), "1200.00", "", "10");
    riga("20170120", "2", t(l, "donations"), "150.00", "", "11");
    riga("20170201", "3", t(l, "rent"), "", "400.00", "20");
    riga("20170218", "4", t(l, "events"), "620.00", "", "12");
    riga("20170302", "5", t(l, "printing"), "", "85.40", "21");
    riga("20170331", "6", t(l, "rent"), "", "400.00", "20");
    return libro;
}

struct Libro
{
    // The name within the language folder.
    const char* file;
    // Group and number under which the catalogue lists the book. They repeat what the crea
    // function passes to newBook, and nothing checks that the two agree.
    int gruppo;
    int numero;
    // Key of the text, looked up in the language being written.
    const char* descrizione;
    // Returns a filled book that the caller owns, or null on failure.
    std::unique_ptr<KivCartella> (*crea)(const Lingua&);
};

// Scrivi and NomiFile both walk this table, so a line added here is written, listed in the
// catalogue and named without further changes.
const Libro libri[] = {
    { "company-vat.ac2", 100, 110, "title2", doubleEntryVat },
    { "trading-currencies.ac2", 100, 120, "title4", doubleEntryCurrencies },
    { "practice-income-expense.ac2", 110, 100, "title6", incomeExpense },
    { "club-cashbook.ac2", 130, 100, "title8", cashBook },
};

// A template: the standard tables of a type that File > New offers only
// through its examples, listed under the types a user looks for it in.
struct Modello
{
    const char* file;
    // Group and number select the type of file to make; unlike in Libro, they are not where the
    // catalogue lists it.
    int gruppo;
    int numero;
    const char* descrizione;
    // Each pair of group and number gives one catalogue line, all naming the same file.
    QList<QPair<int, int>> elencatoSotto;
};

const QList<Modello>& modelli()
{
    // The Utilities group offers simple tables; the table applications
    // start from there. Rates go with the books that keep foreign currencies.
    const QPair<int, int> tabella { 400, 100 };
    // Built on the first call and kept, so the reference returned stays valid for later calls.
    static const QList<Modello> elenco {
        { "fixed-assets.ac2", 400, 150, "assetregister", { tabella } },
        { "timesheet.ac2", 400, 600, "timesheet", { tabella } },
        { "invoices.ac2", 400, 400, "invoicesdoc", { tabella } },
        { "inventory.ac2", 400, 500, "inventory", { tabella } },
        { "payroll.ac2", 400, 200, "payroll", { tabella } },
        { "csv-editor.ac2", 400, 1000, "csveditor", { tabella } },
        { "file-listing.ac2", 400, 1100, "filelisting", { tabella } },
        { "exchange-rates.ac2", 100, 200, "rates", { tabella, { 100, 120 }, { 100, 130 } } },
    };
    return elenco;
}

// The standard rates file: the currencies the currency choices offer,
// without rates, which each book keeps for itself.
std::unique_ptr<KivCartella> standardRates()
{
    // Made once, with the English locale, since the one file serves both languages.
    auto file = newBook(CartellaAppDes(100, 200, 100), english());
    // The missing table is tested here because addRow would pass over it and leave an empty file
    // that looks like a success.
    KDTabDati* cambi = file ? file->GetTabDati(105) : nullptr;
    if (!cambi)
        return nullptr;
    const char* const divise[][3] = { { "AUD", "Australian Dollar", "2" },
        { "CAD", "Canadian Dollar", "2" }, { "CHF", "Swiss Franc", "2" },
        { "CNY", "Chinese Yuan", "2" }, { "CZK", "Czech Koruna", "2" },
        { "DKK", "Danish Krone", "2" }, { "EUR", "Euro", "2" }, { "GBP", "Pound Sterling", "2" },
        { "HKD", "Hong Kong Dollar", "2" }, { "HUF", "Hungarian Forint", "2" },
        { "JPY", "Japanese Yen", "0" }, { "NOK", "Norwegian Krone", "2" },
        { "NZD", "New Zealand Dollar", "2" }, { "PLN", "Polish Zloty", "2" },
        { "SEK", "Swedish Krona", "2" }, { "SGD", "Singapore Dollar", "2" },
        { "USD", "US Dollar", "2" } };
    // Unlike the rates of the currency book, these rows have neither a base currency nor a rate.
    // The third value goes to column 1022 and is 0 for the yen alone.
    for (const auto& d : divise)
        addRow(cambi,
            { { 1010, QLatin1String(d[0]) }, { 1011, QLatin1String(d[1]) },
                { 1022, QLatin1String(d[2]) } });
    return file;
}

// Encloses a catalogue description in quotes and puts a backslash before the quotes inside it: The
// "A" book becomes "The \"A\" book". The commas of the catalogue line are added outside.
QString quoted(const QString& testo)
{
    QString q = testo;
    q.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

// Gives the paths of the templates relative to the folder passed to Scrivi, such as
// en/timesheet.ac2, and then the rates file, which stands outside the language folders. Nothing is
// looked up on disk.
QStringList ExampleBooks::NomiModelli()
{
    QStringList nomi;
    for (const Lingua& l : { english(), german() }) {
        for (const Modello& m : modelli())
            nomi.append(l.cartella + QLatin1Char('/') + QLatin1String(m.file));
    }
    nomi.append(StoricoCambi::EXCHANGE_FILE_NAME + QLatin1Char('.')
        + CProgrVersion::GetFileExtention());
    return nomi;
}

// Counterpart of NomiModelli for the filled books; the last name is the catalogue. The two lists
// together name every file Scrivi writes.
QStringList ExampleBooks::NomiFile()
{
    QStringList nomi;
    for (const Lingua& l : { english(), german() }) {
        for (const Libro& b : libri)
            nomi.append(l.cartella + QLatin1Char('/') + QLatin1String(b.file));
    }
    nomi.append(QStringLiteral("examples.cfg"));
    return nomi;
}

// Stops at the first failure and returns false; documents written up to then stay in the folder.
// errore may be null and is left untouched on success.
bool ExampleBooks::Scrivi(const QString& cartella, QString* errore)
{
    // Returns false itself, so a failing step can set the message and leave in one statement.
    const auto fallito = [&](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    // The code that ends an example line has to occur in a COUNTRY line. The English one joins
    // three codes with semicolons, and EN, used by english(), is among them.
    QString catalogo = QStringLiteral("; The example books of the new-file dialog.\n"
                                      "; Country lines: COUNTRY, code, name shown.\n"
                                      "; Example lines: group, number, -, description, file, "
                                      "countries.\n"
                                      "COUNTRY,EN;EN_US;EN_GB,English\n"
                                      "COUNTRY,DE_CH,\"Deutsch (Schweiz)\"\n");
    // The list of temporaries lives until the loop ends, so the reference l stays valid in the
    // body.
    for (const Lingua& l : { english(), german() }) {
        const QString sotto = QDir(cartella).filePath(l.cartella);
        // mkpath creates missing parent folders and also succeeds when the folder is already
        // there, so a second run can write into the same place.
        if (!QDir().mkpath(sotto))
            return fallito(QStringLiteral("cannot make the folder %1").arg(sotto));
        for (const Libro& b : libri) {
            std::unique_ptr<KivCartella> libro = b.crea(l);
            if (!libro)
                return fallito(QStringLiteral("cannot make %1").arg(QLatin1String(b.file)));
            // addRow sets only the fields it is given, so the book is recalculated before it is
            // saved. The action is known to exist here, as each crea function returns null without
            // it.
            libro->GetKivAction()->RicalcolaTutto();
            const QString nome = QDir(sotto).filePath(QLatin1String(b.file));
            if (!libro->SalvaInFile(nome, false, false))
                return fallito(QStringLiteral("cannot write %1: %2")
                                   .arg(nome, libro->GetTipoFile().GetErrorText()));
            // The two numbers go in first and the three texts in a single call, so a percent sign
            // in a title cannot be taken for a place marker. The first book gives
            // 100,110,,"Double-entry accounting with VAT 2017",en/company-vat.ac2,EN with the
            // third field empty.
            catalogo += QStringLiteral("%1,%2,,%3,%4,%5\n")
                            .arg(b.gruppo)
                            .arg(b.numero)
                            .arg(quoted(t(l, b.descrizione)),
                                l.cartella + QLatin1Char('/') + QLatin1String(b.file), l.codice);
        }
        // Templates get no rows of their own, so they are saved as newBook makes them, with no
        // recalculation.
        for (const Modello& m : modelli()) {
            std::unique_ptr<KivCartella> modello
                = newBook(CartellaAppDes(m.gruppo, m.numero, 100), l);
            if (!modello)
                return fallito(QStringLiteral("cannot make %1").arg(QLatin1String(m.file)));
            const QString nome = QDir(sotto).filePath(QLatin1String(m.file));
            if (!modello->SalvaInFile(nome, false, false))
                return fallito(QStringLiteral("cannot write %1: %2")
                                   .arg(nome, modello->GetTipoFile().GetErrorText()));
            // The rates template writes three lines, one of them 100,120,,"Exchange rate
            // history",en/exchange-rates.ac2,EN and the others the same but for the first two
            // numbers.
            for (const auto& voce : m.elencatoSotto)
                catalogo += QStringLiteral("%1,%2,,%3,%4,%5\n")
                                .arg(voce.first)
                                .arg(voce.second)
                                .arg(quoted(t(l, m.descrizione)),
                                    l.cartella + QLatin1Char('/') + QLatin1String(m.file),
                                    l.codice);
        }
    }
    // Goes into the main folder, once for both languages, and gets no catalogue line.
    std::unique_ptr<KivCartella> cambi = standardRates();
    const QString nomeCambi = QDir(cartella).filePath(
        StoricoCambi::EXCHANGE_FILE_NAME + QLatin1Char('.') + CProgrVersion::GetFileExtention());
    // The null test must come first; a file that could not be made and one that could not be saved
    // give the same message.
    if (!cambi || !cambi->SalvaInFile(nomeCambi, false, false))
        return fallito(QStringLiteral("cannot write %1").arg(nomeCambi));
    // Written last, so a new catalogue appears only when all the files it names are in place.
    // QSaveFile replaces the old one on commit(), so a failed write leaves the earlier catalogue
    // as it was.
    QSaveFile file(QDir(cartella).filePath(QStringLiteral("examples.cfg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(catalogo.toUtf8()) < 0 || !file.commit())
        return fallito(QStringLiteral("cannot write the catalogue"));
    return true;
}
