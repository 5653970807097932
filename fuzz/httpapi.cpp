// A request target for the document API, as the web server hands it to the
// accounting routes of an open book: never a crash, every answer complete
// with a known status, every page well formed, every JSON answer parsed,
// and the book left unchanged.
#include "fuzz/fuzzsupport.h"

#include "base/document/kivcartella.h"
#include "base/http/httprequest.h"
#include "base/http/httpresponse.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/http/httprequestmapperv1.h"

#include <QDomDocument>
#include <QJsonDocument>

namespace {

// Turns the fuzzer's bytes into one authorized GET, runs it through the request mapper in process,
// without a socket, and checks first the answer and then the book. The book and the mapper are
// kept in statics, so later inputs meet the same document. Its modified flag is therefore cleared
// before each request, so that a change found afterwards belongs to that request. A failed check
// stops the process and names the target.
const quint16 kPort = 8081;
const QByteArray kToken = "00112233445566778899aabbccddeeff";

void addRow(KDTabDati* table, const QList<QPair<const char*, QString>>& cells)
{
    if (!table)
        return;
    TipoRiga row;
    for (const auto& cell : cells)
        row.CampoDatiSet(
            table->GetVisteList().FindNcd(QLatin1String(cell.first), true, false), cell.second);
    table->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
}

// A small double-entry book with VAT, listed as "books.ac2".
KivCartella* book()
{
    static KivCartella* document = nullptr;
    // Without a cart manager this returns null and keeps nothing, so a later call tries again.
    if (document || !ToolMgr::cartMgr)
        return document;
    OpzioniCreaCartella options(CartellaAppDes(100, 110, 130));
    options.lingua = QLocale::c();
    document = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(options, false);
    // A document that was not created and one whose action is no ContBase both end as a null
    // engine, so one test covers the two.
    auto* engine = document ? dynamic_cast<ContBase*>(document->GetKivAction()) : nullptr;
    if (!engine)
        FuzzSupport::fail("httpapi", QStringLiteral("no book"));
    // The period spans 2014, so the transaction dated 20140210 falls inside it.
    engine->datiBaseConta.DataInizio = QStringLiteral("20140101");
    engine->datiBaseConta.DataFine = QStringLiteral("20141231");
    addRow(engine->tabConti,
        { { "Account", "1000" }, { "Description", "Cash" }, { "BClass", "1" }, { "Gr", "10" },
            { "Opening", "240.00" } });
    addRow(engine->tabConti,
        { { "Account", "3000" }, { "Description", "Sales" }, { "BClass", "4" }, { "Gr", "30" } });
    addRow(engine->tabConti, { { "Group", "10" }, { "Description", "Assets" } });
    addRow(engine->tabMov,
        { { "Date", "20140210" }, { "Description", "Marzo" }, { "AccountDebit", "1000" },
            { "AccountCredit", "3000" }, { "Amount", "100.00" } });
    // Runs after the rows are in, so that the results take in both the opening 240.00 and the
    // debit of 100.00 on account 1000.
    engine->RicalcolaTutto();
    // The file name has to match the default prefix put before targets in the entry point. The
    // flag is cleared last, after the steps that fill the book.
    document->GetTipoFile().SetNomeFile(FuzzSupport::scratchPath(QStringLiteral("books.ac2")));
    document->SetModified(false);
    return document;
}

void check(bool condition, const QString& what, const QByteArray& target)
{
    // fail does not return, so code after a check can rely on its condition.
    if (!condition)
        FuzzSupport::fail(
            "httpapi", what + QStringLiteral(" for [") + QString::fromLatin1(target) + ']');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 8 * 1024)
        return 0;
    FuzzSupport::init();
    KivCartella* document = book();
    static HttpRequestMapperV1 mapper;
    QByteArray target(reinterpret_cast<const char*>(data), int(size));
    // An input "accounts" becomes "/v1/doc/books.ac2/accounts"; one that starts with a slash is
    // kept as it is and can name other paths or documents.
    if (!target.startsWith('/'))
        target.prepend("/v1/doc/books.ac2/");
    // Host and token repeat the values Take receives as its own. The head is passed without the
    // blank line that would end it.
    const HttpRequest request = HttpRequest::Take("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:"
            + QByteArray::number(kPort) + "\r\nAuthorization: Bearer " + kToken,
        kPort, kToken);
    if (!request.api)
        return 0;
    HttpRequest copy = request;
    HttpResponse response;
    document->SetModified(false);
    mapper.service(copy, response);
    // Comes before the checks below, which read the gathered bytes through body().
    check(response.collectBody(), QStringLiteral("a streamed body cut short"), target);
    const int status = response.status();
    check(status == 200 || status == 400 || status == 404 || status == 409 || status == 503,
        QStringLiteral("status %1").arg(status), target);
    check(!response.reason().isEmpty(), QStringLiteral("no reason"), target);
    const QByteArray type = response.header("Content-Type");
    if (status != 200)
        check(!response.body().isEmpty(), QStringLiteral("an error without a text"), target);
    // The prefix test lets a charset parameter follow. The page is read as XML, so an unclosed tag
    // that a browser would accept fails here.
    if (type.startsWith("text/html")) {
        QDomDocument page;
        QString error;
        check(page.setContent(response.body(), &error), QStringLiteral("page: ") + error, target);
    } else if (type.startsWith("application/json")) {
        QJsonParseError error;
        QJsonDocument::fromJson(response.body(), &error);
        check(error.error == QJsonParseError::NoError,
            QStringLiteral("json: ") + error.errorString(), target);
    }
    // The VAT report route leaves its summary in the book's VAT report
    // table (id 111), which marks the book changed; nothing else may change.
    bool report = false;
    for (int i = 0; i < document->GetKivDataUnitCount(); ++i) {
        const KivDataUnit* unit = document->GetKivDataUnitAt(i);
        check(!unit->IsModified() || unit->GetId() == 111, QStringLiteral("the book changed"),
            target);
        report = report || (unit->IsModified() && unit->GetId() == 111);
    }
    // With no change in table 111, a set flag on the document is a failure even if no table shows
    // one.
    check(report || !document->IsModified(), QStringLiteral("the book changed"), target);
    const QByteArray bytes = response.toBytes(true);
    // The line breaks on both sides make this match a whole field: for a body of 12 bytes, a
    // length of 120 does not pass.
    check(bytes.contains(
              "\r\nContent-Length: " + QByteArray::number(response.body().size()) + "\r\n"),
        QStringLiteral("length"), target);
    return 0;
}
