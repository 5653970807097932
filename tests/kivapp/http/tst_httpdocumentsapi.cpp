/*
 * Asks the web server's document API over loopback for its JSON, HTML and plain text answers and
 * compares them with the documents open in memory. Before a test function runs, init puts a filled
 * book, books.ac2, and a list with a hostile table header, list.ac2, into one document manager and
 * creates a client; cleanup takes them apart in the reverse order. The docsApi helpers turn a body
 * into JSON or into the links of a page, which the tests compare or follow. A plain get sends the
 * token outside the address; tests that pass false put it in the address and expect the links to
 * carry it on. Documents are changed directly through books and other, and the next answer has to
 * show the change.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/http/httpserver.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/http/httpbooks.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/xmlcheck.h"

#include <QDir>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace {

// A body that isn't JSON, or isn't an array, gives an empty array rather than an error. A refused
// request therefore shows up in the callers as a wrong size or a missing entry.
QJsonArray docsApiArray(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).array();
}

// Like docsApiArray, falls back to an empty object, whose members all read as empty strings.
QJsonObject docsApiObject(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// The first object of the array whose member has the value.
QJsonObject docsApiFind(const QJsonArray& array, const char* member, const QString& value)
{
    // Values are compared as strings, which suits this API: counts and amounts are served as text
    // too. A member that is missing or is a JSON number reads as an empty string. With several
    // matches the first one wins, with none the caller gets an empty object to test with isEmpty.
    for (const QJsonValue& item : array)
        if (item.toObject().value(QLatin1String(member)).toString() == value)
            return item.toObject();
    return QJsonObject();
}

// Reads the href of the a elements in page order. The XML parser undoes the escaping, so an &amp;
// in the page comes back as a plain & and the link can be requested as it stands.
QStringList docsApiLinks(const QByteArray& page)
{
    QDomDocument document;
    QStringList links;
    // A page that isn't well-formed XML yields no links, so a later contains check fails on it.
    if (!document.setContent(page))
        return links;
    const QDomNodeList anchors = document.elementsByTagName(QStringLiteral("a"));
    for (int i = 0; i < anchors.size(); ++i)
        links << anchors.at(i).toElement().attribute(QStringLiteral("href"));
    return links;
}

// A table header hostile to a page.
const char* const HostileName = "a\"<script>x";

} // namespace

// The document, table, information, list and application routes of the web
// server's document API, asked over loopback as a client would: an
// accounting book and a table application open side by side.
class HttpDocumentsApiTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each row of a
    // data-driven one, so no test sees documents opened or changed by another.
    void init();
    void cleanup();

    void documentsListsEveryNamedDocument();
    void tablesRowsAndCells();
    void tableAnswersOfOtherDocumentTypes();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending: the
    // first fills the table, the second runs once for each row. Renaming one means renaming both.
    void notFoundAnswers_data();
    void notFoundAnswers();
    void hostileNamesStayText();
    void informationOfTheDocument();
    void periodOfTheBook();
    void listsLinkToTheirBalances();
    void messagesOfTheDocument();
    void previousYearsReached();
    void previousYearWithAnotherPasswordIsRefusedUnasked();
    void previousYearsListEachYearOnce_data();
    void previousYearsListEachYearOnce();
    void applicationInfoAndSettingsWithoutToken();
    void dashboardAndChartsAgreeWithTheBalances();
    void scriptsListTheAddons();
    void everyLinkOfEveryPageAnswers();

private:
    // Holds the document manager, the open book and the temporary folder. It has to outlive client
    // and other, which cleanup lets go of first.
    std::unique_ptr<HttpBooks> books;
    std::unique_ptr<HttpApiClient> client;
    // The list.ac2 document. The manager has it open and the test holds one reference, taken in
    // init and given back in cleanup; null when there is nothing to give back.
    KivCartella* other = nullptr;
    int hostileColumn = 0;
    // XML name of the list's first visible table, as addresses and the tables list use it. It is
    // not the header, which stays HostileName.
    QByteArray hostileTable;
    // Row count including the markup row added in init, so that row has the index hostileRows - 1.
    // With a table that starts empty the count is 1 and the markup row is row 0.
    int hostileRows = 0;
};

// Builds the two documents afresh. A check that fails here leaves the function at once, so later
// members may still be null, which is why cleanup tests other before using it.
void HttpDocumentsApiTest::init()
{
    books = std::make_unique<HttpBooks>();
    QVERIFY(books->valido());
    QVERIFY(books->fill());
    QVERIFY(books->open());
    // A table application whose first table has a hostile name and a row
    // of markup.
    std::unique_ptr<KivCartella> table
        = DocumentBuilder(CartellaAppDes(400, 100, 100)).programEngine().build();
    QVERIFY(table);
    // Takes the first visible table. The system keys are passed over because the server never
    // serves them, so requests for that table would all end in 404.
    KDTabDati* first = nullptr;
    for (KDTabDati* candidate : table->GetTabDatiList(false, false))
        if (!first && candidate->IsVisibile() && candidate->GetId() != KivCartella::IdTabellaSysKey)
            first = candidate;
    QVERIFY(first);
    // XML names are made safe when set; a header is any text.
    first->SetHeader(QLatin1String(HostileName));
    hostileTable = first->GetNameXML().toUtf8();
    // The count is read before the row is added, hence the + 1 for the markup row that AddRiga
    // appends below.
    hostileRows = first->GetNrRighe(KDTabDati::ListaBase) + 1;
    hostileColumn = HttpBooks::ncd(first, "Description");
    // A column number of 0 or less means the table has no usable Description column, and the
    // markup text would have nowhere to go.
    QVERIFY(hostileColumn > 0);
    TipoRiga row;
    row.CampoDatiSet(hostileColumn, QStringLiteral("<b>bold</b> & \"q\""));
    first->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
    QVERIFY(table->GetTipoFile().SetNomeFile(books->folder.filePath("list.ac2")));
    // From here the raw pointer is what the test keeps; the unique_ptr no longer deletes the
    // document. It is closed through the manager, in cleanup.
    other = table.release();
    QVERIFY(books->manager.AddKivCartella(other));
    // Pairs with RilasciaKivCartella in cleanup. One without the other would leave the reference
    // count wrong.
    other->ReferenceAdd();
    client = std::make_unique<HttpApiClient>();
    QVERIFY(client->listening());
}

// The order matters: the client goes before the documents it asks about, and other is released
// while books still exists, since the manager doing the release is a member of books.
void HttpDocumentsApiTest::cleanup()
{
    client.reset();
    if (other)
        books->manager.RilasciaKivCartella(other, false);
    other = nullptr;
    books.reset();
}

// Covers the list of documents and the page of a single one, and the way the format is chosen:
// JSON when format=json is asked for, an HTML page otherwise.
void HttpDocumentsApiTest::documentsListsEveryNamedDocument()
{
    HttpAnswer answer = client->get("/v1/doc?format=json");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonArray documents = docsApiArray(answer.body);
    // Just the two documents opened by init: books.ac2 and list.ac2.
    QCOMPARE(documents.size(), 2);
    QVERIFY(!docsApiFind(documents, "name", "books.ac2").value("type").toString().isEmpty());
    QVERIFY(!docsApiFind(documents, "name", "list.ac2").isEmpty());

    // The trailing slash is accepted and means the same list.
    answer = client->get("/v1/doc/");
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
    QVERIFY(docsApiLinks(answer.body).contains("/v1/doc/books.ac2"));

    // A document's page is its content; the accounting entries only for a book.
    answer = client->get("/v1/doc/books.ac2");
    QCOMPARE(answer.status, 200);
    QStringList links = docsApiLinks(answer.body);
    // Compared as whole strings, so this also shows that no token slips into a link when the
    // request did not have it in its address.
    QVERIFY(links.contains("/v1/doc/books.ac2/tables?navigation=true"));
    QVERIFY(links.contains("/v1/doc/books.ac2/balance?navigation=true"));
    links = docsApiLinks(client->get("/v1/doc/list.ac2").body);
    QVERIFY(links.contains("/v1/doc/list.ac2/tables?navigation=true"));
    QVERIFY(!links.contains("/v1/doc/list.ac2/balance?navigation=true"));
    const QJsonObject book = docsApiObject(client->get("/v1/doc/books.ac2?format=json").body);
    QCOMPARE(book.value("name").toString(), QString("books.ac2"));
}

// Goes down the table routes step by step: the list of tables, one table, one row, one cell. Each
// level is compared with the book in memory or with known entries of it.
void HttpDocumentsApiTest::tablesRowsAndCells()
{
    const QJsonArray tables
        = docsApiArray(client->get("/v1/doc/books.ac2/tables?format=json").body);
    const QJsonObject accounts = docsApiFind(tables, "name", "Accounts");
    QVERIFY(!accounts.isEmpty());
    // The expected count comes from the live table, so adding accounts to the test book does not
    // break this check. The API gives the count as text, hence QString::number.
    const int rows = books->motore->tabConti->GetNrRighe(KDTabDati::ListaBase);
    QCOMPARE(accounts.value("rows").toString(), QString::number(rows));
    // The system keys are never served.
    if (KDTabDati* keys = books->document->GetTabDati(KivCartella::IdTabellaSysKey)) {
        QVERIFY(docsApiFind(tables, "name", keys->GetNameXML()).isEmpty());
        // Asking by name is answered as for a table that doesn't exist, so leaving the keys out of
        // the list is not the only barrier.
        QCOMPARE(client->get("/v1/doc/books.ac2/table/" + keys->GetNameXML().toUtf8()).status, 404);
    }

    QJsonArray all = docsApiArray(client->get("/v1/doc/books.ac2/table/Accounts?format=json").body);
    QCOMPARE(all.size(), rows);
    QCOMPARE(all.first().toObject().value("Account").toString(), QString("1000"));
    // Chosen columns only.
    all = docsApiArray(
        client->get("/v1/doc/books.ac2/table/Accounts?format=json&columns=Account,Nothing").body);
    // An unknown name among the chosen columns is dropped without an error: Account,Nothing leaves
    // Account alone. In a cell address the same unknown name is a 404, as notFoundAnswers expects.
    QCOMPARE(all.first().toObject().keys(), QStringList { "Account" });

    // Rows are counted from 0, so this is the first account, 1000, described as Cash.
    const QJsonObject row
        = docsApiObject(client->get("/v1/doc/books.ac2/table/Accounts/0?format=json").body);
    QCOMPARE(row.value("Description").toString(), QString("Cash"));
    // A single cell comes as bare plain text, without quotes or JSON around it.
    HttpAnswer answer = client->get("/v1/doc/books.ac2/table/Accounts/0/Description");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("text/plain; charset=utf-8"));
    QCOMPARE(answer.body, QByteArray("Cash"));
    // Dates in ISO form, as the scripts see them.
    QCOMPARE(
        client->get("/v1/doc/books.ac2/table/Transactions/0/Date").body, QByteArray("2014-02-10"));

    // The pages hold the table writer's table, with its views and formats
    // under navigation.
    answer = client->get("/v1/doc/books.ac2/table/Accounts?navigation=true");
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
    // An empty result means that no errors were found in the page.
    QVERIFY(xmlcheck::errors(answer.body).isEmpty());
    QVERIFY(answer.body.contains("<strong>Views: </strong>"));
    QVERIFY(answer.body.contains("<td>1000</td>"));
    // The row page shows the asked row and must not bring other accounts along.
    answer = client->get("/v1/doc/books.ac2/table/Accounts/0");
    QVERIFY(answer.body.contains("<td>Cash</td>"));
    QVERIFY(!answer.body.contains("<td>1020</td>"));
}

// Shows that the table routes work for documents that are not accounting files, while the
// accounting routes refuse them with a message of their own.
void HttpDocumentsApiTest::tableAnswersOfOtherDocumentTypes()
{
    const QJsonArray tables = docsApiArray(client->get("/v1/doc/list.ac2/tables?format=json").body);
    // JSON gives the header back character for character. Escaping it for HTML is the business of
    // the pages, checked in hostileNamesStayText.
    QCOMPARE(docsApiFind(tables, "name", hostileTable).value("header").toString(),
        QLatin1String(HostileName));
    const QByteArray table = "/v1/doc/list.ac2/table/" + hostileTable;
    const QJsonArray rows = docsApiArray(client->get(table + "?format=json").body);
    QCOMPARE(rows.size(), hostileRows);
    // The cell route also serves markup unchanged, which is right because the answer is plain text
    // and not a page.
    QCOMPARE(client->get(table + "/" + QByteArray::number(hostileRows - 1) + "/Description").body,
        QByteArray("<b>bold</b> & \"q\""));
    // An address book's tables too.
    std::unique_ptr<KivCartella> contacts
        = DocumentBuilder(CartellaAppDes(400, 120, 100)).programEngine().build();
    QVERIFY(contacts);
    QVERIFY(contacts->GetTipoFile().SetNomeFile(books->folder.filePath("contacts.ac2")));
    KivCartella* book = contacts.release();
    QVERIFY(books->manager.AddKivCartella(book));
    book->ReferenceAdd();
    // Gives the reference back on every way out, since a failed QCOMPARE returns from the function
    // early. It runs before cleanup, while the manager still exists.
    const auto release = qScopeGuard([&]() { books->manager.RilasciaKivCartella(book, false); });
    const QJsonArray contactTables
        = docsApiArray(client->get("/v1/doc/contacts.ac2/tables?format=json").body);
    QVERIFY(!contactTables.isEmpty());
    for (const QJsonValue& each : contactTables) {
        const QByteArray target
            = "/v1/doc/contacts.ac2/table/" + each.toObject().value("name").toString().toUtf8();
        // The count promised by the tables list, served as text, has to equal the number of rows
        // the table route delivers, for each table of the contacts file.
        QCOMPARE(docsApiArray(client->get(target + "?format=json").body).size(),
            each.toObject().value("rows").toString().toInt());
        QCOMPARE(client->get(target + "?navigation=true").status, 200);
    }
    // Not an accounting file: the accounting lists say so.
    const HttpAnswer answer = client->get("/v1/doc/list.ac2/accounts");
    // The file exists and is open, yet the status is 404. The body is what tells this case from
    // File not found.
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.body, QByteArray("404 Not an accounting file: 'list.ac2'"));
}

// Each row is an address with the exact status and body it must get. The body repeats the name
// after percent-decoding, so a client sees which part of the path failed.
void HttpDocumentsApiTest::notFoundAnswers_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("no document") << QByteArray("/v1/doc/x.ac2/tables") << 404
                                 << QByteArray("404 File not found: 'x.ac2'");
    QTest::newRow("no document page")
        << QByteArray("/v1/doc/x.ac2") << 404 << QByteArray("404 File not found: 'x.ac2'");
    QTest::newRow("no table") << QByteArray("/v1/doc/books.ac2/table/Nothing") << 404
                              << QByteArray("404 Table not found: 'Nothing'");
    // The path ends at table, without a name. It is not taken for the list of tables, whose route
    // is tables, but for a table with an empty name.
    QTest::newRow("table name empty")
        << QByteArray("/v1/doc/books.ac2/table") << 404 << QByteArray("404 Table not found: ''");
    QTest::newRow("row past the end") << QByteArray("/v1/doc/books.ac2/table/Accounts/999") << 404
                                      << QByteArray("404 Row not found: '999'");
    QTest::newRow("row negative") << QByteArray("/v1/doc/books.ac2/table/Accounts/-1") << 404
                                  << QByteArray("404 Row not found: '-1'");
    // 1e2 would be 100 to a floating-point parser. A row has to be written as a plain whole
    // number, so this is refused as not found, not looked up as row 100.
    QTest::newRow("row not a number") << QByteArray("/v1/doc/books.ac2/table/Accounts/1e2") << 404
                                      << QByteArray("404 Row not found: '1e2'");
    // Twenty nines exceed the largest 64-bit number, 18446744073709551615. The overflow has to end
    // as not found and must not wrap round to some existing row.
    QTest::newRow("row too large")
        << QByteArray("/v1/doc/books.ac2/table/Accounts/99999999999999999999") << 404
        << QByteArray("404 Row not found: '99999999999999999999'");
    QTest::newRow("no column") << QByteArray("/v1/doc/books.ac2/table/Accounts/0/Nothing") << 404
                               << QByteArray("404 Column not found: 'Nothing'");
    // Section and id are reported together, joined by the slash, when both were given.
    QTest::newRow("no info") << QByteArray("/v1/doc/books.ac2/info/Nothing/x") << 404
                             << QByteArray("404 Info not found: 'Nothing/x'");
    QTest::newRow("no info section") << QByteArray("/v1/doc/books.ac2/info/Nothing") << 404
                                     << QByteArray("404 Info not found: 'Nothing'");
    QTest::newRow("no period value") << QByteArray("/v1/doc/books.ac2/period/middle") << 404
                                     << QByteArray("404 Value not found: 'middle'");
    // The token is not among the settings served. Asking for it gets the same answer as any
    // unknown name, with nothing to tell that it exists.
    QTest::newRow("no setting") << QByteArray("/v1/app/settings/token") << 404
                                << QByteArray("404 Value not found: 'token'");
    QTest::newRow("no app page") << QByteArray("/v1/app/other") << 404
                                 << QByteArray("404 Not found");
    // The path checks of every route.
    QTest::newRow("encoded slash")
        << QByteArray("/v1/doc/books.ac2/table/a%2Fb") << 400 << QByteArray("400 Bad path: 'a/b'");
}

void HttpDocumentsApiTest::notFoundAnswers()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    const HttpAnswer answer = client->get(target);
    // Checked first, because after a failed connection the status and body would say nothing about
    // the route.
    QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
    QCOMPARE(answer.status, status);
    QTEST(answer.body, "body");
    // The body repeats text taken from the address. As plain text a browser shows it literally; as
    // HTML, markup in the address would become part of a page.
    QCOMPARE(answer.contentType, QByteArray("text/plain; charset=utf-8"));
}

// Sends markup through each place where names or texts reach an answer: table header, cell,
// address and message. Pages must show it escaped, and error answers must stay plain text.
void HttpDocumentsApiTest::hostileNamesStayText()
{
    const QByteArray token = "token=" + client->token();
    const QByteArray table = "/v1/doc/list.ac2/table/" + hostileTable;
    // Each target ends in & or ?, ready for the token to be appended. The last one is the page of
    // the markup row and has no other parameter, so it needs the question mark.
    for (const QByteArray& target :
        QList<QByteArray> { "/v1/doc/list.ac2/tables?navigation=true&", table + "?navigation=true&",
            table + "/" + QByteArray::number(hostileRows - 1) + "?" }) {
        // The token travels in the address here, not in the authorisation field, so that the links
        // below can be checked for carrying it on.
        const HttpAnswer answer = client->get(target + token, false);
        QCOMPARE(answer.status, 200);
        const QString errors = xmlcheck::errors(answer.body);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QVERIFY2(!answer.body.contains("<script>"), target.constData());
        QVERIFY2(!answer.body.contains("<b>"), target.constData());
        // Every link answers, the hostile name percent-encoded in it.
        for (const QString& link : docsApiLinks(answer.body)) {
            // A link without the token would lead a browser to a refusal, as the browser has no
            // other way of sending it.
            QVERIFY2(link.contains(QString::fromLatin1(token)), qPrintable(link));
            QVERIFY2(!link.contains('"') && !link.contains('<'), qPrintable(link));
            QVERIFY2(client->get(link.toUtf8(), false).status == 200, qPrintable(link));
        }
    }
    // Names of tables, rows and columns that are markup, quotes or paths
    // are refused or not found, as plain text.
    for (const auto& target : QList<QPair<QByteArray, QByteArray>> {
             { "/v1/doc/list.ac2/table/%3Cscript%3E%22x", "404 Table not found: '<script>\"x'" },
             { table + "/0/%3Cscript%3E", "404 Column not found: '<script>'" },
             { table + "/%22%3E0", "404 Row not found: '\">0'" },
             { "/v1/doc/list.ac2/table/..", "404 Table not found: '..'" },
             { "/v1/doc/list.ac2/table/%2E%2E/0", "404 Table not found: '..'" },
             { table + "/0/%2E%2E", "404 Column not found: '..'" } }) {
        // raw gives the whole answer, head and body, in one piece. With the blank line put before
        // the expected text, endsWith proves that the body is exactly that text with nothing ahead
        // of it.
        const QByteArray answer = client->raw(target.first);
        QVERIFY2(answer.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"),
            target.first.constData());
        QVERIFY2(answer.endsWith("\r\n\r\n" + target.second), answer.constData());
    }
    // A message holding markup is text too.
    ToolMgr::msgMgr->Aggiungi(QStringLiteral("<script>alert(1)</script>"), other);
    const HttpAnswer messages = client->get("/v1/doc/list.ac2/messages");
    QVERIFY(xmlcheck::errors(messages.body).isEmpty());
    QVERIFY(!messages.body.contains("<script>"));
    // The escaped form has to be there: its absence would mean that the message was dropped, not
    // made harmless.
    QVERIFY(messages.body.contains("&lt;script&gt;"));
}

// Takes the first entry of the list as its sample and asks for it again by section and id, so the
// test needs no knowledge of what the sections are called.
void HttpDocumentsApiTest::informationOfTheDocument()
{
    const QJsonArray infos = docsApiArray(client->get("/v1/doc/books.ac2/infos?format=json").body);
    QVERIFY(infos.size() > 5);
    const QJsonObject first = infos.first().toObject();
    const QString section = first.value("section").toString();
    const QString id = first.value("id").toString();
    QVERIFY(!section.isEmpty() && !id.isEmpty());
    // Section and id are free text and may hold characters with a meaning of their own in an
    // address, so each is encoded by itself and joined by a real slash.
    const HttpAnswer one = client->get("/v1/doc/books.ac2/info/" + QUrl::toPercentEncoding(section)
        + "/" + QUrl::toPercentEncoding(id));
    QCOMPARE(one.status, 200);
    QCOMPARE(QString::fromUtf8(one.body), first.value("value").toString());
    // One section alone, and the whole of it under "info".
    const QJsonArray part = docsApiArray(
        client->get("/v1/doc/books.ac2/info/" + QUrl::toPercentEncoding(section) + "?format=json")
            .body);
    // The section must be smaller than the whole list, which also requires the book to have
    // entries in more than one section. Otherwise an ignored section name would go unnoticed.
    QVERIFY(!part.isEmpty() && part.size() < infos.size());
    for (const QJsonValue& row : part)
        QCOMPARE(row.toObject().value("section").toString(), section);
    QCOMPARE(
        docsApiArray(client->get("/v1/doc/books.ac2/info?format=json").body).size(), infos.size());
    QVERIFY(!docsApiArray(client->get("/v1/doc/list.ac2/infos?format=json").body).isEmpty());
}

// The dates of this route are written without dashes, 20140101, unlike the date cells of a table,
// 2014-02-10.
void HttpDocumentsApiTest::periodOfTheBook()
{
    QJsonObject period = docsApiObject(client->get("/v1/doc/books.ac2/period?format=json").body);
    QCOMPARE(period.value("startdate").toString(), QString("20140101"));
    QCOMPARE(period.value("enddate").toString(), QString("20141231"));
    // Without "period" the codes of the period menu.
    QJsonObject q2 = docsApiFind(period.value("periods").toArray(), "period", "Q2");
    QCOMPARE(q2.value("startdate").toString(), QString("20140401"));
    QCOMPARE(q2.value("enddate").toString(), QString("20140630"));
    // Several periods can be asked for at once, separated by commas, each as a code or as two ISO
    // dates joined by a slash. They are answered in the order asked: M2 ends on 20140228, as 2014
    // is no leap year, and the range ends on 20140315.
    period = docsApiObject(
        client->get("/v1/doc/books.ac2/period?format=json&period=M2,2014-03-01/2014-03-15").body);
    const QJsonArray entries = period.value("periods").toArray();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).toObject().value("enddate").toString(), QString("20140228"));
    QCOMPARE(entries.at(1).toObject().value("enddate").toString(), QString("20140315"));
    QCOMPARE(client->get("/v1/doc/books.ac2/period/startdate").body, QByteArray("20140101"));
    QCOMPARE(client->get("/v1/doc/books.ac2/period/enddate").body, QByteArray("20141231"));
    // A period that can't be read is a bad request. It does not fall back to the whole year, and
    // it differs from an unknown value name such as period/middle, which is a 404.
    QCOMPARE(client->get("/v1/doc/books.ac2/period?period=xyz").status, 400);
}

void HttpDocumentsApiTest::listsLinkToTheirBalances()
{
    QJsonArray list = docsApiArray(client->get("/v1/doc/books.ac2/accounts?format=json").body);
    QCOMPARE(docsApiFind(list, "id", "1000").value("description").toString(), QString("Cash"));
    // The description holds markup characters and quotes on purpose: it must survive JSON
    // unchanged and be escaped in the accounts page checked below.
    QCOMPARE(docsApiFind(list, "id", "4000").value("description").toString(),
        QString("Rent <&> \"office\""));
    list = docsApiArray(client->get("/v1/doc/books.ac2/groups?format=json").body);
    QCOMPARE(
        docsApiFind(list, "id", "10").value("description").toString(), QString("Current assets"));
    list = docsApiArray(client->get("/v1/doc/books.ac2/vatcodes?format=json").body);
    QCOMPARE(docsApiFind(list, "id", "V80").value("description").toString(), QString("Sales 8%"));
    QVERIFY(docsApiArray(client->get("/v1/doc/books.ac2/segments?format=json").body).isEmpty());

    const QByteArray token = "token=" + client->token();
    // Pairs a list with the start of a link it must offer. Groups are addressed as Gr=10, and VAT
    // codes lead to vatbalance instead of balance.
    for (const auto& page : { qMakePair(QByteArray("accounts"), QString("/balance/1000?")),
             qMakePair(QByteArray("groups"), QString("/balance/Gr=10?")),
             qMakePair(QByteArray("vatcodes"), QString("/vatbalance/V80?")) }) {
        const HttpAnswer answer
            = client->get("/v1/doc/books.ac2/" + page.first + "?navigation=true&" + token, false);
        QVERIFY(xmlcheck::errors(answer.body).isEmpty());
        const QStringList links = docsApiLinks(answer.body);
        // Only the start of the link is compared, since what follows is the token and other
        // parameters. The closing question mark keeps 1000 from matching a longer account number
        // such as 10001.
        QVERIFY2(std::any_of(links.cbegin(), links.cend(),
                     [&](const QString& link) {
                         return link.startsWith("/v1/doc/books.ac2" + page.second);
                     }),
            page.first.constData());
    }
}

// Messages of all documents go into one shared manager, each tied to its document. The route has
// to pick out those of the document asked for, so the test looks for texts instead of counting
// entries.
void HttpDocumentsApiTest::messagesOfTheDocument()
{
    ToolMgr::msgMgr->Aggiungi(QStringLiteral("Check the rent"), books->document);
    ToolMgr::msgMgr->Aggiungi(QStringLiteral("Elsewhere"), other);
    const QJsonArray messages
        = docsApiArray(client->get("/v1/doc/books.ac2/messages?format=json").body);
    QVERIFY(!docsApiFind(messages, "text", "Check the rent").isEmpty());
    QVERIFY(docsApiFind(messages, "text", "Elsewhere").isEmpty());
    QVERIFY(client->get("/v1/doc/books.ac2/messages").body.contains("Check the rent"));
}

// Follows a previous year from nothing through its opening by a request to its closing together
// with the book that names it.
void HttpDocumentsApiTest::previousYearsReached()
{
    QCOMPARE(
        docsApiArray(client->get("/v1/doc/books.ac2/previousyears?format=json").body).size(), 0);
    {
        // The inner block closes this second set of books before the server is asked, so the
        // previous year exists only as a file.
        JournalBooks before;
        QVERIFY(fillHttpBooks(before.motore));
        // Called after the values are in place and before the file is written; the other tests
        // that write year files keep the same order.
        before.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(*before.cartella, books->folder.filePath("books2013.ac2")));
    }
    // A bare file name without a folder is enough: the year is found in the folder where it was
    // written above.
    books->motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("books2013.ac2");
    const QJsonArray years
        = docsApiArray(client->get("/v1/doc/books.ac2/previousyears?format=json").body);
    QCOMPARE(years.size(), 1);
    QCOMPARE(years.first().toObject().value("name").toString(), QString("books.ac2_previous"));
    QCOMPARE(years.first().toObject().value("file").toString(), QString("books2013.ac2"));
    const QStringList links = docsApiLinks(client->get("/v1/doc/books.ac2/previousyears").body);
    QVERIFY(links.contains("/v1/doc/books.ac2_previous"));
    QCOMPARE(client->get("/v1/doc/books.ac2_previous").status, 200);
    // The book keeps its previous year open once, however often it was
    // asked for, and gives it back when it closes.
    QCOMPARE(books->manager.GetKivCartellaCount(), 3);
    const QList<KivCartella*> open = books->manager.GetListaCartelle();
    const auto previous = std::find_if(open.begin(), open.end(), [](KivCartella* document) {
        return document->GetNomeFile().endsWith(QLatin1String("books2013.ac2"));
    });
    QVERIFY(previous != open.end());
    // The single reference belongs to the book. If requests kept references of their own, the year
    // would stay open after the book closes.
    QCOMPARE((*previous)->ReferenceCount(), 1);
    // Releasing the book must close its previous year too, so the count falls from 3 to 1 and only
    // list.ac2 is left.
    books->manager.RilasciaKivCartella(books->document, false);
    // The document is gone while books lives on until cleanup, so the stale pointer must not stay
    // behind.
    books->document = nullptr;
    QCOMPARE(books->manager.GetKivCartellaCount(), 1);
}

// A request from the network must never bring up a password question on the screen. The scripted
// prompt holds the right password, so a server that did ask would get in and the 403 would not
// appear.
void HttpDocumentsApiTest::previousYearWithAnotherPasswordIsRefusedUnasked()
{
    {
        JournalBooks before;
        QVERIFY(fillHttpBooks(before.motore));
        // The base data is fetched, changed and set back as a whole; the password then goes into
        // the file that is written.
        DatiBaseCartella data = before.cartella->GetDatiBase();
        data.password = QStringLiteral("pw");
        before.cartella->SetDatiBase(data, nullptr);
        before.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(*before.cartella, books->folder.filePath("books2013.ac2")));
    }
    books->motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("books2013.ac2");
    // Someone at the screen who would give the password if asked.
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    // The plain pointer is taken before the move, which empties scripted. It stays usable until
    // the guard below replaces the prompt at the end of the test.
    ScriptedUserPrompt* prompt = scripted.get();
    prompt->AggiungiPassword(QStringLiteral("pw"));
    IUserPrompt::Set(std::move(scripted));
    // Takes the scripted prompt away even if a check fails, so it can't answer questions in later
    // tests.
    const auto restore = qScopeGuard([]() { IUserPrompt::Set(nullptr); });

    // Both names mean the year directly before the book. The two routes, one for information and
    // one for balances, show that the refusal doesn't depend on what is asked.
    for (const QByteArray name : { QByteArray("books.ac2_previous"), QByteArray("books.ac2_p1") }) {
        for (const QByteArray route : { QByteArray("/info/Base/FileName"),
                 QByteArray("/balance/1000/balance") }) {
            const HttpAnswer answer = client->get("/v1/doc/" + name + route);
            QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
            QCOMPARE(answer.status, 403);
            QCOMPARE(answer.body, "403 Previous year protected by a password: '" + name + "'");
        }
    }
    // Two sides of the same fact: no question was recorded, and the one prepared answer is still
    // unused.
    QVERIFY(prompt->Domande().isEmpty());
    QCOMPARE(prompt->RisposteRimaste(), 1);
    // The list of previous years ends before it.
    QCOMPARE(
        docsApiArray(client->get("/v1/doc/books.ac2/previousyears?format=json").body).size(), 0);
    QVERIFY(prompt->Domande().isEmpty());
    // The book and the list only: the refused year is not left open.
    QCOMPARE(books->manager.GetKivCartellaCount(), 2);
}

// The column years is the number of files y1.ac2, y2.ac2 and so on, and equally the length the
// list must have. In the first row y12 names y10, so following the names blindly would go round
// y10, y11, y12 without end; the list must stop after twelve.
void HttpDocumentsApiTest::previousYearsListEachYearOnce_data()
{
    // Each file names the one before it; the last names an earlier one.
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("lastNames");
    QTest::newRow("a chain of twelve ending in a cycle of three") << 12 << "y10.ac2";
    // Here y3 names the open book itself. The book is the start of the chain and not a previous
    // year of its own, so the list has three entries and not four.
    QTest::newRow("back to the open book") << 3 << "books.ac2";
    // The shortest cycle: y2 names y2 and must be listed once.
    QTest::newRow("a file naming itself") << 2 << "y2.ac2";
    QTest::newRow("the end of the chain") << 4 << "";
}

void HttpDocumentsApiTest::previousYearsListEachYearOnce()
{
    QFETCH(int, years);
    QFETCH(QString, lastNames);
    // Writes the files in order, each naming the next: with three years y1 names y2, y2 names y3,
    // and y3 names whatever the row gives as lastNames. Each set of books is closed before the
    // next begins.
    for (int i = 1; i <= years; ++i) {
        JournalBooks year;
        year.motore->datiBaseConta.NomeFileAnnoPrecedente
            = i < years ? QStringLiteral("y%1.ac2").arg(i + 1) : lastNames;
        year.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(
            *year.cartella, books->folder.filePath(QStringLiteral("y%1.ac2").arg(i))));
    }
    books->motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("y1.ac2");
    // Every request alike, however the documents of the last one were laid out.
    for (int request = 0; request < 3; ++request) {
        const HttpAnswer answer = client->get("/v1/doc/books.ac2/previousyears?format=json");
        QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
        const QJsonArray list = docsApiArray(answer.body);
        QCOMPARE(list.size(), years);
        for (int i = 1; i <= years; ++i) {
            const QJsonObject year = list.at(i - 1).toObject();
            // The first year back is listed as books.ac2_previous; from the second on the name has
            // its distance, so y3.ac2 is books.ac2_p3.
            QCOMPARE(year.value("name").toString(),
                i == 1 ? QStringLiteral("books.ac2_previous")
                       : QStringLiteral("books.ac2_p%1").arg(i));
            QCOMPARE(year.value("file").toString(), QStringLiteral("y%1.ac2").arg(i));
        }
    }
    // The names reach as far as the list does, and no further.
    QCOMPARE(client->get("/v1/doc/books.ac2_p" + QByteArray::number(years)).status, 200);
    // With twelve years _p12 answers and _p13 does not, although y12 names a further file. Names
    // must stop where the list stops, or a cycle would give one file endless names.
    QCOMPARE(client->get("/v1/doc/books.ac2_p" + QByteArray::number(years + 1)).status, 404);
    // Each year is kept open once by the year after it.
    QCOMPARE(books->manager.GetKivCartellaCount(), 2 + years);
    for (KivCartella* document : books->manager.GetListaCartelle()) {
        // The book and the list are left out because the test set-up holds references to them; the
        // check is about the years alone.
        if (document != books->document && document != other)
            QCOMPARE(document->ReferenceCount(), 1);
    }
}

// Checks the application routes, and that the token stays out of their bodies when the request
// carried it in its header and not in its address.
void HttpDocumentsApiTest::applicationInfoAndSettingsWithoutToken()
{
    QJsonObject info = docsApiObject(client->get("/v1/app/info?format=json").body);
    QCOMPARE(info.value("httpserver").toString(), HttpServer::Version());
    QCOMPARE(info.value("documents").toString(), QString("2"));
    QVERIFY(!info.value("version").toString().isEmpty());
    QVERIFY(!info.value("name").toString().isEmpty());
    QCOMPARE(client->get("/v1/app/info/documents").body, QByteArray("2"));

    const QByteArray token = client->token();
    // An empty text counts as contained in any body, so an empty token would make the checks below
    // fail for the wrong reason.
    QVERIFY(!token.isEmpty());
    for (const QByteArray& target : { QByteArray("/v1/app/settings?format=json"),
             QByteArray("/v1/app/settings?navigation=true"), QByteArray("/v1/help"),
             QByteArray("/v1/app/info") }) {
        // Sent without the token in the address. With it there, the links of a navigation page
        // would rightly repeat it, as hostileNamesStayText expects.
        const HttpAnswer answer = client->get(target);
        QCOMPARE(answer.status, 200);
        QVERIFY2(!answer.body.contains(token), target.constData());
    }
    const QJsonObject settings = docsApiObject(client->get("/v1/app/settings?format=json").body);
    QCOMPARE(settings.value("port").toString(), QString::number(client->port()));
    QCOMPARE(settings.value("host").toString(), HttpServer::Instance()->host());
    QCOMPARE(client->get("/v1/app/settings/port").body, QByteArray::number(client->port()));

    // The help page, also at the API's root.
    for (const QByteArray& target :
        { QByteArray("/v1"), QByteArray("/v1/"), QByteArray("/v1/help") }) {
        const HttpAnswer answer = client->get(target);
        QCOMPARE(answer.status, 200);
        // The help shows its placeholders in angle brackets, so they have to be escaped to be seen
        // at all in a browser.
        QVERIFY(answer.body.contains("/v1/doc/&lt;file&gt;/tables"));
    }
    QVERIFY(!docsApiObject(client->get("/v1/help?format=json").body)
                 .value("routes")
                 .toArray()
                 .isEmpty());
}

// Compares the figures of the dashboard and the charts with the balance route, so the two ways to
// an amount can't drift apart, and pins a few known figures.
void HttpDocumentsApiTest::dashboardAndChartsAgreeWithTheBalances()
{
    // Asks for one value of one balance as plain text. The results are compared as strings, so the
    // number format has to agree as well as the amount.
    const auto balance = [&](const QByteArray& query, const QByteArray& value,
                             const QByteArray& period) {
        return QString::fromUtf8(
            client->get("/v1/doc/books.ac2/balance/" + query + "/" + value + "?period=" + period)
                .body);
    };
    QJsonObject board = docsApiObject(client->get("/v1/doc/books.ac2/dashboard?format=json").body);
    QCOMPARE(board.value("startdate").toString(), QString("20140101"));
    QCOMPARE(board.value("assets").toString(), balance("BClass=1", "amount", "ALL"));
    QCOMPARE(board.value("liabilities").toString(), balance("BClass=2", "amount", "ALL"));
    QCOMPARE(board.value("expenses").toString(), QString("12078.00"));
    QCOMPARE(board.value("revenues").toString(), balance("BClass=4", "amount", "ALL"));
    QCOMPARE(board.value("transactions").toString(), QString("6"));
    // Revenues less expenses.
    CDecimal result = CStringNumero::ConvToDecimal(board.value("revenues").toString());
    result -= CStringNumero::ConvToDecimal(board.value("expenses").toString());
    // Compared as decimals, not as text: the difference is worked out here and has no format of
    // its own to match.
    QVERIFY2(CStringNumero::ConvToDecimal(board.value("result").toString()) == result,
        qPrintable(board.value("result").toString()));
    board = docsApiObject(client->get("/v1/doc/books.ac2/dashboard?format=json&period=Q2").body);
    QCOMPARE(board.value("expenses").toString(), QString("12078.00"));
    QCOMPARE(board.value("revenues").toString(), balance("BClass=4", "amount", "Q2"));
    // The whole year and Q2 both show 12078.00 of expenses, so Q1 has none. No amount is answered
    // as an empty text with nothing in place of a figure, not as 0.00.
    QCOMPARE(client->get("/v1/doc/books.ac2/dashboard/expenses?period=Q1").body, QByteArray());
    QCOMPARE(client->get("/v1/doc/books.ac2/dashboard/nothing").status, 404);
    QCOMPARE(client->get("/v1/doc/list.ac2/dashboard").status, 404);

    const QJsonObject charts
        = docsApiObject(client->get("/v1/doc/books.ac2/charts?format=json").body);
    // One member for each month, named by period code such as M2, so the same name can be used as
    // the period of the balance asked for comparison.
    QCOMPARE(charts.size(), 12);
    for (const char* month : { "M2", "M5", "M11" })
        for (const auto& cls : QList<QPair<QByteArray, QByteArray>> {
                 { "assets", "BClass=1" }, { "revenues", "BClass=4" } })
            QCOMPARE(charts.value(month).toObject().value(QLatin1String(cls.first)).toString(),
                balance(cls.second, "amount", month));
    // The page draws one bar per class and month.
    const HttpAnswer page = client->get("/v1/doc/books.ac2/charts?navigation=true");
    QVERIFY(xmlcheck::errors(page.body).isEmpty());
    // Twelve months with four classes make 48 bars. Months without an amount count too, so a chart
    // that leaves out empty bars would fail here.
    QCOMPARE(page.body.count("<rect "), 48);
}

// The scripts are written while the server is already listening, so the list can't be one fixed at
// its start.
void HttpDocumentsApiTest::scriptsListTheAddons()
{
    const addonfiles::CleanAddonFolders clean;
    const QString apps = addonfiles::userApps();
    QVERIFY(addonfiles::writeScript(QDir(apps).filePath("books.js"), "ch.test.books",
        "Books <script>\"x\"</script>", { { "task", "app.command" }, { "doctype", "100.*" } },
        "function exec() {}\n"));
    // The type pattern begins with 400, the first number list.ac2 is built with. The script
    // therefore shows up in the general list but not among those of the book, which gets the 100
    // pattern.
    QVERIFY(addonfiles::writeScript(QDir(apps).filePath("lists.js"), "ch.test.lists", "Lists",
        { { "task", "app.command" }, { "doctype", "400.*" } }, "function exec() {}\n"));
    const QJsonArray all = docsApiArray(client->get("/v1/scripts?format=json").body);
    QCOMPARE(docsApiFind(all, "id", "ch.test.books").value("description").toString(),
        QString("Books <script>\"x\"</script>"));
    QCOMPARE(
        docsApiFind(all, "id", "ch.test.books").value("task").toString(), QString("app.command"));
    QVERIFY(!docsApiFind(all, "id", "ch.test.lists").isEmpty());
    // A document's own: those for its type.
    const QJsonArray ofBooks
        = docsApiArray(client->get("/v1/doc/books.ac2/scripts?format=json").body);
    QVERIFY(!docsApiFind(ofBooks, "id", "ch.test.books").isEmpty());
    QVERIFY(docsApiFind(ofBooks, "id", "ch.test.lists").isEmpty());
    QCOMPARE(client->get("/v1/doc/x.ac2/scripts").status, 404);

    const QByteArray token = "token=" + client->token();
    const HttpAnswer page = client->get("/v1/scripts?navigation=true&" + token, false);
    QVERIFY(xmlcheck::errors(page.body).isEmpty());
    QVERIFY(!page.body.contains("<script>"));
    const QStringList links = docsApiLinks(page.body);
    // The scripts page also leads to the scripts of each open document. The link is compared
    // whole, so the order of token and navigation in it matters.
    QVERIFY(links.contains(
        QString::fromLatin1("/v1/doc/books.ac2/scripts?" + token + "&navigation=true")));
    for (const QString& link : links)
        QVERIFY2(client->get(link.toUtf8(), false).status == 200, qPrintable(link));
}

// Walks the pages breadth first. The queue holds links still to ask and seen those already asked;
// sections collects what was reached, to prove at the end that the walk was wide enough.
void HttpDocumentsApiTest::everyLinkOfEveryPageAnswers()
{
    // From the top, the way a browser follows them: every link answers and
    // keeps the token; every page parses. Accounting pages are asked, their
    // own links are followed by the accounting tests.
    const QByteArray token = "token=" + client->token();
    QStringList queue { QStringLiteral("/v1/doc?navigation=true&") + QString::fromLatin1(token) };
    QSet<QString> seen;
    int pages = 0;
    QSet<QString> sections;
    QSet<QString> linted;
    // The limit ends the walk if pages keep producing new addresses. The check for an empty queue
    // after the loop then reports it.
    while (!queue.isEmpty() && seen.size() < 1000) {
        const QString target = queue.takeFirst();
        // A link can be queued several times before its first turn, because only seen is looked at
        // when queueing.
        if (seen.contains(target))
            continue;
        seen.insert(target);
        const HttpAnswer answer = client->get(target.toUtf8(), false);
        QVERIFY2(answer.status == 200,
            qPrintable(target + QStringLiteral(" answered ") + QString::number(answer.status)));
        QVERIFY(!answer.contentType.isEmpty());
        // The leading slash makes the first part empty: /v1/doc/books.ac2/tables splits into an
        // empty part, v1, doc, books.ac2 and tables, so part 4 is the section. Application
        // addresses are one shorter, /v1/app/info, and have it in part 3. value gives an empty
        // string for a path with fewer parts.
        const QStringList parts = target.section('?', 0, 0).split('/');
        const QString section = parts.value(4);
        sections.insert(parts.value(2) == QLatin1String("app") ? parts.value(3) : section);
        // Cells, JSON and other formats only have to answer; they hold no links to follow.
        if (!answer.contentType.startsWith("text/html"))
            continue;
        ++pages;
        // Each page parses; xmllint reads the first page of each kind.
        QDomDocument parsed;
        QString parseError;
        QVERIFY2(parsed.setContent(answer.body, &parseError),
            qPrintable(target + QStringLiteral(": ") + parseError));
        if (!linted.contains(section)) {
            linted.insert(section);
            const QString errors = xmlcheck::errors(answer.body);
            QVERIFY2(errors.isEmpty(), qPrintable(target + QStringLiteral(": ") + errors));
        }
        // Pages of these sections are requested, parsed and counted, but their links are not
        // queued. The many accounts, periods and views behind them would swell the walk.
        static const QSet<QString> accounting { "balance", "budget", "projection", "accountcard",
            "budgetcard", "projectioncard", "vatbalance", "vatbudget", "vatprojection", "vatcard",
            "interest", "budgetinterest", "accountdescription", "vatdescription", "journal",
            "vatreport", "accreport" };
        if (accounting.contains(section))
            continue;
        for (const QString& link : docsApiLinks(answer.body)) {
            // Links must be absolute within the API. The walk asks them as they are, without
            // resolving them against the page they came from.
            QVERIFY2(link.startsWith(QLatin1String("/v1/")), qPrintable(link));
            QVERIFY2(link.contains(QString::fromLatin1(token)), qPrintable(link));
            if (!seen.contains(link))
                queue << link;
        }
    }
    // Shows that the walk ended because there was nothing left, and not at the limit of 1000.
    QVERIFY(queue.isEmpty());
    // Without this a page that lost its links would only make the walk shorter, and the test would
    // still pass.
    for (const char* section : { "tables", "table", "infos", "info", "period", "accounts", "groups",
             "segments", "vatcodes", "previousyears", "messages", "info", "settings", "dashboard",
             "charts", "balance", "journal" })
        QVERIFY2(sections.contains(QLatin1String(section)), section);
    QVERIFY(pages > 30);
}

// The .moc include that follows belongs with this: the class with Q_OBJECT is defined in a source
// file, so its generated meta-object code has to be compiled in here, or the slots could not be
// found and run.
KIVARA_REGISTER_TEST(HttpDocumentsApiTest)
#include "tst_httpdocumentsapi.moc"
