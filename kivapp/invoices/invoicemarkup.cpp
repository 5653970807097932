/*
 * Collects invoice details that are written as transaction rows and finds them again by invoice
 * and code. Load filters the rows, drops repeats and splits each document type into numbered
 * parts; GetMarkups then searches only what the last Load left in the entries.
 */
#include "kivapp/invoices/invoicemarkup.h"

#include "base/document/kivcartella.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/journalinvoices.h"

#include <QSet>

namespace {
constexpr int ncdDate = 1010;
constexpr int ncdDescription = 1012;
constexpr int ncdDocType = 1030;
constexpr int ncdDocInvoice = 1031;
} // namespace

InvoiceMarkup::InvoiceMarkup(KivCartella* document)
    : document(document)
{
}

InvoiceMarkup::~InvoiceMarkup() = default;

bool InvoiceMarkup::Load(RigaList& rows, QString invoice)
{
    entries.clear();
    if (!document || rows.count() == 0 || !dynamic_cast<ContBase*>(document->GetKivAction()))
        return false;
    QSet<QString> seen;
    for (const auto& row : rows.listaRighe) {
        const QString docType = row->CampoDatiGetString(ncdDocType);
        const QString docInvoice = row->CampoDatiGetString(ncdDocInvoice);
        // An empty invoice argument lets the rows of all invoices through.
        if (docType.isEmpty() || (!invoice.isEmpty() && docInvoice != invoice))
            continue;
        // Kept apart, so that "10:not" with invoice 5 and "10:not5" with none differ.
        const QStringList key { docType, docInvoice, row->CampoDatiGetString(ncdDate),
            row->CampoDatiGetString(ncdDescription),
            row->CampoDatiGetString(JournalTransactions::JTableOrigin),
            row->CampoDatiGetString(JournalTransactions::JRowOrigin) };
        // Each part is preceded by its length: "10:not" with invoice 5 starts "6:10:not1:5", while
        // "10:not5" without invoice starts "7:10:not50:".
        QString joined;
        for (const QString& part : key)
            joined += QString::number(part.size()) + QLatin1Char(':') + part;
        if (seen.contains(joined))
            continue;
        seen.insert(joined);
        const QStringList parts = docType.split(QLatin1Char(':'));
        // At least one part must follow the first colon, and the part before it must denote an
        // invoice document.
        if (parts.size() < 2 || !JournalInvoices::IsInvoiceDocument(parts.at(0)))
            continue;
        InvoiceMarkupEntry entry;
        // The position is the map key, so an empty part does not move the later ones: "10:adr::x"
        // gives 1 = "adr" and 3 = "x".
        for (int i = 1; i < parts.size(); ++i)
            if (!parts.at(i).isEmpty())
                entry.parts.insert(i, parts.at(i));
        entry.description = key.at(3);
        entry.invoice = docInvoice;
        entry.date = key.at(2);
        entry.originTable = key.at(4);
        entry.originRow = key.at(5);
        entries.append(entry);
    }
    return true;
}

// Returns the descriptions in row order. An empty subcode does not filter, so asking for "adr"
// alone also returns rows of type "10:adr:cit".
QStringList InvoiceMarkup::GetMarkups(const QString& invoice, const QString& code,
    const QString& subCode1, const QString& subCode2) const
{
    QStringList found;
    if (invoice.isEmpty() || code.isEmpty())
        return found;
    for (const InvoiceMarkupEntry& e : entries) {
        // A missing part reads as an empty string, which cannot equal the code, already known to
        // be non-empty.
        if (e.invoice != invoice || e.parts.value(1) != code)
            continue;
        if (!subCode1.isEmpty() && e.parts.value(2) != subCode1)
            continue;
        if (!subCode2.isEmpty() && e.parts.value(3) != subCode2)
            continue;
        found << e.description;
    }
    return found;
}
