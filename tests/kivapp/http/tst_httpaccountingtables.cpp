/*
 * Requests accounting tables from a book served over HTTP and compares the answers with fixed
 * figures, with other routes and with the same tables made in process. Before each test a filled
 * book is opened and a client created; the tests reach the book both through the client's requests
 * and directly through the book's engine and document. Where a test adds rows itself, it
 * recalculates the book before asking. Where it checks which tables a request changed, it first
 * clears the modified mark. The later tests follow the links of the pages and feed the book texts
 * that are awkward for XML and JSON.
 */
#include "base/document/kivcartella.h"
#include "base/http/httprequest.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/http/httprequestmapperv1.h"
#include "system/cstringconversione.h"
#include "tests/kivapp/http/httpbooks.h"
#include "tests/support/xmlcheck.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

// What a VAT report request leaves behind: the summary in the book's VAT
// report table (id 111), which marks the book changed; no other table.
bool onlyTheVatReportChanged(const KivCartella* document)
{
    // Any changed table other than 111 ends the loop with false. If no table is changed at all,
    // the document itself must be unmarked too, so a book marked changed without a changed table
    // also fails.
    bool report = false;
    for (int i = 0; i < document->GetKivDataUnitCount(); ++i) {
        const KivDataUnit* unit = document->GetKivDataUnitAt(i);
        if (unit->IsModified() && unit->GetId() != 111)
            return false;
        report = report || (unit->IsModified() && unit->GetId() == 111);
    }
    return report || !document->IsModified();
}

// Text that does not parse, or that holds an object, gives an empty array here, just as "[]" does.
// A test that expects an empty answer therefore learns more from the status, the content type or
// the raw body as well.
QJsonArray jsonArray(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).array();
}

// A missing key, a row that is no object and a value that is no string all read as an empty
// string. Amounts are compared as the text the answer carries, so "12078.00" and "12078" differ.
QString member(const QJsonValue& row, const char* name)
{
    return row.toObject().value(QLatin1String(name)).toString();
}

// The links of a page, as its anchors give them; empty with an error when
// the page is no well-formed XHTML.
QStringList linksOf(const QByteArray& page, QString* error)
{
    // The error text is written only when parsing fails, so the caller passes an empty string and
    // takes one that is still empty as success. An anchor without href adds an empty string to the
    // list, which the caller's prefix check then rejects.
    QDomDocument document;
    QStringList links;
    if (!document.setContent(page, error))
        return links;
    const QDomNodeList anchors = document.elementsByTagName(QStringLiteral("a"));
    for (int i = 0; i < anchors.size(); ++i)
        links << anchors.at(i).toElement().attribute(QStringLiteral("href"));
    return links;
}

} // namespace

// The table answers of the document API: cards, the journal, the VAT report
// and the accounting report, and the agreement of every route with the
// journal queries on a generated book.
class HttpAccountingTablesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name and runs init and cleanup around each test function, and
    // around each row of a data-driven one. Every test thus starts from a freshly filled book,
    // whatever the one before it added.
    void init();
    void cleanup();

    void accountCard();
    void budgetAndProjectionCards();
    void vatCard();
    // The "_data" suffix ties this slot to the test of the same name: it fills the table of rows,
    // and the test then runs once for each row.
    void cardReadsItsPeriodOnlyWhenItIsMade_data();
    void cardReadsItsPeriodOnlyWhenItIsMade();
    void journalColumns();
    void journalIsSentWhileItIsMade();
    void journalReadsNoPeriodOrFilter_data();
    void journalReadsNoPeriodOrFilter();
    void vatReportIsMadeIntoTheBooksTable();
    void accountingReport();
    void routesAgreeWithTheJournalQueries();
    void pagesAreWellFormedAndTheirLinksAnswer();
    void pagesParseWhateverTheTextsHold();
    void titleKeepsThePercentSignsOfTheFileName();

private:
    // Declared before the client, so that the client is destroyed first, the same order that
    // cleanup follows.
    std::unique_ptr<HttpBooks> books;
    std::unique_ptr<HttpApiClient> client;
};

// A failed check here makes Qt Test skip the test function, so the tests use both pointers without
// checking them.
void HttpAccountingTablesTest::init()
{
    books = std::make_unique<HttpBooks>();
    QVERIFY(books->valido());
    QVERIFY(books->fill());
    QVERIFY(books->open());
    client = std::make_unique<HttpApiClient>();
    QVERIFY(client->listening());
}

void HttpAccountingTablesTest::cleanup()
{
    // The client goes before the book whose answers it asks for.
    client.reset();
    books.reset();
}

void HttpAccountingTablesTest::accountCard()
{
    HttpAnswer answer = client->get("/v1/doc/books.ac2/accountcard/1000?period=Q2&format=json");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    QJsonArray card = jsonArray(answer.body);
    // One transaction lies in the quarter: the card is the row brought forward, that transaction
    // and the totals.
    QCOMPARE(card.size(), 3);
    // Brought forward: the opening and the first quarter.
    QCOMPARE(member(card.first(), "SysCod"), QString("CarryForward"));
    QCOMPARE(member(card.first(), "JDate"), QString("2014-04-01"));
    // The running balance starts from the amount brought forward; the single credit of 12078.00
    // takes it from 1389243.25 to 1377165.25 in the next row.
    QCOMPARE(member(card.first(), "JBalance"), QString("1389243.25"));
    QCOMPARE(member(card.at(1), "JBalance"), QString("1377165.25"));
    QCOMPARE(member(card.last(), "SysCod"), QString("Totals"));
    // The totals row is dated with the last day of the period, as the row brought forward is dated
    // with its first.
    QCOMPARE(member(card.last(), "JDate"), QString("2014-06-30"));
    QCOMPARE(member(card.last(), "JCreditAmount"), QString("12078.00"));
    // With no debit in the period the total is left empty, not written as zero.
    QVERIFY(member(card.last(), "JDebitAmount").isEmpty());
    // The opening bracket introduces the period asked for; the same row without a period, below,
    // ends before it.
    QVERIFY(member(card.last(), "JDescription").startsWith("Total transactions ["));

    // Without a period: the opening row, and no bracketed period.
    card = jsonArray(client->get("/v1/doc/books.ac2/accountcard/1000?format=json").body);
    QCOMPARE(member(card.first(), "SysCod"), QString("Opening"));
    QCOMPARE(member(card.last(), "JDescription"), QString("Total transactions"));
    // Chosen columns, in key order; unknown ones skipped.
    card = jsonArray(client
                         ->get("/v1/doc/books.ac2/accountcard/"
                               "1000?format=json&columns=JDate,JBalance,Nothing")
                         .body);
    // Keys are checked on every row, the opening and the totals included, since these are made
    // differently from the transaction rows.
    for (const QJsonValue& row : card)
        for (const QString& key : row.toObject().keys())
            QVERIFY2(key == "JDate" || key == "JBalance", qPrintable(key));
    // An item that selects nothing: the totals row alone.
    card = jsonArray(client->get("/v1/doc/books.ac2/accountcard/9999?format=json").body);
    QCOMPARE(card.size(), 1);
    // No item: an empty array.
    QCOMPARE(jsonArray(client->get("/v1/doc/books.ac2/accountcard?format=json").body).size(), 0);
    // A filter that throws: the error alone.
    answer = client->get("/v1/doc/books.ac2/accountcard/1000?format=json&filter=nothing.here");
    QCOMPARE(answer.status, 400);
    // The page holds the card as a page of its own, titled with the card's
    // name; with navigation the menus too.
    answer = client->get("/v1/doc/books.ac2/accountcard/1000?period=Q2");
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
    QVERIFY2(answer.body.contains("<body><html>\n<head>\n<title>AccountCard</title>\n<style>\n"
                                  "td {padding-right:5px;}\n</style>\n</head>\n<body>\n<table>"),
        answer.body.left(1200).constData());
    // The two closing pairs belong to the card's own page and to the page around it.
    QVERIFY(answer.body.endsWith("</tbody></table>\n</body>\n</html>\n</body></html>\n"));
    QVERIFY(!answer.body.contains("<strong>Accounts: </strong>"));
    // The item may also name a group, as "Gr=10". In the menu the current group stands as bare
    // text between separators; the check below accepts it further along the list or directly after
    // the heading.
    answer = client->get("/v1/doc/books.ac2/accountcard/Gr=10?navigation=true");
    QVERIFY(answer.body.contains("<strong>Accounts: </strong>"));
    // The groups menu marks the group of the item as current.
    QVERIFY(answer.body.contains(" | 10 | ") || answer.body.contains("</strong>10 | "));
}

void HttpAccountingTablesTest::budgetAndProjectionCards()
{
    QJsonArray card = jsonArray(client->get("/v1/doc/books.ac2/budgetcard/1000?format=json").body);
    QVERIFY(!card.isEmpty());
    // The last row shows which kind of card was made in two ways, by its JOriginType and by the
    // prefix of its description. The projection card below is told apart in the same way.
    QCOMPARE(member(card.last(), "JOriginType"), QString("2"));
    QVERIFY(member(card.last(), "JDescription").startsWith("[Budget] "));
    card = jsonArray(client
                         ->get("/v1/doc/books.ac2/projectioncard/"
                               "1000?format=json&projectionstart=2014-07-01")
                         .body);
    QVERIFY(!card.isEmpty());
    QCOMPARE(member(card.last(), "JOriginType"), QString("3"));
    QVERIFY(member(card.last(), "JDescription").startsWith("[Projection] "));
    // Without a projection start: nothing.
    const HttpAnswer answer = client->get("/v1/doc/books.ac2/projectioncard/1000?format=json");
    QCOMPARE(jsonArray(answer.body).size(), 0);
    // The raw text is checked too, because the array helper gives an empty array for text that is
    // no JSON at all. Simplifying turns a line break between the brackets into one space, hence
    // the second form.
    QVERIFY(answer.body.trimmed() == "[]" || answer.body.simplified() == "[ ]");
}

void HttpAccountingTablesTest::vatCard()
{
    // The code is asked for in lower case here and in upper case below: the route must find the
    // VAT code either way.
    const QJsonArray card
        = jsonArray(client->get("/v1/doc/books.ac2/vatcard/v80?format=json").body);
    // Three transactions and the totals row; the first quarter below holds one of them, which
    // gives two rows.
    QCOMPARE(card.size(), 4);
    const QJsonValue totals = card.last();
    QCOMPARE(member(totals, "JDescription"), QString("Total transactions"));
    // The totals are compared with the answers of the balance route, not with fixed amounts, so
    // the two ways of adding up must agree to the last digit of the text.
    QCOMPARE(member(totals, "JVatTaxable"),
        QString::fromUtf8(client->get("/v1/doc/books.ac2/vatbalance/V80/taxable").body));
    QCOMPARE(member(totals, "VatAmount"),
        QString::fromUtf8(client->get("/v1/doc/books.ac2/vatbalance/V80/amount").body));
    // One quarter; no item: no table.
    QCOMPARE(
        jsonArray(client->get("/v1/doc/books.ac2/vatcard/V80?format=json&period=Q1").body).size(),
        2);
    QVERIFY(!client->get("/v1/doc/books.ac2/vatcard").body.contains("<table"));
    QVERIFY(client->get("/v1/doc/books.ac2/vatcard/V80").body.contains("<title>VatCard</title>"));
}

void HttpAccountingTablesTest::cardReadsItsPeriodOnlyWhenItIsMade_data()
{
    // Each target already holds a "?" and a period that cannot be read; the status tells whether
    // the route got as far as reading it.
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    // No card to make: the period is not read, the card is empty.
    QTest::newRow("vat card, no item") << QByteArray("vatcard?period=xyz") << 200;
    QTest::newRow("account card, no item") << QByteArray("accountcard?period=xyz") << 200;
    // An item is given, but without a projection start there is still no card to make, so the bad
    // period goes unnoticed. The last row adds the start and is refused.
    QTest::newRow("projection card, no start")
        << QByteArray("projectioncard/1000?period=xyz") << 200;
    // A card made over a period the accounting would misread: refused.
    QTest::newRow("vat card") << QByteArray("vatcard/V80?period=xyz") << 400;
    QTest::newRow("account card") << QByteArray("accountcard/1000?period=xyz") << 400;
    QTest::newRow("projection card")
        << QByteArray("projectioncard/1000?projectionstart=M7&period=xyz") << 400;
}

void HttpAccountingTablesTest::cardReadsItsPeriodOnlyWhenItIsMade()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    // Since the target brings its own query, what the test adds below begins with "&".
    const QByteArray path = "/v1/doc/books.ac2/" + target;
    HttpAnswer answer = client->get(path + "&format=json");
    QCOMPARE(answer.status, status);
    if (status != 200) {
        // The refusal is this short text even though JSON was asked for, and it quotes the period
        // as it was sent.
        QCOMPARE(answer.body, QByteArray("400 Bad period: 'xyz'"));
        return;
    }
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    // An empty array alone could also come from an error text, which is why the status and the
    // content type are checked first.
    QVERIFY(jsonArray(answer.body).isEmpty());
    // As a page, the empty card keeps its menus, so the user can still choose an item, but it has
    // no table.
    answer = client->get(path + "&navigation=true");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
    QVERIFY(answer.body.contains("<strong>Content: </strong>"));
    QVERIFY(!answer.body.contains("<table"));
}

void HttpAccountingTablesTest::journalColumns()
{
    // The empty name between the two commas must be skipped like an unknown column, without an
    // error and without an empty key.
    HttpAnswer answer
        = client->get("/v1/doc/books.ac2/journal?format=json&columns=Date,,JDebitAmount");
    QCOMPARE(answer.status, 200);
    const QJsonArray rows = jsonArray(answer.body);
    QVERIFY(rows.size() >= 12);
    // The keys of all rows are gathered before comparing, so a column counts even if only some
    // rows carry it, while one stray key in any row makes the sets differ.
    QSet<QString> keys;
    for (const QJsonValue& row : rows)
        for (const QString& key : row.toObject().keys())
            keys.insert(key);
    QCOMPARE(keys, (QSet<QString> { "Date", "JDebitAmount" }));
    // JDebit is no journal column.
    answer = client->get("/v1/doc/books.ac2/journal?format=json&columns=Date,JDebit");
    keys.clear();
    for (const QJsonValue& row : jsonArray(answer.body))
        for (const QString& key : row.toObject().keys())
            keys.insert(key);
    QCOMPARE(keys, QSet<QString> { "Date" });
    // The format name is matched by case: "JSON" is not "json", and the answer falls back to the
    // page.
    answer = client->get("/v1/doc/books.ac2/journal?format=JSON");
    QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
    answer = client->get("/v1/doc/books.ac2/journal?navigation=true");
    QVERIFY(answer.body.contains("JVatCodeWithoutSign"));
}

void HttpAccountingTablesTest::journalIsSentWhileItIsMade()
{
    // A longer journal than a part of the answer holds.
    KDTabDati* mov = books->motore->tabMov;
    // Each description holds quotes, a backslash and a control character. JSON must escape them,
    // and XML does not allow the control character at all, so every row tests the writers as well
    // as the length.
    for (int i = 0; i < 1500; ++i)
        books->mov({ { HttpBooks::ncd(mov, "Date"), QStringLiteral("20140301") },
            { HttpBooks::ncd(mov, "Description"), QStringLiteral("Line %1 \"q\" \\ \x01").arg(i) },
            { HttpBooks::ncd(mov, "AccountDebit"), QStringLiteral("1000") },
            { HttpBooks::ncd(mov, "AccountCredit"), QStringLiteral("3000") },
            { HttpBooks::ncd(mov, "Amount"), QStringLiteral("1.00") } });
    // The rows were added straight to the table, so the book is recalculated before it is read.
    // Clearing the modified mark afterwards lets the last check of this test speak for the
    // requests alone.
    books->motore->RicalcolaTutto();
    books->document->SetModified(false);

    // On the wire: chunks, no length; the text is the one the whole-table
    // writer gives.
    const QByteArray raw = client->raw("/v1/doc/books.ac2/journal?format=json");
    // The head is kept with its closing blank line, so a field can be looked for with a line break
    // on both sides. Without a blank line in the answer, indexOf gives -1, the head is cut to 3
    // bytes and the next check fails.
    const int bodyStart = raw.indexOf("\r\n\r\n") + 4;
    const QByteArray head = raw.left(bodyStart);
    QVERIFY2(head.startsWith("HTTP/1.1 200 OK\r\n"), head.constData());
    QVERIFY(head.contains("\r\nTransfer-Encoding: chunked\r\n"));
    QVERIFY(head.contains("\r\nContent-Type: application/json; charset=utf-8\r\n"));
    QVERIFY(!head.contains("Content-Length"));
    // The end of the last chunk's data, a chunk of size zero and an empty line: without these the
    // client could not tell a finished answer from a broken connection.
    QVERIFY(raw.endsWith("\r\n0\r\n\r\n"));
    const HttpAnswer answer = client->get("/v1/doc/books.ac2/journal?format=json");
    QCOMPARE(answer.status, 200);
    // Guards the test itself: a journal that shrank to a small answer would no longer exercise
    // sending it in parts.
    QVERIFY(answer.body.size() > 1024 * 1024);

    HttpRequestMapperV1 mapper;
    // The same journal is made in process from the same engine, so the expected text follows the
    // book and needs no fixed copy.
    const QSharedPointer<JournalTransactions> journal
        = mapper.getJournalTransactions(books->motore);
    QVERIFY(journal);
    const QString whole = mapper.tableToJSON(books->document, QStringLiteral("Journal"),
        journal->columns, &journal->lines, QStringList(), false);
    // Sizes are compared first, so a mismatch reports two numbers; the texts themselves are
    // compared with QVERIFY, which does not print them.
    QCOMPARE(answer.body.size(), whole.toUtf8().size());
    QVERIFY(answer.body == whole.toUtf8());
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(answer.body, &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // Parsing and counting the rows catches what the comparison of texts cannot, a fault that both
    // ways of writing share.
    QCOMPARE(rows.size(), journal->lines.count());
    // The page alike: the one the whole-table writer gives, well-formed.
    const HttpAnswer page = client->get("/v1/doc/books.ac2/journal");
    QCOMPARE(page.status, 200);
    QCOMPARE(page.contentType, QByteArray("text/html; charset=utf-8"));
    // The filter for XML characters is applied to the finished page, title and template included,
    // and must leave the same bytes as the answer that was sent in parts.
    const QString wholePage = CStringConversione::XMLCharsOnly(
        mapper.htmlTemplatePage(QStringLiteral("Document: books.ac2 - Journal"),
            mapper.tableToHtml(books->document, QStringLiteral("Journal"), journal->columns,
                &journal->lines, QStringList()),
            false));
    QCOMPARE(page.body.size(), wholePage.toUtf8().size());
    QVERIFY(page.body == wholePage.toUtf8());
    QCOMPARE(xmlcheck::streamReaderErrors(page.body), QString());
    // Chosen columns, and none of them known: the empty table of the writer.
    QVERIFY(client->get("/v1/doc/books.ac2/journal?columns=JDate").body.contains("<th>JDate</th>"));
    QVERIFY(page.body.contains("<title>Journal</title>"));
    QVERIFY(client->get("/v1/doc/books.ac2/journal?columns=Nothing")
                .body.contains("<title>Journal</title>\n<style>\ntd {padding-right:5px;}\n"
                               "</style>\n</head>\n<body>\n<table></table>\n</body>\n</html>"));
    // HEAD: the head alone.
    const HttpAnswer head2 = client->get("/v1/doc/books.ac2/journal?format=json", true, "HEAD");
    QCOMPARE(head2.status, 200);
    QVERIFY(head2.body.isEmpty());
    // Unlike the VAT report, the journal is made without writing to any table of the book, even
    // after all these requests.
    QVERIFY(!books->document->IsModified());
}

void HttpAccountingTablesTest::journalReadsNoPeriodOrFilter_data()
{
    QTest::addColumn<QByteArray>("query");
    // The rows mix values that would narrow a card with values that a card refuses. An account
    // card answers 400 to an undefined name in its filter; the journal must not even look at it.
    QTest::newRow("second quarter") << QByteArray("period=Q2");
    QTest::newRow("dates") << QByteArray("period=2014-08-01/2014-12-31");
    QTest::newRow("filter") << QByteArray("filter=row.value('Description')==='Marzo'");
    QTest::newRow("both") << QByteArray("period=Q1&filter=row.value('Description')==='Marzo'");
    QTest::newRow("unreadable period") << QByteArray("period=nonsense");
    QTest::newRow("undefined name") << QByteArray("filter=nosuchname");
    QTest::newRow("syntax") << QByteArray("filter=(");
}

void HttpAccountingTablesTest::journalReadsNoPeriodOrFilter()
{
    // The journal always answers every one of its rows.
    QFETCH(QByteArray, query);
    const HttpAnswer whole = client->get("/v1/doc/books.ac2/journal?format=json");
    const QJsonArray all = jsonArray(whole.body);
    // Comparing two empty answers would prove nothing, so the unfiltered journal must hold some
    // rows first.
    QVERIFY(all.size() > 5);
    // "=" and "&" stay as they are because they part the query's items; quotes, brackets and
    // slashes are encoded. So "period=2014-08-01/2014-12-31" is sent with "%2F" between the dates.
    const QByteArray asked = QUrl::toPercentEncoding(query, "=&");
    const HttpAnswer answer = client->get("/v1/doc/books.ac2/journal?format=json&" + asked);
    QCOMPARE(answer.status, 200);
    // Whole bodies are compared, so a changed order or a changed amount shows as well as a missing
    // row.
    QCOMPARE(answer.body, whole.body);
    const HttpAnswer page = client->get("/v1/doc/books.ac2/journal?" + asked);
    QCOMPARE(page.status, 200);
    QCOMPARE(page.body, client->get("/v1/doc/books.ac2/journal").body);
}

void HttpAccountingTablesTest::vatReportIsMadeIntoTheBooksTable()
{
    KDTabDati* report = books->motore->tabRiassuntoIva;
    QVERIFY(report);
    HttpRequestMapperV1 mapper;
    // What the summary of each period holds, totals only.
    QMap<QByteArray, QJsonArray> expected;
    // The expected rows are read from the table right after each direct run, since the next run
    // overwrites them.
    for (const QByteArray period : { "Q1", "all" }) {
        RiassuntoIva_Parametri parameters;
        parameters.includiMov = false;
        parameters.periodo.SetPeriodo(QStringLiteral("20140101"),
            period == "Q1" ? QStringLiteral("20140331") : QStringLiteral("20141231"));
        QVERIFY(books->motore->FaiRiassuntoIva(parameters));
        expected[period] = jsonArray(mapper.tableToJSON(report, QStringList(), false).toUtf8());
        QVERIFY(!expected[period].isEmpty());
    }
    // If both periods gave the same rows, the requests below could not show which period they had
    // used.
    QVERIFY(expected["Q1"] != expected["all"]);
    // The user's VAT report: the whole year with its transactions.
    RiassuntoIva_Parametri users;
    // Leaves the table with contents unlike either expected summary, so a request that made
    // nothing would be noticed.
    QVERIFY(books->motore->FaiRiassuntoIva(users));
    // Taken after the direct runs, so that only what the requests add to the undo history would
    // count.
    const int undoBefore = books->document->GetStoriaUndo().GetUndoCount();
    books->document->SetModified(false);

    // Each request makes its summary into the book's own table, which keeps
    // the last one made.
    for (const QByteArray period : { "Q1", "all", "Q1" }) {
        const HttpAnswer answer
            = client->get("/v1/doc/books.ac2/vatreport?format=json&period=" + period);
        QCOMPARE(answer.status, 200);
        QCOMPARE(jsonArray(answer.body), expected[period]);
        // No transaction rows: totals only.
        for (const QJsonValue& row : jsonArray(answer.body))
            QVERIFY(member(row, "Date").isEmpty());
        // The pointer is compared too: the request must fill the table that exists, not put
        // another in its place, since other code may hold the old pointer as this test does.
        QCOMPARE(books->motore->tabRiassuntoIva, report);
        QCOMPARE(jsonArray(mapper.tableToJSON(report, QStringList(), false).toUtf8()),
            expected[period]);
    }
    QCOMPARE(books->document->GetStoriaUndo().GetUndoCount(), undoBefore);
    // Making the summary counts as a change to the book, although the undo history did not grow;
    // the check after it makes sure that no other table is marked.
    QVERIFY(report->IsModified());
    QVERIFY(books->document->IsModified());
    QVERIFY(onlyTheVatReportChanged(books->document));
    // The page always has its title; views come with navigation.
    const HttpAnswer page = client->get("/v1/doc/books.ac2/vatreport?navigation=true");
    QVERIFY(page.body.contains("<strong>Views: </strong>"));
}

void HttpAccountingTablesTest::accountingReport()
{
    const QJsonArray quarters
        = jsonArray(client
                        ->get("/v1/doc/books.ac2/"
                              "accreport?subdivision=Q&period=all&format=json")
                        .body);
    QVERIFY(!quarters.isEmpty());
    // The letter of the subdivision is read without regard to case, unlike the name of the format.
    const QByteArray lower = client
                                 ->get("/v1/doc/books.ac2/"
                                       "accreport?subdivision=q&period=all&format=json")
                                 .body;
    QCOMPARE(jsonArray(lower), quarters);
    const QJsonArray single
        = jsonArray(client->get("/v1/doc/books.ac2/accreport?format=json").body);
    QVERIFY(!single.isEmpty());
    // Dividing by quarters adds columns, not only rows, so the first row of the divided report
    // must have more keys than that of the plain one.
    QVERIFY(quarters.first().toObject().keys().size() > single.first().toObject().keys().size());
    const HttpAnswer page = client->get("/v1/doc/books.ac2/accreport?navigation=true");
    QVERIFY(page.body.contains("<strong>Subdivision: </strong>"));
    QVERIFY(!client->get("/v1/doc/books.ac2/accreport")
                 .body.contains("<strong>Subdivision: </strong>"));
}

void HttpAccountingTablesTest::routesAgreeWithTheJournalQueries()
{
    // A generated book: forty transactions over the accounts, some with VAT.
    QRandomGenerator rng(7);
    const QStringList accounts { "1000", "1020", "2000", "2200", "3000", "4000" };
    KDTabDati* movimenti = books->motore->tabMov;
    const int date = HttpBooks::ncd(movimenti, "Date"),
              debit = HttpBooks::ncd(movimenti, "AccountDebit"),
              credit = HttpBooks::ncd(movimenti, "AccountCredit"),
              amount = HttpBooks::ncd(movimenti, "Amount"),
              vat = HttpBooks::ncd(movimenti, "VatCode");
    for (int i = 0; i < 40; ++i) {
        // Months run from 1 to 12 and days from 1 to 28, each padded to two digits, so every date
        // exists, February included. A draw of 2 and 8 gives "20140309".
        const QString day = QStringLiteral("2014%1%2")
                                .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
        // Debit and credit are drawn independently, so a transaction may have the same account on
        // both sides, a case the routes must agree on too. The cents are padded: 37 and 5 give
        // "37.05". Every fifth transaction carries the VAT code, eight in all.
        books->mov({ { date, day }, { debit, accounts.at(rng.bounded(accounts.size())) },
            { credit, accounts.at(rng.bounded(accounts.size())) },
            { amount,
                QStringLiteral("%1.%2")
                    .arg(rng.bounded(5000))
                    .arg(rng.bounded(100), 2, 10, QLatin1Char('0')) },
            { vat, i % 5 == 0 ? QStringLiteral("V80") : QString() } });
    }
    books->motore->RicalcolaTutto();
    HttpRequestMapperV1 mapper;
    const QSharedPointer<JournalTransactions> journal
        = mapper.getJournalTransactions(books->motore);
    QVERIFY(journal);
    // One object answers all the queries below; it reads the journal made after the recalculation,
    // so it has to be created after the rows are in.
    const JournalCompute compute(journal);
    for (const QString& account : accounts) {
        for (const QByteArray& period :
            { QByteArray(), QByteArray("Q2"), QByteArray("2014-03-10/2014-09-20") }) {
            const QString where = account + QLatin1Char(' ') + QString::fromLatin1(period);
            // Only the query part matters here: the mapper's own reading of the period gives the
            // dates, so the direct query and the route work with the same start and end.
            HttpRequest request;
            request.target = "/v1/x?period=" + period;
            const HttpPeriodEntry entry = mapper.getReqPeriodDates(request, books->motore);
            Param_JournalCompute_Balance query;
            query.query = account;
            query.SetDate(books->motore, entry.start, entry.end);
            query.bClass = 0;
            QList<int> rows;
            // The filter fills the list of rows that the balance is then computed from, so the
            // dates must already be set in the query and the two calls must keep this order.
            compute.FilterAccountTransactions(query, rows);
            const ContCampo expected = compute.Get_AccountBalance(query, rows);
            const QJsonObject balance
                = QJsonDocument::fromJson(client
                                              ->get("/v1/doc/books.ac2/balance/" + account.toUtf8()
                                                  + "?format=json&period=" + period)
                                              .body)
                      .object();
            // Pairs each field number of the computed balance with the key that the route gives it
            // in JSON. A field added to the answer is not checked until it is added here.
            const struct
            {
                int field;
                const char* name;
            } fields[] = { { 1, "opening" }, { 2, "debit" }, { 3, "credit" }, { 4, "balance" },
                { 5, "total" }, { 6, "openingcurrency" }, { 7, "debitcurrency" },
                { 8, "creditcurrency" }, { 9, "balancecurrency" }, { 10, "totalcurrency" },
                { 11, "bclass" }, { 12, "amount" }, { 13, "amountcurrency" }, { 14, "rowcount" } };
            for (const auto& f : fields) {
                QString value;
                expected.CampoDatiGet(f.field, value);
                // A key that is missing reads as an empty string, so the route may leave out a
                // field whose computed value is empty, but not one that has a value.
                QVERIFY2(balance.value(QLatin1String(f.name)).toString() == value,
                    qPrintable(where + QLatin1Char(' ') + QLatin1String(f.name)));
            }
            const QJsonArray card
                = jsonArray(client
                                ->get("/v1/doc/books.ac2/accountcard/" + account.toUtf8()
                                    + "?format=json&period=" + period)
                                .body);
            QVERIFY2(!card.isEmpty(), qPrintable(where));
            // The card ends at the same balance: its totals row and the balance route must agree
            // for each account and period.
            QCOMPARE(member(card.last(), "JBalance"), balance.value("balance").toString());
        }
    }
    // The same agreement for VAT, over the whole book, one quarter and one half-year.
    for (const QByteArray& period : { QByteArray(), QByteArray("Q2"), QByteArray("S2") }) {
        const QJsonObject totals = QJsonDocument::fromJson(
            client->get("/v1/doc/books.ac2/vatbalance/V80?format=json&period=" + period).body)
                                       .object();
        const QJsonArray card = jsonArray(
            client->get("/v1/doc/books.ac2/vatcard/V80?format=json&period=" + period).body);
        QVERIFY(!card.isEmpty());
        QCOMPARE(member(card.last(), "JVatTaxable"), totals.value("taxable").toString());
        QCOMPARE(member(card.last(), "VatAmount"), totals.value("amount").toString());
        QCOMPARE(member(card.last(), "VatPosted"), totals.value("posted").toString());
        // The totals row is not a transaction, so one is taken off the size of the card. The
        // balance leaves the count empty when there is nothing to count, which stands for 0 here.
        QCOMPARE(QString::number(card.size() - 1),
            totals.value("rowcount").toString().isEmpty() ? QString("0")
                                                          : totals.value("rowcount").toString());
    }
}

void HttpAccountingTablesTest::pagesAreWellFormedAndTheirLinksAnswer()
{
    // The token as a query item, so that the links carry it and a browser
    // can follow them without the authorisation field.
    const QByteArray token = "token=" + client->token();
    // Addresses still to be asked for, first in, first out, so the starting pages are answered
    // before the links found on them.
    QStringList queue;
    for (const char* page : { "balance/1000", "budget/1000", "projection/1000?projectionstart=M10",
             "accountcard/1000", "budgetcard/1000", "projectioncard/1000?projectionstart=M7",
             "vatbalance/V80", "vatbudget/V80", "vatprojection/V80?projectionstart=M2",
             "vatcard/V80", "interest/1000", "budgetinterest/1000", "accountdescription",
             "vatdescription", "journal", "vatreport", "accreport" }) {
        QString target = QStringLiteral("/v1/doc/books.ac2/") + QLatin1String(page);
        // A page that already has a query is continued with "&", one without begins its query with
        // "?". "balance/1000" becomes "balance/1000?navigation=true&" and the token, while
        // "projection/1000?projectionstart=M10" goes on with "&navigation=true&".
        target += (target.contains('?') ? QLatin1Char('&') : QLatin1Char('?'))
            + QStringLiteral("navigation=true&") + QString::fromLatin1(token);
        queue << target;
    }
    QSet<QString> seen;
    int pages = 0;
    // The limit on different addresses ends the walk even if the menus keep leading to new
    // combinations; what is still queued then is not asked for.
    while (!queue.isEmpty() && seen.size() < 400) {
        const QString target = queue.takeFirst();
        // A link found on several pages can be queued more than once before it is first visited,
        // so it is checked again when taken out.
        if (seen.contains(target))
            continue;
        seen.insert(target);
        // The false leaves out the authorisation field, so the token in the address alone has to
        // let the request in, as it does for a browser that follows a link.
        const HttpAnswer answer = client->get(target.toUtf8(), false);
        QVERIFY2(answer.status == 200,
            qPrintable(target + QStringLiteral(" answered ") + QString::number(answer.status)));
        // A link may lead to an answer that is not a page; that one need only succeed, as it has
        // no anchors to follow.
        if (!answer.contentType.startsWith("text/html"))
            continue;
        ++pages;
        QString error;
        const QStringList links = linksOf(answer.body, &error);
        QVERIFY2(error.isEmpty(), qPrintable(target + QStringLiteral(": ") + error));
        for (const QString& link : links) {
            // Links start at the root of the server, so they work from a page at any depth. An
            // anchor without href is caught here as well, since it reads as an empty string.
            QVERIFY2(link.startsWith(QLatin1String("/v1/")), qPrintable(link));
            // A link that lost the token would fail only when followed, and perhaps beyond the
            // limit; checking it here names the link at once.
            QVERIFY2(link.contains(QString::fromLatin1(token)), qPrintable(link));
            if (!seen.contains(link))
                queue << link;
        }
    }
    // There are seventeen starting pages; a walk that found fewer pages than that did not get
    // through them.
    QVERIFY(pages >= 17);
}

// The odd text is written in pieces because a hexadecimal escape takes every hex digit after it:
// "\x01B" would be one character, not a control character and a B.
void HttpAccountingTablesTest::pagesParseWhateverTheTextsHold()
{
    // Controls that XML forbids, markup, an astral character and a lone
    // surrogate, in an account, a VAT code and a transaction.
    const QString odd = QStringLiteral("A\x01"
                                       "B\x0B"
                                       "<b>&amp;</b> \"q\" ")
        + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xD800) + QStringLiteral("\x1F end");
    const int account = HttpBooks::ncd(books->motore->tabConti, "Account");
    const int description = HttpBooks::ncd(books->motore->tabConti, "Description");
    // The new account and the new VAT code share the odd description, and the transaction below
    // uses both, so the text reaches the account pages, the VAT pages and the journal.
    books->conto({ { account, QStringLiteral("5000") }, { description, odd } });
    KDTabDati* iva = books->motore->tabIvaCod;
    LibroContabile::aggiungi(iva,
        { { HttpBooks::ncd(iva, "VatCode"), QStringLiteral("V9") },
            { HttpBooks::ncd(iva, "Description"), odd },
            { HttpBooks::ncd(iva, "VatRate"), QStringLiteral("9") },
            { HttpBooks::ncd(iva, "VatAccount"), QStringLiteral("2200") } });
    KDTabDati* mov = books->motore->tabMov;
    books->mov({ { HttpBooks::ncd(mov, "Date"), QStringLiteral("20140701") },
        { HttpBooks::ncd(mov, "Description"), odd },
        { HttpBooks::ncd(mov, "AccountDebit"), QStringLiteral("5000") },
        { HttpBooks::ncd(mov, "AccountCredit"), QStringLiteral("1000") },
        { HttpBooks::ncd(mov, "Amount"), QStringLiteral("10.00") },
        { HttpBooks::ncd(mov, "VatCode"), QStringLiteral("V9") } });
    // The rows went straight into the tables and marked the book changed. After the recalculation
    // the mark is cleared, or the last check of this test would see the test's own changes.
    books->motore->RicalcolaTutto();
    books->document->SetModified(false);

    int pages = 0;
    for (const char* page : { "balance/5000", "budget/5000", "projection/5000", "accountcard/5000",
             "budgetcard/5000", "projectioncard/5000", "vatbalance/V9", "vatbudget/V9",
             "vatprojection/V9", "vatcard/V9", "interest/5000", "budgetinterest/5000",
             "accountdescription", "accountdescription/5000", "vatdescription", "vatdescription/V9",
             "journal", "vatreport", "accreport" }) {
        // None of these targets has a query of its own, so the "?" can be added without looking.
        // The projections are asked for without a start and must still answer with status 200.
        const QByteArray target = "/v1/doc/books.ac2/" + QByteArray(page) + "?navigation=true";
        const HttpAnswer answer = client->get(target);
        QVERIFY2(answer.status == 200, target.constData());
        if (!answer.contentType.startsWith("text/html"))
            continue;
        ++pages;
        const QString errors = xmlcheck::errors(answer.body);
        QVERIFY2(errors.isEmpty(),
            qPrintable(QString::fromLatin1(target) + QStringLiteral(": ") + errors));
        // The markup is text, the astral character is kept whole.
        QVERIFY2(!answer.body.contains("<b>"), target.constData());
    }
    // Four of the nineteen targets at most may answer with something other than a page; more than
    // that would mean the loop skipped the checks it is there for.
    QVERIFY(pages >= 15);
    const HttpAnswer journal = client->get("/v1/doc/books.ac2/journal");
    // The character must come out as its four UTF-8 bytes in a row. It takes two units in a
    // QString, so handling these one by one could split it or drop it as two lone surrogates.
    QVERIFY(journal.body.contains("\xF0\x9F\x98\x80"));

    // JSON keeps the texts; it parses too.
    const HttpAnswer json = client->get("/v1/doc/books.ac2/journal?format=json");
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(json.body, &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(!rows.isEmpty());
    // The list of pages includes the VAT report, which is made into its table, so that one change
    // is allowed. All the other pages must leave the book as it was.
    QVERIFY(onlyTheVatReportChanged(books->document));
}

void HttpAccountingTablesTest::titleKeepsThePercentSignsOfTheFileName()
{
    // A "%2" in the name is the name's, not the place of the item.
    books.reset();
    // Takes the place of the book that init made, while the client stays the same; cleanup then
    // releases this one as usual.
    books = std::make_unique<HttpBooks>();
    QVERIFY(books->valido());
    QVERIFY(books->fill());
    QVERIFY(books->open(QStringLiteral("a%2b.ac2")));
    // In the address the percent sign is itself encoded: "a%252b.ac2" decodes once to "a%2b.ac2".
    // Decoding twice would give "a+b.ac2" and miss the book.
    const HttpAnswer page = client->get("/v1/doc/a%252b.ac2/accountcard/1000");
    QCOMPARE(page.status, 200);
    // If the name were put into a template before the item, the item would replace the "%2" in it
    // and the title would read "a1000b.ac2".
    QVERIFY2(page.body.contains("<title>Document: a%2b.ac2 - Account Card - 1000 | "),
        page.body.left(600).constData());
}

KIVARA_REGISTER_TEST(HttpAccountingTablesTest)
#include "tst_httpaccountingtables.moc"
