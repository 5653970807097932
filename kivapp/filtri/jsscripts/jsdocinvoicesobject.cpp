/*
 * Lets scripts read, compute and store invoices through the invoices engine found on the document.
 * Each script call looks the engine up again instead of keeping a pointer, and returns a neutral
 * value when there is none.
 */
#include "kivapp/filtri/jsscripts/jsdocinvoicesobject.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "kivapp/invoices/invoices.h"

namespace JsScripts {

JsDocInvoicesObject::JsDocInvoicesObject(
    KivCartella* document, const QString& scriptId, QJSEngine* engine)
    : JsDocumentObject(document, scriptId, engine)
{
}

JsDocInvoicesObject::~JsDocInvoicesObject() = default;

Invoices* JsDocInvoicesObject::getInvoiceApp() const
{
    KivCartella* cartella = getKivCartella();
    // The cast gives null for an action of another class as well as for no action, so callers need
    // a single test.
    return cartella ? qobject_cast<Invoices*>(cartella->GetKivAction()) : nullptr;
}

KDTabDati* JsDocInvoicesObject::getInvoiceTable() const
{
    Invoices* motore = getInvoiceApp();
    KivCartella* cartella = motore ? motore->GetCartella() : nullptr;
    // The table is sought in the engine's own document, not in getKivCartella() directly.
    return cartella ? cartella->GetTabDati(Invoices::IdInvoices) : nullptr;
}

QString JsDocInvoicesObject::getNewInvoiceNumber() const
{
    Invoices* motore = getInvoiceApp();
    // Stricter than getInvoiceNewId, which asks for the same number without needing the table and
    // gives undefined instead of an empty text.
    if (!motore || !getInvoiceTable())
        return QString();
    return motore->Invoice_NuovoId();
}

QJSValue JsDocInvoicesObject::getInvoice(int invoiceRow)
{
    Invoices* motore = getInvoiceApp();
    if (!motore)
        return QJSValue();
    return QJSValue(motore->Invoice_Get(invoiceRow));
}

QJSValue JsDocInvoicesObject::getInvoiceNewId()
{
    Invoices* motore = getInvoiceApp();
    if (!motore)
        return QJSValue();
    return QJSValue(motore->Invoice_NuovoId());
}

QJSValue JsDocInvoicesObject::calculateInvoice(const QJSValue& invoice)
{
    // Invoice_Calcola is static and needs no engine; the test makes a document of another kind
    // give the invoice back unchanged.
    if (!getInvoiceApp())
        return invoice;
    return QJSValue(Invoices::Invoice_Calcola(invoice.toString()));
}

int JsDocInvoicesObject::saveInvoice(int invoiceRow, const QJSValue& invoice)
{
    Invoices* motore = getInvoiceApp();
    if (!motore)
        return -1;
    return motore->Invoice_Set(invoiceRow, invoice.toString());
}

} // namespace JsScripts
