// @id = kivara.layout.customer.invoice
// @api = 1.0
// @pubdate = 2024-06-01
// @publisher = Kivara
// @description = Invoice
// @description.de = Rechnung
// @description.fr = Facture
// @description.it = Fattura
// @task = report.customer.invoice
// @doctype = 100.*;110.*;130.*
// @includejs = customerlayout.js

// One invoice: sender, customer address, the lines and the totals.
function printDocument(jsonText, report, stylesheet) {
    var json = JSON.parse(jsonText);
    var texts = KivaraLayout.textsFor(json);
    var decimals = KivaraLayout.decimals(json);
    var info = json.document_info || {};
    var payment = json.payment_info || {};
    var billing = json.billing_info || {};
    var customer = json.customer_info || {};
    var items = json.items || [];
    var section = KivaraLayout.begin(report, stylesheet);

    KivaraLayout.addSender(section, json.supplier_info, texts);
    KivaraLayout.addAddressAndData(section, customer, [
        [texts.invoiceNumber, info.number],
        [texts.date, KivaraLayout.date(info.date)],
        [texts.customerNumber, customer.number],
        [texts.dueDate, KivaraLayout.date(payment.due_date)],
        [texts.vatNumber, customer.vat_number],
        [texts.currency, info.currency]
    ]);
    section.addParagraph(KivaraLayout.join([texts.invoice, info.number], " "), "kv_title");
    if (info.title)
        section.addParagraph(info.title, "kv_text");

    // Prices with VAT only when no line gives its price without VAT: a line
    // without VAT gives the same price either way.
    var inclusive = false;
    for (var i = 0; i < items.length; ++i) {
        var price = items[i].unit_price || {};
        if (price.amount_vat_exclusive) {
            inclusive = false;
            break;
        }
        if (price.amount_vat_inclusive)
            inclusive = true;
    }
    var table = KivaraLayout.addLinesTable(section, [
        [texts.description, "kv_col_text"], [texts.quantity, "kv_amount"],
        [texts.unitPrice, "kv_amount"], [texts.vatRate, "kv_amount"],
        [texts.amount, "kv_amount"]
    ]);
    for (var j = 0; j < items.length; ++j) {
        var item = items[j];
        var type = String(item.item_type || "");
        var unit = item.unit_price || {};
        var lineTotal = inclusive ? item.total_amount_vat_inclusive : item.total_amount_vat_exclusive;
        if (type === "note") {
            table.addRow("kv_note").addCell(KivaraLayout.join([item.description, item.details], " "), "", 5);
        } else if (type.indexOf("total") === 0) {
            var sub = table.addRow("kv_subtotal");
            sub.addCell(item.description || texts.total, "", 4);
            sub.addCell(KivaraLayout.amount(lineTotal, decimals), "kv_amount");
        } else {
            var row = table.addRow();
            row.addCell(KivaraLayout.join([item.description, item.details], " "));
            row.addCell(KivaraLayout.join([item.quantity, item.mesure_unit], " "), "kv_amount");
            var unitPrice = inclusive
                ? (unit.calculated_amount_vat_inclusive || unit.amount_vat_inclusive)
                : (unit.calculated_amount_vat_exclusive || unit.amount_vat_exclusive);
            row.addCell(KivaraLayout.amount(unitPrice, decimals, true), "kv_amount");
            row.addCell(KivaraLayout.isZero(unit.vat_rate) ? "" : unit.vat_rate, "kv_amount");
            row.addCell(KivaraLayout.amount(lineTotal, decimals), "kv_amount");
        }
    }

    var totals = section.addTable("kv_lines");
    totals.addColumn("kv_totals_label");
    totals.addColumn("kv_amount");
    var addTotal = function (label, value, classes) {
        var r = totals.addRow(classes || "");
        r.addCell(label);
        r.addCell(KivaraLayout.amount(value, decimals), "kv_amount");
    };
    var discount = inclusive ? billing.total_discount_vat_inclusive : billing.total_discount_vat_exclusive;
    if (!KivaraLayout.isZero(discount)) {
        addTotal(texts.total, inclusive ? billing.total_amount_vat_inclusive_before_discount
            : billing.total_amount_vat_exclusive_before_discount);
        addTotal(texts.discount, "-" + discount);
    }
    var rates = billing.total_vat_rates || [];
    var withVat = !KivaraLayout.isZero(billing.total_vat_amount);
    if (withVat) {
        addTotal(texts.totalNet, billing.total_amount_vat_exclusive, "kv_total");
        for (var k = 0; k < rates.length; ++k) {
            if (KivaraLayout.isZero(rates[k].total_vat_amount))
                continue;
            addTotal(texts.vat + " " + rates[k].vat_rate + "%", rates[k].total_vat_amount);
        }
    }
    if (!KivaraLayout.isZero(billing.total_rounding_difference))
        addTotal(texts.rounding, billing.total_rounding_difference);
    var total = billing.total_amount_vat_inclusive || billing.total_amount_vat_exclusive;
    addTotal(KivaraLayout.join([texts.total, info.currency], " "), total, "kv_grand");
    if (!KivaraLayout.isZero(billing.total_advance_payment)) {
        addTotal(texts.advance, "-" + billing.total_advance_payment);
        addTotal(KivaraLayout.join([texts.totalToPay, info.currency], " "),
            billing.total_to_pay || total, "kv_grand");
    }

    if (billing.payment_term)
        section.addParagraph(texts.paymentTerms + ": " + billing.payment_term, "kv_text");
    var notes = json.note || [];
    for (var n = 0; n < notes.length; ++n) {
        if (notes[n].description)
            section.addParagraph(notes[n].description, "kv_text");
    }
    if (info.greetings)
        section.addParagraph(info.greetings, "kv_closing");
    return 0;
}
