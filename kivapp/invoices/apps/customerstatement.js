// @id = kivara.layout.customer.statement
// @api = 1.0
// @pubdate = 2024-06-01
// @publisher = Kivara
// @description = Statement of account
// @description.de = Kontoauszug
// @description.fr = Extrait de compte
// @description.it = Estratto conto
// @task = report.customer.statement
// @doctype = 100.*;110.*;130.*
// @includejs = customerlayout.js

// One customer's statement: the opening balance, the invoices and what is
// still owed.
function printDocument(jsonText, report, stylesheet) {
    var json = JSON.parse(jsonText);
    var texts = KivaraLayout.textsFor(json);
    var decimals = KivaraLayout.decimals(json);
    var info = json.document_info || {};
    var customer = json.customer_info || {};
    var items = json.items || [];
    var section = KivaraLayout.begin(report, stylesheet);

    var currency = customer.currency || "";
    for (var c = 0; c < items.length && !currency; ++c)
        currency = items[c].currency || "";

    KivaraLayout.addSender(section, json.supplier_info, texts);
    KivaraLayout.addAddressAndData(section, customer, [
        [texts.date, KivaraLayout.date(info.date)],
        [texts.customerNumber, customer.number],
        [texts.currency, currency]
    ]);
    section.addParagraph(texts.statement, "kv_title");
    section.addParagraph(texts.statementText, "kv_text");

    var table = KivaraLayout.addLinesTable(section, [
        [texts.date, "kv_col_date"], [texts.invoiceNumber, "kv_number"],
        [texts.dueDate, "kv_col_date"], [texts.status, "kv_status"],
        [texts.debit, "kv_amount"], [texts.credit, "kv_amount"], [texts.balance, "kv_amount"]
    ]);
    var balance = "";
    for (var i = 0; i < items.length; ++i) {
        var item = items[i];
        var type = String(item.item_type || "");
        if (type === "total") {
            balance = item.balance || "";
            var total = table.addRow("kv_total");
            total.addCell(texts.total, "", 4);
            total.addCell(KivaraLayout.amount(item.debit, decimals), "kv_amount");
            total.addCell(KivaraLayout.amount(item.credit, decimals), "kv_amount");
            total.addCell(KivaraLayout.amount(item.balance, decimals), "kv_amount");
            continue;
        }
        var row = table.addRow();
        row.addCell(KivaraLayout.date(item.date));
        row.addCell(type === "opening" ? texts.opening : String(item.number || ""));
        row.addCell(KivaraLayout.date(item.due_date));
        var status = "";
        if (item.status === "paidInvoice")
            status = texts.paid;
        else if (Number(item.due_days) > 0)
            status = texts.overdue.replace("%1", item.due_days);
        row.addCell(status);
        row.addCell(KivaraLayout.amount(item.debit, decimals, true), "kv_amount");
        row.addCell(KivaraLayout.amount(item.credit, decimals, true), "kv_amount");
        row.addCell(KivaraLayout.amount(item.balance, decimals), "kv_amount");
    }
    section.addParagraph(KivaraLayout.join([texts.balanceDue + ":", currency,
        KivaraLayout.amount(balance, decimals)], " "), "kv_title");
    KivaraLayout.addClosing(section, json.supplier_info, texts);
    return 0;
}
