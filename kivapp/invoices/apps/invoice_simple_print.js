// @id = kivara.invoice.simple.print
// @api = 1.0
// @pubdate = 2026-12-29
// @publisher = Kivara
// @description = Invoice template simple
// @task = app.command
// @includejs = customerlayout.js

// The invoices window's Print invoice with the simple template: the invoice
// of the current row, computed, with the address, its lines and the total
// to pay.
function exec(inData) {
    var computed = Kivara.document.calculateInvoice(String(inData || ""));
    var json = JSON.parse(computed);
    var texts = KivaraLayout.textsFor(json);
    var decimals = KivaraLayout.decimals(json);
    var info = json.document_info || {};
    var billing = json.billing_info || {};
    var items = json.items || [];
    var report = Kivara.Report.newReport(KivaraLayout.join([texts.invoice, info.number], " "));
    var stylesheet = Kivara.Report.newStyleSheet();
    var section = KivaraLayout.begin(report, stylesheet);

    KivaraLayout.addAddressAndData(section, json.customer_info, [
        [texts.invoiceNumber, info.number],
        [texts.date, KivaraLayout.date(info.date)]
    ]);
    section.addParagraph(KivaraLayout.join([texts.invoice, info.number], " "), "kv_title");
    var table = KivaraLayout.addLinesTable(section, [
        [texts.description, "kv_col_text"], [texts.quantity, "kv_amount"],
        [texts.amount, "kv_amount"]
    ]);
    for (var i = 0; i < items.length; ++i) {
        var item = items[i];
        var type = String(item.item_type || "");
        if (type === "note" || type.indexOf("total") === 0)
            continue;
        var row = table.addRow();
        row.addCell(KivaraLayout.join([item.description, item.details], " "));
        row.addCell(KivaraLayout.join([item.quantity, item.mesure_unit], " "), "kv_amount");
        row.addCell(KivaraLayout.amount(item.total_amount_vat_inclusive
            || item.total_amount_vat_exclusive, decimals), "kv_amount");
    }
    var total = table.addRow("kv_grand");
    total.addCell(KivaraLayout.join([texts.totalToPay, info.currency], " "), "", 2);
    total.addCell(KivaraLayout.amount(billing.total_to_pay || billing.total_amount_vat_inclusive,
        decimals), "kv_amount");
    Kivara.Report.preview(report, stylesheet);
    return "";
}
