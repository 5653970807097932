#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/invoices.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/flex/invoicesbasewindow.h"
#include "ui/kivunitview.h"
#include "ui/tabdatiview.h"

#include <QAction>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTest>

// An invoices document opened from its file in the window of its type.
class InvoicesBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void fileOpensInItsWindow();
};

void InvoicesBaseWindowTest::fileOpensInItsWindow()
{
    WindowFixture f;
    const QString path = QDir(f.docs).filePath(QStringLiteral("invoices.ac2"));
    const QString invoice = QStringLiteral(
        "{\"document_info\":{\"number\":\"12\",\"description\":\"Work\",\"date\":\"2024-01-31\"},"
        "\"items\":[],\"type\":\"invoice\",\"version\":\"1.0\"}");
    {
        std::unique_ptr<KivCartella> document
            = DocumentBuilder(CartellaAppDes(400, 400, 100)).programEngine().build();
        QVERIFY(document);
        qobject_cast<Invoices*>(document->GetKivAction())->Invoice_Set(0, invoice);
        QVERIFY(writeDocumentFile(*document, path));
    }
    KivCartella* document = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    QVERIFY(window->GetInvoices());
    QCOMPARE(window->CurrentKivUnitView()->GetKivDataUnit()->GetId(), Invoices::IdInvoices);
    QStringList tables;
    for (KDTabDati* table : document->GetTabDatiList(false, false))
        if (table->GetId() != KivCartella::IdTabellaSysKey)
            tables << table->GetNameXML();
    QCOMPARE(tables, (QStringList { "Contacts", "Products", "Invoices" }));
    QCOMPARE(QJsonDocument::fromJson(window->GetCurrentInvoice().toUtf8())
                 .object()
                 .value("document_info")
                 .toObject()
                 .value("number")
                 .toString(),
        QStringLiteral("12"));
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QVERIFY(!menus.first()->actions().isEmpty());
    menus.first()->actions().first()->trigger();
    QCOMPARE(qobject_cast<Invoices*>(document->GetKivAction())->Invoice_FindRow("12"), 0);
}

KIVARA_REGISTER_TEST(InvoicesBaseWindowTest)
#include "tst_invoicesbasewindow.moc"
