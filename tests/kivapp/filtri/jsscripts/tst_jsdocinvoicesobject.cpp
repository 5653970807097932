/*
 * Saves, reads and calculates invoices the way a script would, by evaluating short snippets
 * against a document object published in a QJSEngine. One document of the invoices kind is worked
 * on through doc; a second of another kind gets the same calls through plain, which must do
 * nothing there. Both share the engine and the invoice text t, and the later checks on doc count
 * on the two saves made first.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jsapplicationobject.h"
#include "kivapp/filtri/jsscripts/jsdocinvoicesobject.h"
#include "tests/support/documentbuilder.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

std::unique_ptr<KivCartella> newInvoices()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(400, 400, 100));
    // Fixed so that the amounts compared below do not follow the locale of the machine.
    opzioni.lingua = QLocale::c();
    return DocumentBuilder(opzioni).programEngine().build();
}

// One item of quantity 1 at 100 with VAT included, so the total can be read off: 100.00 with 2
// decimals.
QString invoiceJson(const QString& number)
{
    const QJsonObject invoice {
        { "document_info",
            QJsonObject { { "number", number }, { "description", "Work" }, { "date", "2024-03-31" },
                { "decimals_amounts", 2 } } },
        { "items",
            QJsonArray { QJsonObject { { "description", "Hours" }, { "quantity", "1" },
                { "unit_price", QJsonObject { { "amount_vat_inclusive", "100" } } } } } },
        { "type", "invoice" },
        { "version", "1.0" },
    };
    return QString::fromUtf8(QJsonDocument(invoice).toJson(QJsonDocument::Compact));
}

} // namespace

// What a script reaches of an invoices document through its document object.
class JsDocInvoicesObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void invoicesFromScripts();
};

void JsDocInvoicesObjectTest::invoicesFromScripts()
{
    std::unique_ptr<KivCartella> doc = newInvoices();
    QVERIFY(doc);
    // Emptied so that the first save gets index 0.
    doc->GetTabDati(106)->GetRigheMap(KDTabDati::ListaBase)->clear();
    // Documents outlive the engine that holds their objects.
    std::unique_ptr<KivCartella> other = DocumentBuilder().programEngine().build();
    QVERIFY(other);
    QJSEngine engine;
    JsScripts::JsApplicationObject application(&engine);
    JsScripts::JsDocumentObject* object = application.createDocument(doc.get());
    QVERIFY(qobject_cast<JsScripts::JsDocInvoicesObject*>(object));
    engine.globalObject().setProperty(QStringLiteral("doc"), engine.newQObject(object));
    engine.globalObject().setProperty(QStringLiteral("t"), invoiceJson(QStringLiteral("1")));
    const auto run = [&](const char* code) { return engine.evaluate(QLatin1String(code)); };

    QCOMPARE(run("doc.saveInvoice(-1, t)").toInt(), 0);
    // An index past the last row adds a row: with one row there, 5 gives 1.
    QCOMPARE(run("doc.saveInvoice(5, t)").toInt(), 1);
    // Both saved rows carry number 1, and the next id is 2.
    QCOMPARE(run("doc.getInvoiceNewId()").toString(), QStringLiteral("2"));
    QCOMPARE(
        run("JSON.parse(doc.getInvoice(0)).document_info.number").toString(), QStringLiteral("1"));
    // Empty text, where the object on the other document gives undefined.
    QCOMPARE(run("doc.getInvoice(-1)").toString(), QString());
    QCOMPARE(run("JSON.parse(doc.calculateInvoice(t)).billing_info.total_amount_vat_inclusive")
                 .toString(),
        QStringLiteral("100.00"));

    // On another kind of document nothing is done.
    auto* plain = new JsScripts::JsDocInvoicesObject(other.get(), QStringLiteral("t"), &engine);
    engine.globalObject().setProperty(QStringLiteral("plain"), engine.newQObject(plain));
    QCOMPARE(run("plain.saveInvoice(-1, t)").toInt(), -1);
    // The text comes back as it went in, with no billing_info added.
    QCOMPARE(run("plain.calculateInvoice(t)").toString(), invoiceJson(QStringLiteral("1")));
    QVERIFY(run("plain.getInvoice(0)").isUndefined());
    QVERIFY(run("plain.getInvoiceNewId()").isUndefined());
    QVERIFY(plain->getNewInvoiceNumber().isEmpty());
}

KIVARA_REGISTER_TEST(JsDocInvoicesObjectTest)
#include "tst_jsdocinvoicesobject.moc"
