// Prints the time of rebuilding the message panel and the find-results
// panel from 30,000 stored records, and of 10,000 messages added while a
// long operation runs, which must cost one rebuild; meant for a Release
// build (`make bench`). "--smoke" runs small sizes so that the test run
// notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "tests/support/documentbuilder.h"
#include "ui/panels/wdgfindlist.h"
#include "ui/panels/wdgmessagelist.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Runs the work once and returns its elapsed time in milliseconds with the fraction kept:
// 2,500,000 ns come back as 2.5. Work left queued for the event loop is not in the figure.
template <typename Work> double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    // The smoke run changes only the sizes; the steps and the final check are the same.
    const int records = smoke ? 2000 : 30000;
    const int during = smoke ? 1000 : 10000;

    ImpostazioniBase settings;
    MsgMgr messages;
    messages.SetTestMode(true);
    FindMgr finds;
    WaitTool wait;
    KivCartMgr documents;
    // These static pointers refer to locals of main, so they are set before the document and the
    // panels are made and must be cleared again before main returns.
    ToolMgr::impostazioniBase = &settings;
    ToolMgr::msgMgr = &messages;
    ToolMgr::findMgr = &finds;
    ToolMgr::waitTool = &wait;
    ToolMgr::cartMgr = &documents;

    DocumentBuilder builder;
    builder.systemKeys().table(100, QStringLiteral("Items"));
    KivCartella* document = builder.build().release();
    documents.AddKivCartella(document);
    document->ReferenceAdd();
    KDTabDati* table = document->GetTabDati(100);

    for (int i = 0; i < records; ++i) {
        messages.Aggiungi(QStringLiteral("Message %1").arg(i), table, i, 10);
        finds.Aggiungi(
            TipoMessaggio(QStringLiteral("match %1").arg(i), QString(), document, table, i, 10));
    }

    WdgMessageList messageList;
    WdgFindList findList;
    messageList.resize(600, 200);
    findList.resize(600, 200);
    messageList.show();
    findList.show();

    const double messagesAll = timed([&]() { messageList.aggiorna(); });
    // All records belong to this one document, so the filter has to go through every row and still
    // keep them all.
    const double messagesFiltered = timed([&]() { messageList.setFiltroCartella(document); });
    const double findAll = timed([&]() { findList.aggiorna(); });
    const double findFiltered = timed([&]() { findList.setFiltroCartella(document); });
    std::printf("message panel, %d messages: rebuild %.1f ms, filtered %.1f ms (%d rows)\n",
        records, messagesAll, messagesFiltered, messageList.count());
    std::printf("find results panel, %d results: rebuild %.1f ms, filtered %.1f ms (%d rows)\n",
        records, findAll, findFiltered, findList.count());

    // Emptied before the counter is connected, so a reset caused by the clearing is not counted
    // and the final row count covers only the messages added below.
    messages.ClearList(true);
    int rebuilds = 0;
    QObject::connect(
        messageList.model(), &QAbstractItemModel::modelReset, [&rebuilds]() { ++rebuilds; });
    // Stop is inside the timed work, so a rebuild made there is both timed and counted. Main does
    // not run the event loop afterwards, so a rebuild that came later would leave the counter at
    // 0.
    const double longOperation = timed([&]() {
        wait.Start(QStringLiteral("Checking"), during);
        for (int i = 0; i < during; ++i)
            messages.Aggiungi(QStringLiteral("During %1").arg(i), table, i, 10);
        wait.Stop();
    });
    std::printf("%d messages during a long operation: %.1f ms, %d rebuild(s), %d rows\n", during,
        longOperation, rebuilds, messageList.count());

    // Zero rebuilds fail just as two do. The rows must match as well: 10,000 messages in a full
    // run, and 30,000 results still listed under the document filter.
    const bool ok = rebuilds == 1 && messageList.count() == during && findList.count() == records;
    ToolMgr::cartMgr = nullptr;
    ToolMgr::waitTool = nullptr;
    ToolMgr::findMgr = nullptr;
    ToolMgr::msgMgr = nullptr;
    ToolMgr::impostazioniBase = nullptr;
    return ok ? 0 : 1;
}
