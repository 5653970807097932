/*
 * Lays out the reminder printout as a report document: page heading, footer, summary table and one
 * letter per customer. Stampa resets the collected state, fetches the table and calls the parts in
 * turn. The summary and the letters walk the same rows, classify them with ruoloDi and take the
 * reminder number from numeroStampato, so both show the same number for an invoice. StampaRichiami
 * also collects the memo rows that CreaRegistrazioniRichiami can post afterwards. The letters rely
 * on the row order customer, invoices, customer total.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/statements/statementprintframe.h"
#include "kivapp/invoices/richiami.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "kivapp/invoices/richiami_stile.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

namespace {

using JT = JournalTransactions;

// Field keys for TipoRiga. The first three are also defined with the same values where the memo
// rows are built, so a change has to be made in both places.
constexpr int ncdDate = 1010;
constexpr int ncdDescription = 1012;
constexpr int ncdDocInvoice = 1031;
constexpr int ncdNamePrefix = 1100;
constexpr int ncdFirstName = 1101;
constexpr int ncdOrganisationName = 1102;
constexpr int ncdStreet = 1104;
constexpr int ncdAddressExtra = 1105;
constexpr int ncdPostalCode = 1107;
constexpr int ncdLocality = 1108;
constexpr int ncdCountry = 1110;

// The part a table row plays in the printout. The summary and the letters both switch on it, so a
// new value needs a case in each.
enum class Ruolo { Separatore, Cliente, TotaleGenerale, Fattura, TotaleCliente };

// Levels 2 and 1 settle the role at once. For other levels the description decides, and its test
// must come before the test for the last row: a last row without a description is a separator, not
// a grand total. In a table of 6 rows, a described row at index 0 is a customer and one at index 5
// is the grand total.
Ruolo ruoloDi(const TipoRiga& riga, bool ultima)
{
    const int livello = ClientiFornitori::GetLivelloTotale(riga);
    if (livello == 2)
        return Ruolo::Fattura;
    if (livello == 1)
        return Ruolo::TotaleCliente;
    if (riga.CampoDatiGetString(ncdDescription).isEmpty())
        return Ruolo::Separatore;
    return ultima ? Ruolo::TotaleGenerale : Ruolo::Cliente;
}

QString dataStampa(const QString& data)
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

QString oggi()
{
    return dataStampa(CDate::DataOggi());
}

// Adds a cell spanning the given number of columns and tags it unless the marker is empty. The
// cell is returned so that the caller can go on changing it.
Report::TableCellNode* cella(Report::TableRowNode& riga, const QString& testo,
    const QString& classi, const QString& marcatore, unsigned short colonne = 1)
{
    Report::TableCellNode* c = riga.AddCell(testo, classi, colonne);
    if (!marcatore.isEmpty())
        c->SetAttrTestNode(marcatore);
    return c;
}

// The prefix brings its own trailing space: "row ", 4 and "CD_MOV_DATA" give "row 4 CD_MOV_DATA".
// A null field name leaves just prefix and number. The callers pass the index in the source table,
// so the numbers can have gaps in the printed one.
QString marcatore(const char* prefisso, int riga, const char* campo)
{
    QString testo = QLatin1String(prefisso) + QString::number(riga);
    if (campo)
        testo += QLatin1Char(' ') + QLatin1String(campo);
    return testo;
}

// The new row is handed to the table, and the pointer is returned so that the caller can tag it.
Report::TableRowNode* rigaTesta(Report::TableNode& tabella, const QList<QPair<QString, QString>>& colonne)
{
    auto* testa = new Report::TableRowNode;
    for (const auto& [testo, classe] : colonne)
        testa->AddCell(testo, classe, 1);
    tabella.AddHeaderRow(testa);
    return testa;
}

} // namespace

bool Richiami::Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    return Stampa(documento, stile, QtMarginsF());
}

// Gives the summary and the letters one number per invoice. Until numeriFissati is set, the number
// is worked out on each call and remembered; afterwards the remembered one is returned, because
// recording a reminder changes what GetNuovoNumeroRichiamo would answer.
int Richiami::numeroStampato(const TipoRiga& riga)
{
    // The separator keeps different pairs apart: account "12" with invoice "3" would otherwise
    // share the key "123" with account "1" and invoice "23".
    const QString chiave = riga.CampoDatiGetString(JT::JAccount) + QChar(0x1f)
        + riga.CampoDatiGetString(ncdDocInvoice);
    // An invoice that was not in the earlier printout has no stored number and shows none.
    if (numeriFissati)
        return numeriDecisi.value(chiave, 0);
    const int numero = GetNuovoNumeroRichiamo(riga);
    numeriDecisi.insert(chiave, numero);
    return numero;
}

bool Richiami::Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile,
    const QtMarginsF& marginiStampante)
{
    // Drops the memo rows of an earlier run. Otherwise printing twice would collect the same
    // reminders twice.
    InitValues();
    // Fixed numbers must survive a new build: with the hash emptied, numeroStampato would return 0
    // for all invoices.
    if (!numeriFissati)
        numeriDecisi.clear();
    KDTabDati* tabella = GetTabDati();
    if (!tabella)
        return false;
    ApplicaStile(stile,
        StatementPrintFrame::AdaptedMargins(parametriRichiami.ccMargini, marginiStampante));
    if (parametriRichiami.stampaIntestazionePagina)
        StampaIntestazionePagina(documento);
    StampaPiePagina(documento);
    if (parametriRichiami.stampaTabellaRiepilogo)
        StampaTabellaRiepilogo(documento, tabella);
    // The letters come after the summary in the document and fill righeRichiami, so the list is
    // complete once this call returns.
    StampaRichiami(documento, tabella);
    return messaggi.isEmpty();
}

// May return null, which Stampa checks before it adds anything. With stampaEstratto set the
// balance detail is used and soloFattureScadute has no effect here.
KDTabDati* Richiami::GetTabDati()
{
    if (!clientiFornitori.contBase)
        return nullptr;
    const ClientiFornitori_Parametri& parametri = clientiFornitori.parametri;
    if (parametri.stampaEstratto)
        return clientiFornitori.GetTabCustomerBalanceDetail();
    return clientiFornitori.GetTabOpenInvoices(true, parametri.soloFattureScadute);
}

void Richiami::ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini)
{
    const Richiami_Stile costruttore;
    costruttore.ApplyMargins(stile, margini);
    costruttore.ApplyStyle(stile);
}

// Puts the sender's name and address in the left cell of a two-column table and the phone, fax and
// e-mail in the right one. Without a cartella no heading is added at all.
void Richiami::StampaIntestazionePagina(Report::DocumentNode& documento)
{
    ContBase* motore = clientiFornitori.contBase;
    KivCartella* cartella = motore ? motore->GetCartella() : nullptr;
    if (!cartella)
        return;
    const DatiBaseIndirizzo& indirizzo = cartella->GetDatiBase().indirizzo;
    auto* tabella = new Report::TableNode(QStringLiteral("header"));
    tabella->AddColumn(QString());
    tabella->AddColumn(QString());
    Report::TableRowNode* riga = tabella->AddRow(QString());
    Report::TableCellNode* sinistra = riga->AddCell();
    sinistra->AddClass(QStringLiteral("header_left"));
    sinistra->SetAttrTestNode(QStringLiteral("header_left"));
    Report::TableCellNode* destra = riga->AddCell();
    destra->AddClass(QStringLiteral("header_right"));
    destra->SetAttrTestNode(QStringLiteral("header_right"));

    Report::ParagraphNode* nome = sinistra->AddParagraph();
    nome->AddText(indirizzo.name.trimmed(), QStringLiteral("header1"));
    // The space is added along with the family name, so a name without one gets no trailing gap.
    if (!indirizzo.familyName.isEmpty()) {
        nome->AddText(QStringLiteral(" "), QStringLiteral("header1"));
        nome->AddText(indirizzo.familyName.trimmed(), QStringLiteral("header1"));
    }
    // Empty fields still get their paragraph. The left cell therefore has five lines and the right
    // one three, whatever has been filled in.
    sinistra->AddParagraph()->AddText(indirizzo.company.trimmed(), QStringLiteral("header1"));
    sinistra->AddParagraph()->AddText(indirizzo.street1.trimmed(), QStringLiteral("header2"));
    sinistra->AddParagraph()->AddText(indirizzo.street2.trimmed(), QStringLiteral("header2"));
    QString luogo = indirizzo.zip;
    if (!indirizzo.zip.isEmpty())
        luogo += QLatin1Char(' ');
    luogo += indirizzo.city;
    sinistra->AddParagraph()->AddText(luogo.trimmed(), QStringLiteral("header2"));
    for (const QString& testo : { indirizzo.phone, indirizzo.fax, indirizzo.email })
        destra->AddParagraph()->AddText(testo.trimmed(), QStringLiteral("header3"));
    documento.AddHeaderChild(tabella);
}

void Richiami::StampaPiePagina(Report::DocumentNode& documento)
{
    documento.AddFooterChild(new Report::ParagraphNode(QString(), QStringLiteral("leftbox")));
    documento.AddFooterChild(new Report::ParagraphNode(oggi(), QStringLiteral("printdate")));
}

// Adds one amount cell and returns it for tagging. A negative amount such as "-25.00" gets the
// classes "amount negative". An empty amount is not converted: it shows the user's own text,
// "0.00" by default, with the classes "amount zero".
Report::TableCellNode* Richiami::StampaImporto(Report::TableRowNode& riga, const QString& importo)
{
    Report::TableCellNode* c = nullptr;
    if (!importo.isEmpty()) {
        QString classi = QStringLiteral("amount");
        if (CStringNumero::ImportoGetSign(importo) < 0)
            classi += QStringLiteral(" negative");
        c = riga.AddCell(CStringNumero::ConvSNumToIntImporto(importo), classi, 1);
    } else {
        c = riga.AddCell(parametriRichiami.ccTesti.CampoDatiGetString(
                             Richiami_Parametri::TestoImportoVuoto),
            QStringLiteral("amount zero"), 1);
    }
    return c;
}

namespace {

// Puts the reminder number before the status: number 2 on a paid invoice gives "2. Richiamo
// Pagato", and number 0 gives just "Pagato". A status with no Italian wording here is printed as
// it stands, and an empty one leaves the reminder part alone.
QString testoStato(const TipoRiga& riga, int numero)
{
    QString testo;
    if (numero > 0)
        testo = QString::number(numero) + QStringLiteral(". Richiamo ");
    const QString stato = riga.CampoDatiGetString(JT::JInvoiceStatus);
    if (stato.isEmpty())
        return testo;
    using G = ClientiFornitoriGiornale;
    if (stato == QLatin1String(G::INVOICE_OPENBALANCE))
        return testo + QStringLiteral("Apertura");
    if (stato == QLatin1String(G::INVOICE_EXCHANGERATE))
        return testo + QStringLiteral("Diff. cambio");
    if (stato == QLatin1String(G::INVOICE_PAID_NUMBER)
        || stato == QLatin1String(G::INVOICE_PAID_OPENING))
        return testo + QStringLiteral("Pagato");
    return testo + stato;
}

// Tags a cell that already exists, such as one from StampaImporto. The pointer must not be null,
// since it is used without a test.
Report::TableCellNode* segna(Report::TableCellNode* c, const QString& marcatore)
{
    c->SetAttrTestNode(marcatore);
    return c;
}

} // namespace

// Prints one line per invoice, grouped by customer, with the totals. An empty table leaves the
// document unchanged, without even the title.
void Richiami::StampaTabellaRiepilogo(Report::DocumentNode& documento, KDTabDati* tabella)
{
    if (!tabella || tabella->GetNrRighe(KDTabDati::ListaBase) == 0)
        return;
    ContBase* motore = clientiFornitori.contBase;
    // True only when there is a ContBase, so the code under multi can read motore without testing
    // it again.
    const bool multi = motore && motore->datiBaseConta.ConMultidivisa;
    documento.AddParagraph(QStringLiteral("Riepilogo stampa richiami"), QStringLiteral("title2"));
    auto* riepilogo = new Report::TableNode;
    // The cells of a row have to add up to this width, counting spans. With several currencies,
    // two columns come on top of date, invoice, balance and status.
    const int colonne = multi ? 6 : 4;
    for (int i = 0; i < colonne; ++i)
        riepilogo->AddColumn(QString());
    QList<QPair<QString, QString>> testa { { QStringLiteral("Data"), QStringLiteral("date") },
        { QStringLiteral("N. fat."), QStringLiteral("amount") },
        { QStringLiteral("Saldo fat."), QStringLiteral("amount") } };
    // With several currencies the first balance column holds the account currency amount, followed
    // by the currency and the base currency balance. With one currency the first balance column
    // shows JBalance itself.
    if (multi) {
        testa.append({ QStringLiteral("Divisa"), QStringLiteral("description") });
        testa.append({ QStringLiteral("Saldo fat. in ") + motore->datiBaseConta.DivisaBase,
            QStringLiteral("amount") });
    }
    testa.append({ QStringLiteral("Stato"), QStringLiteral("description") });
    rigaTesta(*riepilogo, testa)->SetAttrTestNode(QStringLiteral("summary_table"));

    const int quante = tabella->GetNrRighe(KDTabDati::ListaBase);
    for (int i = 0; i < quante; ++i) {
        TipoRiga riga;
        // A row that cannot be read is skipped. The role test still compares with the full row
        // count, so the row before an unreadable last one does not become the grand total.
        if (!tabella->RigaGet(i, riga))
            continue;
        switch (ruoloDi(riga, i == quante - 1)) {
        case Ruolo::Fattura: {
            Report::TableRowNode* r = riepilogo->AddRow(QString());
            cella(*r, dataStampa(riga.CampoDatiGetString(ncdDate)), QStringLiteral("date"),
                marcatore("detail row ", i, "CD_MOV_DATA"));
            cella(*r, riga.CampoDatiGetString(ncdDocInvoice), QStringLiteral("amount"),
                marcatore("detail row ", i, "CD_MOV_DOC_INVOICE"));
            if (multi) {
                segna(StampaImporto(*r, riga.CampoDatiGetString(JT::JBalanceAccountCurrency)),
                    marcatore("detail row ", i, "CD_MOV_JOURNALCALC_BALANCE_CURRENCY"));
                cella(*r, riga.CampoDatiGetString(JT::JAccountCurrency),
                    QStringLiteral("description"),
                    marcatore("detail row ", i, "CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY"));
            }
            segna(StampaImporto(*r, riga.CampoDatiGetString(JT::JBalance)),
                marcatore("detail row ", i, "CD_MOV_JOURNALCALC_BALANCE"));
            // This call also stores the number in numeriDecisi, even for an invoice that the
            // letters leave out.
            cella(*r, testoStato(riga, numeroStampato(riga)),
                QStringLiteral("description"),
                marcatore("detail row ", i, "CD_MOV_JOURNALCALC_INVOICE_STATUS"));
            break;
        }
        case Ruolo::TotaleCliente: {
            Report::TableRowNode* r = riepilogo->AddRow(QStringLiteral("partial_total"));
            // The empty cell covers date and invoice number. The widths then add up to 2+1+1+1+1 =
            // 6 with several currencies and 2+1+1 = 4 with one.
            r->AddCell(QString(), QString(), 2);
            if (multi) {
                Report::TableCellNode* c
                    = StampaImporto(*r, riga.CampoDatiGetString(JT::JBalanceAccountCurrency));
                c->AddClass(QStringLiteral("partial_total"));
                segna(c, marcatore("partial_total row ", i, "CD_MOV_JOURNALCALC_BALANCE_CURRENCY"));
                cella(*r, riga.CampoDatiGetString(JT::JAccountCurrency),
                    QStringLiteral("description"),
                    marcatore("partial_total row ", i, "CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY"));
            }
            Report::TableCellNode* c = StampaImporto(*r, riga.CampoDatiGetString(JT::JBalance));
            c->AddClass(QStringLiteral("partial_total"));
            segna(c, marcatore("partial_total row ", i, "CD_MOV_JOURNALCALC_BALANCE"));
            r->AddCell(QString(), QString(), 1);
            break;
        }
        case Ruolo::Cliente: {
            Report::TableRowNode* r = riepilogo->AddRow(QString());
            Report::TableCellNode* c = r->AddCell(riga.CampoDatiGetString(JT::JAccount)
                    + QLatin1Char(' ') + riga.CampoDatiGetString(ncdDescription),
                QStringLiteral("description"), colonne);
            c->AddClass(QStringLiteral("group"));
            c->SetAttrTestNode(marcatore("customer row ", i, nullptr));
            break;
        }
        case Ruolo::TotaleGenerale: {
            Report::TableRowNode* r = riepilogo->AddRow(QStringLiteral("total"));
            r->AddClass(QStringLiteral("total"));
            // Only JBalance is printed in this row, so the description also spans the account
            // currency balance and the currency when these columns exist: 4+1+1 = 6, otherwise
            // 2+1+1 = 4.
            cella(*r, riga.CampoDatiGetString(ncdDescription), QStringLiteral("description"),
                QStringLiteral("description"), multi ? 4 : 2);
            Report::TableCellNode* c = StampaImporto(*r, riga.CampoDatiGetString(JT::JBalance));
            c->AddClass(QStringLiteral("total"));
            segna(c, marcatore("total row ", i, "CD_MOV_JOURNALCALC_BALANCE"));
            r->AddCell(QString(), QString(), 1);
            break;
        }
        case Ruolo::Separatore:
            break;
        }
    }
    documento.AddChild(riepilogo);
    KivCartella* cartella = motore ? motore->GetCartella() : nullptr;
    // An empty file name is not passed on for completion; the closing paragraph is then added
    // empty.
    const QString nomeFile = cartella && !cartella->GetNomeFile().isEmpty()
        ? TipoFile::GetNomeFileCompleto(cartella->GetNomeFile())
        : QString();
    documento.AddParagraph(nomeFile, QStringLiteral("title3"));
}

// A customer row opens a letter, invoice rows fill its table and the customer total closes it. The
// three node pointers hold the open letter and are null between letters. The address and opening
// text stand above the table but are filled at the total row, because the highest reminder number
// is known only then.
void Richiami::StampaRichiami(Report::DocumentNode& documento, KDTabDati* tabella)
{
    ContBase* motore = clientiFornitori.contBase;
    if (!tabella || !motore || tabella->GetNrRighe(KDTabDati::ListaBase) == 0)
        return;
    const bool multi = motore->datiBaseConta.ConMultidivisa;
    const bool doppia = motore->IsDoppia();
    Report::SectionNode* indirizzo = nullptr;
    Report::SectionNode* testo = nullptr;
    Report::TableNode* fatture = nullptr;
    // Highest reminder number among the invoices printed in the open letter; it selects the title
    // and opening text.
    int massimo = 0;
    const int quante = tabella->GetNrRighe(KDTabDati::ListaBase);
    for (int j = 0; j < quante; ++j) {
        TipoRiga riga;
        if (!tabella->RigaGet(j, riga))
            continue;
        switch (ruoloDi(riga, j == quante - 1)) {
        case Ruolo::Cliente: {
            // Each letter starts on a new page, which also separates the first one from the
            // summary.
            documento.AddPageBreak(QString());
            indirizzo = documento.AddSection(QStringLiteral("address"));
            indirizzo->SetAttrTestNode(marcatore("reminder_address row ", j, nullptr));
            StampaRichiami_LuogoData(documento);
            // Added empty at this point to hold the place between the date and the table. The
            // order of these calls is the order on the page.
            testo = documento.AddSection(QString());
            fatture = documento.AddTable(QStringLiteral("details"));
            // This table has its own layout: five columns for invoice, date, amount, payments and
            // balance, the currency if needed, and the status.
            const int colonne = multi ? 7 : 6;
            for (int i = 0; i < colonne; ++i)
                fatture->AddColumn(QString());
            QList<QPair<QString, QString>> testa {
                { QStringLiteral("No fatt."), QStringLiteral("description") },
                { QStringLiteral("Data"), QStringLiteral("description") },
                { QStringLiteral("Importo"), QStringLiteral("amount") },
                { QStringLiteral("Pagamenti"), QStringLiteral("amount") },
                { QStringLiteral("Saldo"), QStringLiteral("amount") }
            };
            if (multi)
                testa.append({ QStringLiteral("Divisa"), QStringLiteral("description") });
            testa.append({ QStringLiteral("Situazione"), QStringLiteral("description") });
            rigaTesta(*fatture, testa);
            break;
        }
        case Ruolo::Fattura: {
            const QString dare = riga.CampoDatiGetString(JT::JDebitAmountAccountCurrency);
            const QString avere = riga.CampoDatiGetString(JT::JCreditAmountAccountCurrency);
            const QString saldo = riga.CampoDatiGetString(JT::JBalanceAccountCurrency);
            // Leaves out an invoice with no open letter and one whose three amounts are all empty.
            // Since the break comes before numeroStampato, such a row neither raises the letter's
            // level nor yields a memo row.
            if (!fatture || (dare.isEmpty() && avere.isEmpty() && saldo.isEmpty()))
                break;
            Report::TableRowNode* r = fatture->AddRow(QString());
            cella(*r, riga.CampoDatiGetString(ncdDocInvoice), QStringLiteral("description"),
                marcatore("row ", j, "CD_MOV_DOC_INVOICE"));
            cella(*r, dataStampa(riga.CampoDatiGetString(ncdDate)), QStringLiteral("description"),
                marcatore("row ", j, "CD_MOV_DATA"));
            segna(StampaImporto(*r, dare),
                marcatore("row ", j, "CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY"));
            segna(StampaImporto(*r, avere),
                marcatore("row ", j, "CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY"));
            segna(StampaImporto(*r, saldo),
                marcatore("row ", j, "CD_MOV_JOURNALCALC_BALANCE_CURRENCY"));
            if (multi)
                cella(*r, riga.CampoDatiGetString(JT::JAccountCurrency),
                    QStringLiteral("description"),
                    marcatore("row ", j, "CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY"));
            const int numero = numeroStampato(riga);
            // One letter covers all the invoices of the customer, so the most advanced reminder
            // sets its tone: numbers 1, 3 and 0 give 3.
            massimo = qMax(massimo, numero);
            // Collects the memo row under the very number printed in the letter. Nothing is posted
            // yet, and books that are not double-entry collect nothing.
            if (numero > 0 && doppia)
                AggiungiRegistrazioneRichiami_Doppia(riga, numero);
            cella(*r, testoStato(riga, numero), QStringLiteral("description"),
                marcatore("row ", j, "CD_MOV_JOURNALCALC_INVOICE_STATUS"));
            break;
        }
        case Ruolo::TotaleCliente: {
            // Without an open letter there is nothing to total, and the closing text must not be
            // printed on its own.
            if (!fatture)
                break;
            Report::TableRowNode* r = fatture->AddRow(QStringLiteral("total"));
            // The empty cells cover invoice and date on the left and the status on the right:
            // 2+3+1 = 6, or 7 with the currency.
            r->AddCell(QString(), QString(), 2);
            segna(StampaImporto(*r, riga.CampoDatiGetString(JT::JDebitAmountAccountCurrency)),
                marcatore("TOTAL ROW ", j, "CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY"));
            segna(StampaImporto(*r, riga.CampoDatiGetString(JT::JCreditAmountAccountCurrency)),
                marcatore("TOTAL ROW ", j, "CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY"));
            segna(StampaImporto(*r, riga.CampoDatiGetString(JT::JBalanceAccountCurrency)),
                marcatore("TOTAL ROW ", j, "CD_MOV_JOURNALCALC_BALANCE_CURRENCY"));
            if (multi)
                cella(*r, riga.CampoDatiGetString(JT::JAccountCurrency),
                    QStringLiteral("description"),
                    marcatore("TOTAL ROW ", j, "CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY"));
            r->AddCell(QString(), QString(), 1);
            // The account is taken from the total row, and the section filled here already stands
            // at the top of the letter.
            if (indirizzo)
                StampaRichiami_Indirizzo(*indirizzo, riga.CampoDatiGetString(JT::JAccount));
            if (testo)
                StampaRichiami_TestoApertura(
                    *testo, riga.CampoDatiGetString(JT::JAccount), massimo);
            documento.AddParagraph(
                parametriRichiami.ccTesti.CampoDatiGetString(Richiami_Parametri::TestoChiusura),
                QString());
            // Closes the letter. If the level were kept, a customer with a first reminder could
            // get the third reminder's text from the one before; if the table pointer were kept,
            // stray rows would land in the finished letter.
            massimo = 0;
            indirizzo = nullptr;
            testo = nullptr;
            fatture = nullptr;
            break;
        }
        // The grand total and the separators concern the whole table, so they have no place in a
        // customer's letter.
        case Ruolo::TotaleGenerale:
        case Ruolo::Separatore:
            break;
        }
    }
}

// Finds the customer's row in the accounts table and prints its address lines. When the account or
// its row cannot be found, the section stays empty and the letter is printed without an address.
void Richiami::StampaRichiami_Indirizzo(Report::SectionNode& sezione, QString conto)
{
    ContBase* motore = clientiFornitori.contBase;
    KivCartella* cartella = motore ? motore->GetCartella() : nullptr;
    int idTabella = 0;
    int indice = -1;
    // The short-circuit matters: motore is used only after cartella is known to be set, which
    // implies that motore is set too. The call fills in the table id and the row index used below.
    if (!cartella || !motore->TrovaContoTabContoID(conto, idTabella, indice))
        return;
    KDTabDati* tabella = cartella->GetTabDati(idTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(indice, riga))
        return;
    const struct
    {
        int ncd;
        const char* classe;
    } righe[] = { { ncdNamePrefix, "" }, { ncdFirstName, "name" }, { ncdOrganisationName, "" },
        { ncdStreet, "" }, { ncdAddressExtra, "" } };
    // The order of the array is the order of the lines. Unlike in the page heading, empty fields
    // add no paragraph, so the address has no gaps.
    for (const auto& r : righe) {
        const QString testo = riga.CampoDatiGetString(r.ncd);
        if (!testo.isEmpty())
            sezione.AddParagraph(testo, QLatin1String(r.classe));
    }
    const QString paese = riga.CampoDatiGetString(ncdCountry);
    // Builds the last line from whatever is present: "CH", "6900" and "Lugano" give "CH-6900
    // Lugano", without a country "6900 Lugano", and with the locality alone "Lugano". When all
    // three are empty, no paragraph is added.
    QString ultima = paese;
    if (!paese.isEmpty())
        ultima += QLatin1Char('-');
    ultima += riga.CampoDatiGetString(ncdPostalCode);
    if (!ultima.isEmpty())
        ultima += QLatin1Char(' ');
    ultima += riga.CampoDatiGetString(ncdLocality);
    if (!ultima.isEmpty())
        sezione.AddParagraph(ultima, QString());
}

// Prints place and date, such as "6900 Lugano, " followed by today's date, or the date alone when
// neither zip nor city is set. The letter carries the day of printing, whereas a memo row takes
// the period end if that is earlier.
void Richiami::StampaRichiami_LuogoData(Report::DocumentNode& documento)
{
    ContBase* motore = clientiFornitori.contBase;
    KivCartella* cartella = motore ? motore->GetCartella() : nullptr;
    if (!cartella)
        return;
    const DatiBaseIndirizzo& indirizzo = cartella->GetDatiBase().indirizzo;
    QString testo = indirizzo.zip;
    if (!indirizzo.zip.isEmpty())
        testo += QLatin1Char(' ');
    testo += indirizzo.city;
    if (!testo.isEmpty())
        testo += QStringLiteral(", ");
    documento.AddParagraph(testo + oggi(), QStringLiteral("date"));
}

void Richiami::StampaRichiami_TestoApertura(Report::SectionNode& sezione, QString, int livello)
{
    if (!clientiFornitori.contBase)
        return;
    // Levels 0 and 1 share the statement title, so a letter without a due reminder still gets an
    // opening text.
    int titolo = Richiami_Parametri::TitoloEstratto;
    if (livello == 2)
        titolo = Richiami_Parametri::TitoloSecondoRichiamo;
    else if (livello >= 3)
        titolo = Richiami_Parametri::TitoloTerzoRichiamo;
    const ContCampo& testi = parametriRichiami.ccTesti;
    sezione.AddParagraph(testi.CampoDatiGetString(titolo), QStringLiteral("title"));
    // The text follows its title by one: level 2 takes title 3 and text 4. Renumbering the Testo
    // values would break this.
    sezione.AddParagraph(testi.CampoDatiGetString(titolo + 1), QString());
}
