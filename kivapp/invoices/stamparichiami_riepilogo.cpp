/*
 * Lays out the summary of the payment reminders: a title, a date, one table and a closing
 * paragraph for the record's file name. The table has a heading row for each customer that has a
 * number, the rows of that customer's items below it, and a grand total row at the end. Amounts
 * stay in the text form of the JSON for adding and for the test attributes, and are formatted only
 * where StampaImporto writes a cell. The grand total is built from the items of type "total", so
 * the objects must already hold them.
 */
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/invoices/stamparichiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/langmodule.h"

#include <QJsonObject>
#include <QStringList>
#include <QVector>

#include <utility>

namespace {

// A missing key, or a value that is not a string, gives an empty text, so callers test for empty
// and need no separate check that the key exists.
QString testo(const QJsonObject& o, const char* chiave)
{
    return o.value(QLatin1String(chiave)).toString();
}

// An empty date stays an empty cell and does not go through the date conversion.
QString dataVisibile(const QString& data)
{
    return data.isEmpty() ? QString()
                          : CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

} // namespace

// Adds one amount cell of width 1 and returns it, so that the caller can add its own classes and
// test attribute. The amount is expected as unformatted number text: the sign is read from it
// before it is converted for display.
Report::TableCellNode* StampaRichiami::StampaImporto(
    Report::TableRowNode& riga, const QString& importo)
{
    if (!importo.isEmpty()) {
        QString classi = QStringLiteral("amount");
        // A negative amount gets the classes "amount negative", which lets the style sheet tell it
        // apart without reading the text.
        if (CStringNumero::ImportoGetSign(importo) < 0)
            classi += QStringLiteral(" negative");
        return riga.AddCell(CStringNumero::ConvSNumToIntImporto(importo), classi, 1);
    }
    // An empty amount still fills its cell, as a zero written with the record's rounding, or with
    // the journal's when there is no record. Leaving the cell out would shift the later cells of
    // the row one column to the left.
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const CArrotonda arrotonda
        = cartella ? cartella->GetDatiBase().GetArrotondaImporto() : journal.rounding;
    const QString zero = CStringNumero::ConvFromQString(QString(), arrotonda, true);
    return riga.AddCell(
        CStringNumero::ConvSNumToIntImporto(zero), QStringLiteral("amount zero"), 1);
}

// One grand total: balances of different currencies cannot be added, so a
// multi-currency book sums the base-currency balances, which the ledger
// supplies for every currency.
void StampaRichiami::StampaTabellaRiepilogo(Report::DocumentNode& documento, QJsonArray richiami)
{
    // The layout relies on the fields of an object made for a customer, such as "customer_info"
    // and "items", so with any other grouping the document is left untouched.
    if (parametri.raggruppamentoRichiami != StampaRichiami_Parametri::PerCliente)
        return;
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    // Texts are translated into the record's language, and without a record the source text is
    // used. The lambda receives its text through a parameter, so each literal is wrapped in
    // QT_TRANSLATE_NOOP to let Qt's tools find it under the same context.
    const auto tr = [lingua](const char* sorgente) {
        return lingua ? lingua->translate("StampaRichiami", sorgente, nullptr)
                      : QString::fromLatin1(sorgente);
    };
    const bool multi = contBase && contBase->datiBaseConta.ConMultidivisa;
    // Every row must fill this many columns. The header spans 1 + 1 + 2 + 1 = 5, and the
    // base-currency column makes it 6. A new column has to be added here, in the header, in the
    // detail rows and in the span of the grand total.
    const int colonne = multi ? 6 : 5;
    const CArrotonda arrotonda
        = cartella ? cartella->GetDatiBase().GetArrotondaImporto() : journal.rounding;

    documento.AddParagraph(tr(QT_TRANSLATE_NOOP("StampaRichiami", "Payment Reminder Summary")),
        QStringLiteral("summary_title"));
    documento.AddParagraph(dataVisibile(CDate::DataOggi()), QStringLiteral("summary_title2"));

    auto* tabella = new Report::TableNode(QStringLiteral("summary_table"));
    for (int i = 0; i < colonne; ++i)
        tabella->AddColumn(QStringLiteral("summary_table_col") + QString::number(i));
    Report::TableRowNode* intestazione
        = tabella->AddHeaderRow(QStringLiteral("summary_table_header"));
    intestazione->SetAttrTestNode(QStringLiteral("summary_table"));
    intestazione->AddCell(
        tr(QT_TRANSLATE_NOOP("StampaRichiami", "Date")), QStringLiteral("date"), 1);
    intestazione->AddCell(
        tr(QT_TRANSLATE_NOOP("StampaRichiami", "Nr.")), QStringLiteral("number"), 1);
    // Spans two columns because the detail rows put the amount and its currency in separate cells.
    intestazione->AddCell(
        tr(QT_TRANSLATE_NOOP("StampaRichiami", "Balance")), QStringLiteral("balance"), 2);
    if (multi) {
        // contBase can be used without a check here, since multi is true only when it is not null.
        intestazione->AddCell(tr(QT_TRANSLATE_NOOP("StampaRichiami", "Balance in"))
                + QLatin1Char(' ') + contBase->datiBaseConta.DivisaBase,
            QStringLiteral("balance"), 1);
    }
    intestazione->AddCell(
        tr(QT_TRANSLATE_NOOP("StampaRichiami", "Status")), QStringLiteral("status"), 1);

    // Summed from each customer's total item: the balances in a book of one
    // currency, the base-currency balances in a multi-currency book.
    QString totale;
    // Counts the customers printed, not the objects read: a skipped object does not use up a
    // number in the test attributes.
    int contatore = 0;
    for (const QJsonValue& valore : richiami) {
        const QJsonObject richiamo = valore.toObject();
        const QJsonObject cliente = richiamo.value(QLatin1String("customer_info")).toObject();
        const QJsonArray voci = richiamo.value(QLatin1String("items")).toArray();
        const QString numero = testo(cliente, "number");
        // An object without a customer number is left out entirely, so its total item does not
        // reach the grand total either.
        if (numero.isEmpty())
            continue;
        // The label joins the number and the name parts that are filled in, so an empty part
        // leaves no double space: number 1100 with only a business name Rossi gives "1100 Rossi".
        QString etichetta = numero;
        for (const char* chiave : { "first_name", "last_name", "business_name" }) {
            const QString parte = testo(cliente, chiave);
            if (!parte.isEmpty())
                etichetta += QLatin1Char(' ') + parte;
        }
        auto* rigaCliente = new Report::TableRowNode(QStringLiteral("summary_table_customer"));
        Report::TableCellNode* cella = rigaCliente->AddCell(
            etichetta, QStringLiteral("description group"), static_cast<unsigned short>(colonne));
        cella->SetAttrTestNode(QStringLiteral("customer ") + numero + QStringLiteral(" row ")
            + QString::number(contatore));
        tabella->AddChild(rigaCliente);

        for (int j = 0; j < voci.size(); ++j) {
            const QJsonObject voce = voci.at(j).toObject();
            const QString tipoVoce = testo(voce, "item_type");
            // The row number in the test attributes starts again at 0 for each customer, and
            // matches the item's position in its array.
            const QString fine = QStringLiteral(" row ") + QString::number(j);
            auto* dettaglio
                = new Report::TableRowNode(QStringLiteral("summary_table_details ") + tipoVoce);
            const QString data = dataVisibile(testo(voce, "date"));
            dettaglio->AddCell(data, QStringLiteral("detail_row date"), 1)
                ->SetAttrTestNode(QStringLiteral("DATE ") + data + fine);
            dettaglio->AddCell(testo(voce, "number"), QStringLiteral("detail_row number"), 1)
                ->SetAttrTestNode(QStringLiteral("NUMBER ") + testo(voce, "number") + fine);
            Report::TableCellNode* saldo = StampaImporto(*dettaglio, testo(voce, "balance"));
            saldo->AddClass(QStringLiteral("detail_row balance amount"));
            // The attribute holds the amount as it stands in the JSON, so it stays empty where the
            // cell itself shows a zero.
            saldo->SetAttrTestNode(QStringLiteral("BALANCE ") + testo(voce, "balance") + fine);
            dettaglio
                ->AddCell(
                    testo(voce, "currency"), QStringLiteral("detail_row currency description"), 1)
                ->SetAttrTestNode(QStringLiteral("CURRENCY ") + testo(voce, "currency") + fine);
            if (multi) {
                Report::TableCellNode* base
                    = StampaImporto(*dettaglio, testo(voce, "balance_base_currency"));
                base->AddClass(QStringLiteral("detail_row balance amount"));
                base->SetAttrTestNode(QStringLiteral("BALANCE_BASE_CURRENCY ")
                    + testo(voce, "balance_base_currency") + fine);
            }
            dettaglio
                ->AddCell(testo(voce, "status"), QStringLiteral("detail_row status description"), 1)
                ->SetAttrTestNode(QStringLiteral("STATUS ") + testo(voce, "status") + fine);
            tabella->AddChild(dettaglio);

            // Only total items are added, because they already contain the rows above them. With
            // items of 100.00 and 50.00 and a total item of 150.00, the sum grows by 150.00;
            // adding every row would make it 300.00.
            if (tipoVoce == QLatin1String("total"))
                totale = CStringNumero::ImportoAddiziona(
                    totale, testo(voce, multi ? "balance_base_currency" : "balance"), arrotonda);
        }
        ++contatore;
    }

    auto* riga = new Report::TableRowNode(QStringLiteral("summary_table_grandtotal"));
    riga->SetAttrTestNode((multi ? QStringLiteral("csGrandTotalBalanceBaseCurrency ")
                                 : QStringLiteral("csGrandTotalBalance "))
        + totale);
    // The label covers the columns before the summed one. With several currencies that is 4, then
    // the base-currency amount and the status: 4 + 1 + 1 = 6. Otherwise it is 2, then balance,
    // currency and status: 2 + 1 + 1 + 1 = 5.
    riga->AddCell(tr(QT_TRANSLATE_NOOP("StampaRichiami", "Grand total")),
        QStringLiteral("total_row description"), multi ? 4 : 2);
    // With no total item the sum is still an empty text, which StampaImporto prints as zero.
    StampaImporto(*riga, totale)->AddClass(QStringLiteral("total_row amount"));
    if (!multi)
        riga->AddCell(QString(), QStringLiteral("currency total_row"), 1);
    riga->AddCell(QString(), QStringLiteral("total_row"), 1);
    tabella->AddChild(riga);
    documento.AddChild(tabella);
    documento.AddParagraph(
        cartella ? TipoFile::GetNomeFileCompleto(cartella->GetNomeFile()) : QString(),
        QStringLiteral("summary_filename"));
}
