#pragma once

#include "base/http/httpserver.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/http/httprequestmapper.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "devtools/outsidetempfolder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// What a client of the web server got back.
struct HttpAnswer
{
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    QByteArray retryAfter;
    QByteArray body;
    QString error;
};

// The web server of the test on a free loopback port with the program's
// document API, and a client that asks it through the network stack with
// bounded waits. Put back as it was when done. Main thread.
class HttpApiClient
{
public:
    // Without `start` the server waits to be switched on (port 0 set).
    explicit HttpApiClient(bool start = true)
        : previous(HttpServer::GetHandlerFactory())
    {
        HttpServer::ReleaseInstance();
        HttpRequestMapper::Register();
        HttpServer::Instance()->setPort(0);
        if (start)
            HttpServer::Instance()->Start();
    }
    ~HttpApiClient()
    {
        HttpServer::ReleaseInstance();
        HttpServer::SetHandlerFactory(previous);
    }

    bool listening() const { return HttpServer::Instance()->isListening(); }
    quint16 port() const { return HttpServer::Instance()->serverPort(); }
    QByteArray token() const
    {
        return m_token.isEmpty() ? HttpServer::Instance()->accessToken() : m_token;
    }
    // The token the client sends, as the user copied it.
    void setToken(const QByteArray& token) { m_token = token; }

    // A path and query as sent (percent-encoded), with the token in the
    // authorisation field unless `withToken` is off.
    HttpAnswer get(const QByteArray& target, bool withToken = true,
        const QByteArray& method = QByteArrayLiteral("GET"))
    {
        HttpAnswer answer;
        QNetworkRequest request(QUrl::fromEncoded(
            "http://127.0.0.1:" + QByteArray::number(port()) + target, QUrl::StrictMode));
        if (withToken)
            request.setRawHeader("Authorization", "Bearer " + token());
        QNetworkReply* reply = network.sendCustomRequest(request, method);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(20000);
        if (!reply->isFinished())
            loop.exec();
        if (!reply->isFinished()) {
            answer.error = QStringLiteral("no answer in time");
            reply->abort();
        }
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.retryAfter = reply->rawHeader("Retry-After");
        answer.body = reply->readAll();
        reply->deleteLater();
        return answer;
    }

    // The exact bytes of a request line's target, past any client's own
    // normalising; the whole answer as the server wrote it.
    QByteArray raw(const QByteArray& target)
    {
        // The server answers in this thread: the wait runs its events.
        QTcpSocket socket;
        QByteArray answer;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::connected, [&]() {
            socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:"
                + QByteArray::number(port()) + "\r\nAuthorization: Bearer " + token() + "\r\n\r\n");
        });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&]() { answer += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        timer.start(20000);
        socket.connectToHost(QStringLiteral("127.0.0.1"), port());
        loop.exec();
        return answer + socket.readAll();
    }

private:
    HttpServer::HandlerFactory previous;
    QNetworkAccessManager network;
    QByteArray m_token;
};

// The chart, the VAT codes and the transactions of the acceptance cases in
// an accounting file of 2014 with VAT; false when a column is missing.
inline bool fillHttpBooks(ContBase* motore)
{
    if (!motore)
        return false;
    const auto ncd = [](KDTabDati* table, const char* xmlName) {
        return table ? table->GetVisteList().FindNcd(QLatin1String(xmlName), true, false) : -1;
    };
    for (KDTabDati* table : { motore->tabConti, motore->tabCategorie, motore->tabMov })
        if (table)
            LibroContabile::svuota(table);
    motore->datiBaseConta.DataInizio = QStringLiteral("20140101");
    motore->datiBaseConta.DataFine = QStringLiteral("20141231");
    const auto conto
        = [&](const LibroContabile::Riga& r) { LibroContabile::aggiungi(motore->tabConti, r); };
    const auto mov
        = [&](const LibroContabile::Riga& r) { LibroContabile::aggiungi(motore->tabMov, r); };
    const auto svuota = [](KDTabDati* t) { LibroContabile::svuota(t); };
    const auto aggiungi
        = [](KDTabDati* t, const LibroContabile::Riga& r) { LibroContabile::aggiungi(t, r); };
    KDTabDati* conti = motore->tabConti;
    const int account = ncd(conti, "Account"), description = ncd(conti, "Description"),
              bclass = ncd(conti, "BClass"), gr = ncd(conti, "Gr"), group = ncd(conti, "Group"),
              opening = ncd(conti, "Opening");
    const auto chartRow = [&](const QString& id, const QString& text, const QString& cls,
                              const QString& inGroup, const QString& open = QString()) {
        conto({ { account, id }, { description, text }, { bclass, cls }, { gr, inGroup },
            { opening, open } });
    };
    chartRow(QStringLiteral("1000"), QStringLiteral("Cash"), QStringLiteral("1"),
        QStringLiteral("10"), QStringLiteral("240.00"));
    chartRow(
        QStringLiteral("1020"), QStringLiteral("Bank"), QStringLiteral("1"), QStringLiteral("10"));
    chartRow(QStringLiteral("2000"), QStringLiteral("Loan"), QStringLiteral("2"),
        QStringLiteral("20"), QStringLiteral("-240.00"));
    chartRow(QStringLiteral("2200"), QStringLiteral("VAT due"), QStringLiteral("2"),
        QStringLiteral("20"));
    chartRow(
        QStringLiteral("3000"), QStringLiteral("Sales"), QStringLiteral("4"), QStringLiteral("30"));
    chartRow(QStringLiteral("4000"), QStringLiteral("Rent <&> \"office\""), QStringLiteral("3"),
        QStringLiteral("40"));
    conto({ { group, QStringLiteral("10") }, { description, QStringLiteral("Current assets") } });
    conto({ { group, QStringLiteral("20") }, { description, QStringLiteral("Debts") } });
    conto({ { group, QStringLiteral("30") }, { description, QStringLiteral("Revenue") } });
    conto({ { group, QStringLiteral("40") }, { description, QStringLiteral("Costs") } });

    KDTabDati* iva = motore->tabIvaCod;
    if (iva) {
        svuota(iva);
        aggiungi(iva,
            { { ncd(iva, "VatCode"), QStringLiteral("V80") },
                { ncd(iva, "Description"), QStringLiteral("Sales 8%") },
                { ncd(iva, "IsDue"), QStringLiteral("1") },
                { ncd(iva, "VatRate"), QStringLiteral("8") },
                { ncd(iva, "VatAccount"), QStringLiteral("2200") } });
    }
    KDTabDati* movimenti = motore->tabMov;
    const int date = ncd(movimenti, "Date"), text = ncd(movimenti, "Description"),
              debit = ncd(movimenti, "AccountDebit"), credit = ncd(movimenti, "AccountCredit"),
              amount = ncd(movimenti, "Amount"), vat = ncd(movimenti, "VatCode");
    const auto posting = [&](const char* day, const char* what, const char* from, const char* to,
                             const char* value, const char* code = "") {
        mov({ { date, QLatin1String(day) }, { text, QString::fromUtf8(what) },
            { debit, QLatin1String(from) }, { credit, QLatin1String(to) },
            { amount, QLatin1String(value) }, { vat, QLatin1String(code) } });
    };
    posting("20140210", "Marzo", "1000", "3000", "1389003.25");
    posting("20140305", "Sale with VAT", "1020", "3000", "108.00", "V80");
    posting("20140515", "Rent", "4000", "1000", "12078.00");
    posting("20140620", "Refund", "3000", "1020", "54.00", "-V80");
    posting("20140801", "Marzo", "1020", "2000", "500.00");
    posting("20141110", "Sale with VAT", "1020", "3000", "216.00", "V80");
    motore->RicalcolaTutto();
    for (const int n : { account, description, bclass, gr, group, opening, date, text, debit,
             credit, amount, vat })
        if (n <= 0)
            return false;
    return iva != nullptr;
}

// A double-entry book of 2014 with VAT, open in the test's document manager
// under the file name "books.ac2": accounts in four classes and groups, an
// opening balance and transactions in every quarter, some of them with the
// VAT code V80 or -V80. Main thread.
class HttpBooks : public JournalBooks
{
public:
    explicit HttpBooks(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : JournalBooks(opzioni)
    {
        gestori.set(&manager);
    }

    ~HttpBooks()
    {
        if (document)
            manager.RilasciaKivCartella(document, false);
    }

    // The column of a table by its XML name.
    static int ncd(KDTabDati* table, const char* xmlName)
    {
        return table ? table->GetVisteList().FindNcd(QLatin1String(xmlName), true, false) : -1;
    }

    // The chart, the VAT codes and the transactions of the acceptance cases;
    // false when a column is missing.
    bool fill() { return fillHttpBooks(motore); }

    // Lists the document under its file name in a folder of the test.
    bool open(const QString& name = QStringLiteral("books.ac2"))
    {
        if (!motore || !folder.isValid())
            return false;
        if (!cartella->GetTipoFile().SetNomeFile(folder.filePath(name)))
            return false;
        document = cartella.release();
        // The test's own reference, given back at the end.
        if (!manager.AddKivCartella(document))
            return false;
        document->ReferenceAdd();
        document->SetModified(false);
        return true;
    }

    KivCartMgr manager;
    KivCartella* document = nullptr;
    // Outside the temporary folder, where files open as unnamed copies.
    OutsideTempFolder folder;
};
