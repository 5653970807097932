// @id = kivara.layout.customer.reminder
// @api = 1.0
// @pubdate = 2024-06-01
// @publisher = Kivara
// @description = Payment reminder
// @description.de = Zahlungserinnerung
// @description.fr = Rappel de paiement
// @description.it = Richiamo di pagamento
// @task = report.customer.reminder
// @doctype = 100.*;110.*;130.*
// @includejs = customerlayout.js

// One reminder, for one invoice or for all the invoices of a customer: the
// invoices still open and the amount to pay.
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
    // A reminder for one invoice is named after that invoice's reminder.
    var title = texts.reminder;
    var invoices = 0;
    for (var s = 0; s < items.length; ++s) {
        if (items[s].item_type === "InvoiceTotal")
            ++invoices;
    }
    if (invoices === 1) {
        for (var t = 0; t < items.length; ++t) {
            if (items[t].item_type === "InvoiceTotal" && items[t].status)
                title = texts.reminder + " (" + items[t].status + ")";
        }
    }

    KivaraLayout.addSender(section, json.supplier_info, texts);
    KivaraLayout.addAddressAndData(section, customer, [
        [texts.date, KivaraLayout.date(info.date)],
        [texts.customerNumber, customer.number],
        [texts.currency, currency]
    ]);
    section.addParagraph(title, "kv_title");
    section.addParagraph(texts.reminderText, "kv_text");

    var table = KivaraLayout.addLinesTable(section, [
        [texts.date, "kv_col_date"], [texts.invoiceNumber, "kv_number"], [texts.status, "kv_col_text"],
        [texts.debit, "kv_amount"], [texts.credit, "kv_amount"], [texts.openAmount, "kv_amount"]
    ]);
    var balance = "";
    for (var i = 0; i < items.length; ++i) {
        var item = items[i];
        var type = String(item.item_type || "");
        if (type === "total") {
            balance = item.balance || "";
            var total = table.addRow("kv_total");
            total.addCell(texts.total, "", 3);
            total.addCell(KivaraLayout.amount(item.debit, decimals), "kv_amount");
            total.addCell(KivaraLayout.amount(item.credit, decimals), "kv_amount");
            total.addCell(KivaraLayout.amount(item.balance, decimals), "kv_amount");
            continue;
        }
        var row = table.addRow();
        row.addCell(KivaraLayout.date(item.date));
        row.addCell(type === "opening" ? texts.opening : String(item.number || ""));
        var status = item.status === "paidInvoice" ? texts.paid : String(item.status || "");
        row.addCell(type === "opening" ? "" : status);
        row.addCell(KivaraLayout.amount(item.debit, decimals, true), "kv_amount");
        row.addCell(KivaraLayout.amount(item.credit, decimals, true), "kv_amount");
        row.addCell(KivaraLayout.amount(item.balance, decimals), "kv_amount");
    }
    section.addParagraph(KivaraLayout.join([texts.openAmount + ":", currency,
        KivaraLayout.amount(balance, decimals)], " "), "kv_title");
    KivaraLayout.addClosing(section, json.supplier_info, texts);
    return 0;
}
