// Prints the time of a full recalculation of a contacts-and-diary document
// of the flexible types and of typing one diary cell in it; meant for a
// Release build (`make bench`). "--smoke" runs a small document so that the
// test run notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/flex.h"
#include "kivapp/flex/flexcolumns.h"
#include "kivapp/flex/flextext.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class ContactsDiary : public Flex
{
public:
    using Flex::Flex;
    bool CreateAllDataUnits(const OpzioniCreaCartella&) override
    {
        KDTabDati* contacts = CreateTabDati(100, FlexText(FlexText::TAB_CONTACTS, -1));
        ColonnaList view = contacts->GetVisteList().GetListaCampi();
        view.SetNrVista(1);
        FlexColumns::AddColonne(contacts, { 100, 3101, 3103, 3155, 3244 }, view);
        contacts->GetVisteList().SetVista(view);
        GetCartella()->AddKivDataUnit(contacts);
        GetCartella()->AddKivDataUnit(CreateTabDatiDiary(108, FlexText(FlexText::TAB_DIARY, -1)));
        CreateAutocompleteList();
        return true;
    }
};

void fill(KDTabDati* table, int rows, bool diary)
{
    RigaList* list = table->GetRigheMap(KDTabDati::ListaBase);
    list->clear();
    for (int i = 0; i < rows; ++i) {
        TipoRiga row;
        row.CampoDatiSet(100, QStringLiteral("%1%2").arg(diary ? "D" : "C").arg(i));
        if (diary) {
            row.CampoDatiSet(3800, QStringLiteral("C%1").arg((i * 7) % rows));
        } else {
            row.CampoDatiSet(3101, QStringLiteral("First%1").arg(i % 97));
            row.CampoDatiSet(3103, QStringLiteral("Family%1").arg(i));
            row.CampoDatiSet(3244, QStringLiteral("Town%1").arg(i % 13));
        }
        list->AddRiga(row, true);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 500 : 50000;
    OpzioniCreaCartella opzioni;
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    cartella->SetKivAction(new ContactsDiary(cartella.get(), opzioni));
    if (!cartella->CreateAllDataUnits(opzioni)) {
        std::fprintf(stderr, "the document could not be created\n");
        return 1;
    }
    KDTabDati* contacts = cartella->GetTabDati(100);
    KDTabDati* diary = cartella->GetTabDati(108);
    fill(contacts, rows, false);
    fill(diary, rows, true);
    auto* flex = static_cast<Flex*>(cartella->GetKivAction());

    QElapsedTimer timer;
    timer.start();
    flex->RicalcolaTutto();
    const qint64 fullNs = timer.nsecsElapsed();
    TipoRiga last;
    diary->RigaGet(rows - 1, last);
    if (last.CampoDatiGetString(3801).isEmpty()) {
        std::fprintf(stderr, "the diary got no descriptions\n");
        return 1;
    }
    timer.restart();
    QString typed = QStringLiteral("C3");
    diary->CampoDatiSet(
        TabDatiPosition(108, KDTabDati::ListaBase, rows / 2, 3800, TabDatiPosition::SourceEdit),
        typed);
    const qint64 cellNs = timer.nsecsElapsed();
    std::printf("RicalcolaTutto of %d contacts and %d diary rows: %.3f s\n", rows, rows,
        fullNs / 1e9);
    std::printf("typing one diary cell: %.2f ms\n", cellNs / 1e6);
    return 0;
}
