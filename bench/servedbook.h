// A double-entry book of 2026, recalculated and held by the document manager
// under the name "bench.ac2", served by the program's web server on a port
// of the system's choosing. For the benchmarks of the web server; GUI thread.
#pragma once

#include "base/document/kivcartella.h"
#include "base/http/httpserver.h"
#include "base/storage/kivcartmgr.h"
#include "bench/doppiabooks.h"
#include "kivapp/http/httprequestmapper.h"

#include <QDir>

#include <cstdio>

// The book, or null with the reason on standard error.
inline KivCartella* serveDoppiaBook(
    KivCartMgr& manager, const QDir& folder, int accounts, int transactions, QRandomGenerator& rng)
{
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return nullptr;
    }
    books.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    books.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    books.motore->RicalcolaTutto();
    books.cartella->GetTipoFile().SetNomeFile(folder.filePath(QStringLiteral("bench.ac2")));
    KivCartella* document = books.cartella.release();
    manager.AddKivCartella(document);
    document->ReferenceAdd();

    HttpRequestMapper::Register();
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    if (!server->Start()) {
        std::fprintf(stderr, "the web server did not start\n");
        return nullptr;
    }
    return document;
}
