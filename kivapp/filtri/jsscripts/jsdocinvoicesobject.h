#pragma once

#include "kivapp/filtri/jsscripts/jsdocumentobject.h"

#include <QJSValue>
#include <QString>

class Invoices;
class KDTabDati;

namespace JsScripts {

// The document object of an invoices document: scripts read, compute and
// store the invoices of its Invoices table as JSON texts. On a document of
// another kind every call gives the neutral result and changes nothing.
// Main thread.
class JsDocInvoicesObject : public JsDocumentObject
{
    Q_OBJECT

public:
    JsDocInvoicesObject(KivCartella* document, const QString& scriptId, QJSEngine* engine);
    ~JsDocInvoicesObject() override;

    Invoices* getInvoiceApp() const;
    KDTabDati* getInvoiceTable() const;
    // Empty without an invoices engine or without its table.
    QString getNewInvoiceNumber() const;

public slots:
    QJSValue getInvoice(int invoiceRow);
    QJSValue getInvoiceNewId();
    QJSValue calculateInvoice(const QJSValue& invoice);
    int saveInvoice(int invoiceRow, const QJSValue& invoice);
};

} // namespace JsScripts
