// @id = kivara.invoice.full.print
// @api = 1.0
// @pubdate = 2026-12-29
// @publisher = Kivara
// @description = Invoice template full
// @task = app.command
// @includejs = customerinvoice.js

// The invoices window's Print invoice with the full template: the invoice
// of the current row, computed, with sender, address, lines, VAT and totals.
function exec(inData) {
    var computed = Kivara.document.calculateInvoice(String(inData || ""));
    var json = JSON.parse(computed);
    var info = json.document_info || {};
    var texts = KivaraLayout.textsFor(json);
    var report = Kivara.Report.newReport(KivaraLayout.join([texts.invoice, info.number], " "));
    var stylesheet = Kivara.Report.newStyleSheet();
    printDocument(computed, report, stylesheet);
    Kivara.Report.preview(report, stylesheet);
    return "";
}
