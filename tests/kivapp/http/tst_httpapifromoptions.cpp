#include "base/document/kivcartella.h"
#include "base/http/httpserver.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/http/httpbooks.h"
#include "tests/support/windowfixture.h"
#include "ui/settings/dlgimpostazionibase.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// As a new user would: a book open in the main window, the web server
// switched on in Program options and its token copied from there, then a
// browser asks for a page, a card and a balance.
class HttpApiFromOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void bookInTheWindowAnswersABrowser();
};

void HttpApiFromOptionsTest::bookInTheWindowAnswersABrowser()
{
    WindowFixture fixture;
    KivCartella* book
        = fixture.add(DocumentBuilder(LibroContabile::opzioniDoppiaIva()).programEngine());
    QVERIFY(book);
    QVERIFY(fillHttpBooks(dynamic_cast<ContBase*>(book->GetKivAction())));
    QVERIFY(book->GetTipoFile().SetNomeFile(fixture.doc(QStringLiteral("shop.ac2"))));
    QVERIFY(fixture.manager->showKivWindow(book));

    HttpApiClient client(false);
    QVERIFY(!client.listening());
    DlgImpostazioniBase dialog(fixture.settings, nullptr);
    dialog.show();
    auto* server = dialog.findChild<QCheckBox*>(QStringLiteral("chkWebServer"));
    auto* copy = dialog.findChild<QPushButton*>(QStringLiteral("btnCopyToken"));
    QVERIFY(server && copy);
    QVERIFY(!copy->isEnabled());
    server->setChecked(true);
    QVERIFY(client.listening());
    copy->click();
    const QByteArray token = QApplication::clipboard()->text().toLatin1();
    QVERIFY(token.size() >= 32);
    client.setToken(token);

    // A page, with the token in the address as a browser's bookmark has it.
    HttpAnswer answer
        = client.get("/v1/doc/shop.ac2/balance/1000?navigation=true&token=" + token, false);
    QCOMPARE(answer.status, 200);
    QDomDocument page;
    QString error;
    QVERIFY2(page.setContent(answer.body, &error), qPrintable(error));
    QVERIFY(answer.body.contains("Document: shop.ac2 - Current Balance - 1000"));
    // A card and a balance, with the token in the authorisation field.
    answer = client.get("/v1/doc/shop.ac2/accountcard/1000?format=json");
    QCOMPARE(answer.status, 200);
    QVERIFY(QJsonDocument::fromJson(answer.body).isArray());
    answer = client.get("/v1/doc/shop.ac2/balance/1000?format=json");
    QCOMPARE(answer.status, 200);
    QCOMPARE(QJsonDocument::fromJson(answer.body).object().value("balance").toString(),
        QStringLiteral("1377165.25"));
    // Switched off, nothing answers.
    server->setChecked(false);
    QVERIFY(!client.listening());
}

KIVARA_REGISTER_TEST(HttpApiFromOptionsTest)
#include "tst_httpapifromoptions.moc"
