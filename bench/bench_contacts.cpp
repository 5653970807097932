// Prints the time of recheck all of an address book, duplicate check
// included; meant for a Release build (`make bench`). "--smoke" runs a small
// book so that the test run notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fcontacts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 500 : 50000;
    MsgMgr messages;
    ToolMgr::msgMgr = &messages;
    OpzioniCreaCartella opzioni(CartellaAppDes(400, 120, 100));
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    auto* rubrica = new FContacts(cartella.get(), opzioni);
    cartella->SetKivAction(rubrica);
    if (!cartella->CreateAllDataUnits(opzioni)) {
        std::fprintf(stderr, "the address book could not be created\n");
        return 1;
    }
    RigaList* list = cartella->GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase);
    list->clear();
    // One contact in a hundred has a twin.
    for (int i = 0; i < rows; ++i) {
        TipoRiga row;
        const int person = i % 100 == 99 ? i - 1 : i;
        row.CampoDatiSet(100, QStringLiteral("C%1").arg(i));
        row.CampoDatiSet(3101, QStringLiteral("First%1").arg(person % 97));
        row.CampoDatiSet(3103, QStringLiteral("Family%1").arg(person));
        row.CampoDatiSet(3244, QStringLiteral("Town%1").arg(i % 13));
        list->AddRiga(row, true);
    }
    QElapsedTimer timer;
    timer.start();
    rubrica->RicalcolaTutto();
    const qint64 ns = timer.nsecsElapsed();
    int duplicates = 0;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        duplicates += m.testo == QLatin1String("Possible duplicate") ? 1 : 0;
    ToolMgr::msgMgr = nullptr;
    if (duplicates != rows / 100 * 2) {
        std::fprintf(stderr, "%d duplicate messages instead of %d\n", duplicates, rows / 100 * 2);
        return 1;
    }
    std::printf("Recheck all of %d contacts: %.3f s\n", rows, ns / 1e9);
    return 0;
}
