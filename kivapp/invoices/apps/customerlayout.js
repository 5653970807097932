// The parts the program's customer layouts share: texts in the language of
// the printout, amounts and dates in the user's form, the sender and
// address blocks and the style sheet. Included by the three layouts.

var KivaraLayout = KivaraLayout || {};

KivaraLayout.texts = {
    en: {
        invoice: "Invoice", statement: "Statement of account", reminder: "Payment reminder",
        date: "Date", customerNumber: "Customer no.", invoiceNumber: "Invoice no.",
        dueDate: "Due date", currency: "Currency", description: "Description",
        quantity: "Quantity", unitPrice: "Unit price", vatRate: "VAT %", amount: "Amount",
        totalNet: "Total excl. VAT", vat: "VAT", discount: "Discount", rounding: "Rounding",
        total: "Total", advance: "Advance payment", totalToPay: "Total to pay",
        vatNumber: "VAT no.", paymentTerms: "Payment terms", opening: "Opening balance",
        debit: "Debit", credit: "Credit", balance: "Balance", overdue: "%1 days overdue",
        status: "Status", openAmount: "Open amount", balanceDue: "Balance due",
        paid: "Paid",
        statementText: "Please find below the statement of your account. "
            + "Kindly let us know within 30 days if it does not agree with your records.",
        reminderText: "According to our records the invoices below are still unpaid. "
            + "Please pay the open amount within 10 days. "
            + "If you have paid in the meantime, please disregard this reminder.",
        closing: "Kind regards"
    },
    de: {
        invoice: "Rechnung", statement: "Kontoauszug", reminder: "Zahlungserinnerung",
        date: "Datum", customerNumber: "Kunden-Nr.", invoiceNumber: "Rechnungs-Nr.",
        dueDate: "F\u00e4llig am", currency: "W\u00e4hrung", description: "Beschreibung",
        quantity: "Menge", unitPrice: "Preis", vatRate: "MwSt. %", amount: "Betrag",
        totalNet: "Total ohne MwSt.", vat: "MwSt.", discount: "Rabatt", rounding: "Rundung",
        total: "Total", advance: "Anzahlung", totalToPay: "Zu bezahlen",
        vatNumber: "MwSt.-Nr.", paymentTerms: "Zahlungsbedingungen", opening: "Er\u00f6ffnungssaldo",
        debit: "Soll", credit: "Haben", balance: "Saldo", overdue: "%1 Tage \u00fcberf\u00e4llig",
        status: "Status", openAmount: "Offener Betrag", balanceDue: "Offener Saldo",
        paid: "Bezahlt",
        statementText: "Nachstehend finden Sie den Auszug Ihres Kontos. "
            + "Bitte teilen Sie uns Abweichungen innert 30 Tagen mit.",
        reminderText: "Gem\u00e4ss unserer Buchhaltung sind die folgenden Rechnungen noch offen. "
            + "Bitte begleichen Sie den offenen Betrag innert 10 Tagen. "
            + "Sollte sich Ihre Zahlung mit diesem Schreiben gekreuzt haben, betrachten Sie es als gegenstandslos.",
        closing: "Freundliche Gr\u00fcsse"
    },
    fr: {
        invoice: "Facture", statement: "Extrait de compte", reminder: "Rappel de paiement",
        date: "Date", customerNumber: "N\u00b0 client", invoiceNumber: "N\u00b0 facture",
        dueDate: "\u00c9ch\u00e9ance", currency: "Monnaie", description: "Description",
        quantity: "Quantit\u00e9", unitPrice: "Prix unitaire", vatRate: "TVA %", amount: "Montant",
        totalNet: "Total hors TVA", vat: "TVA", discount: "Rabais", rounding: "Arrondi",
        total: "Total", advance: "Acompte", totalToPay: "Total \u00e0 payer",
        vatNumber: "N\u00b0 TVA", paymentTerms: "Conditions de paiement", opening: "Solde d'ouverture",
        debit: "D\u00e9bit", credit: "Cr\u00e9dit", balance: "Solde", overdue: "%1 jours de retard",
        status: "Statut", openAmount: "Montant ouvert", balanceDue: "Solde d\u00fb",
        paid: "Pay\u00e9e",
        statementText: "Veuillez trouver ci-dessous l'extrait de votre compte. "
            + "Merci de nous signaler toute diff\u00e9rence dans les 30 jours.",
        reminderText: "Selon notre comptabilit\u00e9, les factures suivantes sont encore impay\u00e9es. "
            + "Nous vous prions de r\u00e9gler le montant ouvert dans les 10 jours. "
            + "Si votre paiement a crois\u00e9 ce rappel, veuillez ne pas en tenir compte.",
        closing: "Meilleures salutations"
    },
    it: {
        invoice: "Fattura", statement: "Estratto conto", reminder: "Richiamo di pagamento",
        date: "Data", customerNumber: "N. cliente", invoiceNumber: "N. fattura",
        dueDate: "Scadenza", currency: "Moneta", description: "Descrizione",
        quantity: "Quantit\u00e0", unitPrice: "Prezzo unitario", vatRate: "IVA %", amount: "Importo",
        totalNet: "Totale senza IVA", vat: "IVA", discount: "Sconto", rounding: "Arrotondamento",
        total: "Totale", advance: "Acconto", totalToPay: "Totale da pagare",
        vatNumber: "N. IVA", paymentTerms: "Condizioni di pagamento", opening: "Saldo di apertura",
        debit: "Dare", credit: "Avere", balance: "Saldo", overdue: "%1 giorni di ritardo",
        status: "Stato", openAmount: "Importo aperto", balanceDue: "Saldo dovuto",
        paid: "Pagata",
        statementText: "Qui di seguito trovate l'estratto del vostro conto. "
            + "Vi preghiamo di segnalarci eventuali differenze entro 30 giorni.",
        reminderText: "Secondo la nostra contabilit\u00e0 le fatture seguenti risultano ancora aperte. "
            + "Vi preghiamo di pagare l'importo aperto entro 10 giorni. "
            + "Se nel frattempo avete gi\u00e0 pagato, non tenete conto di questo richiamo.",
        closing: "Distinti saluti"
    }
};

// The texts of the printout's language; English for any other.
KivaraLayout.textsFor = function (json) {
    var info = (json && json.document_info) || {};
    var lang = String(info.locale || "").substr(0, 2).toLowerCase();
    return KivaraLayout.texts[lang] || KivaraLayout.texts.en;
};

KivaraLayout.decimals = function (json) {
    var info = (json && json.document_info) || {};
    return typeof info.decimals_amounts === "number" ? info.decimals_amounts : 2;
};

// An amount in the user's form; an empty amount is zero unless `blank`.
KivaraLayout.amount = function (value, decimals, blank) {
    if (!value && blank)
        return "";
    return Kivara.Converter.toLocaleNumberFormat(String(value || ""), decimals, true);
};

KivaraLayout.isZero = function (value) {
    return !value || Number(value) === 0;
};

// Dates arrive as "yyyy-MM-dd" or as eight digits.
KivaraLayout.date = function (value) {
    var text = String(value || "");
    if (/^[0-9]{8}$/.test(text))
        text = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    if (!/^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(text))
        return "";
    return Kivara.Converter.toLocaleDateFormat(text);
};

KivaraLayout.join = function (values, separator) {
    var out = [];
    for (var i = 0; i < values.length; ++i) {
        if (values[i])
            out.push(String(values[i]));
    }
    return out.join(separator);
};

// The lines of a postal address.
KivaraLayout.addressLines = function (party) {
    party = party || {};
    var lines = [];
    if (party.business_name)
        lines.push(party.business_name);
    var name = KivaraLayout.join([party.courtesy, party.first_name, party.last_name], " ");
    if (name)
        lines.push(name);
    var streets = ["address1", "address2", "address3"];
    for (var i = 0; i < streets.length; ++i) {
        if (party[streets[i]])
            lines.push(party[streets[i]]);
    }
    var city = KivaraLayout.join([party.postal_code, party.city], " ");
    if (city)
        lines.push(city);
    if (party.country)
        lines.push(party.country);
    return lines;
};

// The sender: the file's own address, or nothing when the file has none.
KivaraLayout.addSender = function (section, supplier, texts) {
    supplier = supplier || {};
    var name = supplier.business_name
        || KivaraLayout.join([supplier.first_name, supplier.last_name], " ");
    var block = section.addSection("kv_sender");
    if (name)
        block.addParagraph(name, "kv_sender_name");
    var place = KivaraLayout.join([supplier.address1, supplier.address2,
        KivaraLayout.join([supplier.postal_code, supplier.city], " "), supplier.country], ", ");
    if (place)
        block.addParagraph(place, "kv_small");
    var contact = KivaraLayout.join([supplier.phone, supplier.email, supplier.web], "  ");
    if (contact)
        block.addParagraph(contact, "kv_small");
    if (supplier.vat_number)
        block.addParagraph(texts.vatNumber + " " + supplier.vat_number, "kv_small");
};

// The customer's address on the left, the document's data on the right.
KivaraLayout.addAddressAndData = function (section, customer, rows) {
    var table = section.addTable("kv_head");
    table.addColumn("kv_head_address");
    table.addColumn("kv_head_data");
    var row = table.addRow();
    var address = row.addCell();
    address.addClass("kv_address");
    var lines = KivaraLayout.addressLines(customer);
    for (var i = 0; i < lines.length; ++i)
        address.addParagraph(lines[i]);
    var cell = row.addCell();
    cell.addClass("kv_data");
    var data = cell.addTable("kv_data_table");
    data.addColumn("kv_data_label");
    data.addColumn("kv_data_value");
    for (var j = 0; j < rows.length; ++j) {
        if (!rows[j][1])
            continue;
        var line = data.addRow();
        line.addCell(rows[j][0], "kv_label");
        line.addCell(rows[j][1], "kv_value");
    }
};

// A new page for every document of the printout after the first, and the
// styles once per printout.
KivaraLayout.begin = function (report, stylesheet) {
    var section = report.addSection("kv_document");
    section.setPageBreakBefore();
    if (!KivaraLayout.styled) {
        KivaraLayout.styled = true;
        stylesheet.parse(KivaraLayout.css);
    }
    return section;
};

// The page margins are those of the program's accounting reports.
KivaraLayout.css =
    "@page { margin: 25mm 20mm 20mm 25mm; }"
    + ".kv_document { font-size: 10pt; }"
    + ".kv_sender { margin-bottom: 12mm; }"
    + ".kv_sender_name { font-size: 14pt; font-weight: bold; }"
    + ".kv_small { font-size: 8pt; color: #555555; }"
    + ".kv_head { width: 100%; margin-bottom: 10mm; }"
    + ".kv_head_address { width: 55%; }"
    + ".kv_head_data { width: 45%; }"
    + ".kv_data_table { width: 100%; }"
    + ".kv_data_label { width: 45%; }"
    + ".kv_data_value { width: 55%; }"
    + ".kv_col_text { width: 40%; }"
    + ".kv_col_date { width: 14%; }"
    + ".kv_label { color: #555555; }"
    + ".kv_value { text-align: right; }"
    + ".kv_title { font-size: 14pt; font-weight: bold; margin-bottom: 5mm; }"
    + ".kv_text { margin-bottom: 5mm; }"
    + ".kv_lines { width: 100%; margin-bottom: 5mm; }"
    + ".kv_lines_header td { font-weight: bold; border-bottom: thin solid #000000; }"
    + ".kv_amount { text-align: right; }"
    + ".kv_subtotal td { font-weight: bold; }"
    + ".kv_note td { font-style: italic; }"
    + ".kv_total td { font-weight: bold; border-top: thin solid #000000; }"
    + ".kv_grand td { font-weight: bold; font-size: 11pt; border-top: thin solid #000000; }"
    + ".kv_closing { margin-top: 8mm; }";

// The closing greeting and the sender's name under it.
KivaraLayout.addClosing = function (section, supplier, texts) {
    supplier = supplier || {};
    var block = section.addSection("kv_closing");
    block.addParagraph(texts.closing);
    var name = supplier.business_name
        || KivaraLayout.join([supplier.first_name, supplier.last_name], " ");
    if (name)
        block.addParagraph(name);
};

// A table of lines with its header; `columns` are [text, classes].
KivaraLayout.addLinesTable = function (section, columns) {
    var table = section.addTable("kv_lines");
    for (var i = 0; i < columns.length; ++i)
        table.addColumn(columns[i][1]);
    var header = table.getHeader().addRow("kv_lines_header");
    for (var j = 0; j < columns.length; ++j)
        header.addCell(columns[j][0], columns[j][1]);
    return table;
};
