// The windows of exchange-rate histories and report layouts: each opens
// from its file with one menu of its engine's commands.
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "system/cdate.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/inputdatedialog.h"
#include "ui/kivapp/cambi/cambibasewindow.h"
#include "ui/kivapp/contbase/prospbasewindow.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// The document written to a file and opened again, as File > Open does.
KivCartella* riapri(WindowFixture& f, const CartellaAppDes& tipo, const QString& nome,
    const std::function<void(KivCartella*)>& riempi)
{
    // The file lands in the fixture's own document folder, so the name has to be unique only
    // within one test.
    const QString path = QDir(f.docs).filePath(nome);
    {
        // The document is created, filled by the caller's function, written and released before
        // the file is read. What the tests see has therefore passed through the file format and is
        // not the object still in memory. A null result stands for a failed creation or a failed
        // write, and callers check it first.
        KivCartella* nuova = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(tipo), false);
        if (!nuova)
            return nullptr;
        riempi(nuova);
        const bool scritto = writeDocumentFile(*nuova, path);
        // Released before the write result is looked at, so the failing path gives the document
        // back too.
        f.mgr->RilasciaKivCartella(nuova, false);
        if (!scritto)
            return nullptr;
    }
    return f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
}

QStringList testi(const QMenu* menu)
{
    // Puts the title first and then the entries in menu order, with "-" for a separator, so one
    // list comparison covers the title, texts, order and grouping. Ampersands stay in the text,
    // which makes the keyboard mnemonics part of the check.
    QStringList out { menu->title() };
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

QStringList valute(KDTabDati* cambi)
{
    // Renders the rows in their current order as currency@date, for example "EUR@20240101". Field
    // 1010 gives the part before the sign and 1019 the part after it, so a comparison shows the
    // sort order and that each date stayed with its currency.
    QStringList out;
    const RigaList* righe = cambi->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        out << righe->at(i)->CampoDatiGetString(1010) + QLatin1Char('@')
                + righe->at(i)->CampoDatiGetString(1019);
    return out;
}

} // namespace

class DocumentWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void exchangeRatesWindow();
    void newSeriesAfterTheDatePrompt();
    void reportLayoutWindow();
};

void DocumentWindowsTest::exchangeRatesWindow()
{
    WindowFixture f;
    KivCartella* documento
        = riapri(f, CartellaAppDes(100, 200, 100), QStringLiteral("rates.ac2"), [](KivCartella* c) {
              RigaList* righe = c->GetTabDati(105)->GetRigheMap(KDTabDati::ListaBase);
              // Drops whatever rows the new document starts with, so the lists compared later hold
              // these three and nothing else.
              righe->clear();
              // The order USD, EUR, CHF is neither by date nor by currency, so both sorts have to
              // move rows to pass.
              const char* const r[][3]
                  = { { "USD", "0.9", "20240301" }, { "EUR", "1.1", "20240101" },
                        { "CHF", "1.0", "20240201" } };
              for (const auto& v : r) {
                  TipoRiga riga;
                  riga.CampoDatiSet(1010, QLatin1String(v[0]));
                  riga.CampoDatiSet(1014, QLatin1String(v[1]));
                  riga.CampoDatiSet(1019, QLatin1String(v[2]));
                  righe->AddRiga(riga, true);
              }
          });
    QVERIFY(documento);
    auto* window = qobject_cast<CambiBaseWindow*>(f.manager->showKivWindow(documento));
    QVERIFY(window);
    QVERIFY(window->GetStoricoCambi());
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(testi(menus.first()),
        QStringList({ "Exchange&1", "&Create new exchange rate series", "-", "&Sort by date",
            "Sort by c&urrency" }));

    KDTabDati* cambi = window->GetStoricoCambi()->GetTabCambi();
    // The dates are written year first, so January, February and March come out as EUR, CHF, USD.
    window->actionOrdinaPerData->trigger();
    QCOMPARE(valute(cambi),
        QStringList({ "EUR@20240101", "CHF@20240201", "USD@20240301" }));
    window->actionOrdinaPerDivisa->trigger();
    QCOMPARE(valute(cambi),
        QStringList({ "CHF@20240201", "EUR@20240101", "USD@20240301" }));
    // Undo takes back one sort, not both: the rows return to the date order and not to USD, EUR,
    // CHF as loaded.
    QVERIFY(documento->GetStoriaUndo().UndoOperazione());
    QCOMPARE(valute(cambi),
        QStringList({ "EUR@20240101", "CHF@20240201", "USD@20240301" }));
}

void DocumentWindowsTest::newSeriesAfterTheDatePrompt()
{
    WindowFixture f;
    KivCartella* documento = riapri(f, CartellaAppDes(100, 200, 100),
        QStringLiteral("series.ac2"), [](KivCartella* c) {
            RigaList* righe = c->GetTabDati(105)->GetRigheMap(KDTabDati::ListaBase);
            righe->clear();
            TipoRiga riga;
            riga.CampoDatiSet(1010, QStringLiteral("USD"));
            // Field 1019 is left unset here, so a date found on a row later can come only from the
            // command.
            riga.CampoDatiSet(1014, QStringLiteral("0.9"));
            righe->AddRiga(riga, true);
        });
    QVERIFY(documento);
    auto* window = qobject_cast<CambiBaseWindow*>(f.manager->showKivWindow(documento));
    QVERIFY(window);
    KDTabDati* cambi = window->GetStoricoCambi()->GetTabCambi();
    // Counted after reopening instead of assumed to be 1, so both halves of the test compare with
    // what the window really holds.
    const int prima = cambi->GetRigheMap(KDTabDati::ListaBase)->count();

    // Cancelled: nothing changes.
    QString etichetta;
    // The answer is set up before the trigger because the dialog opens inside it. The label text
    // is copied out while the dialog exists, and it also proves that the dialog came up: without
    // it etichetta stays empty and the comparison fails.
    answerModal([&etichetta](QWidget* modal) {
        auto* dialog = qobject_cast<InputDateDialog*>(modal);
        if (!dialog)
            return false;
        etichetta = dialog->findChild<QLabel*>() ? dialog->findChild<QLabel*>()->text() : QString();
        dialog->reject();
        return true;
    });
    window->actionCreanNuovaSerieCambi->trigger();
    QCOMPARE(etichetta, QStringLiteral("Insert date"));
    QCOMPARE(cambi->GetRigheMap(KDTabDati::ListaBase)->count(), prima);

    // Confirmed: a dated block of rates after the current ones.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<InputDateDialog*>(modal);
        if (!dialog)
            return false;
        dialog->setDateValue(QDate(2025, 6, 30));
        dialog->accept();
        return true;
    });
    window->actionCreanNuovaSerieCambi->trigger();
    const RigaList* righe = cambi->GetRigheMap(KDTabDati::ListaBase);
    // The new block goes at the end, so its last row must repeat the USD of the current rate and
    // carry the chosen day, 30 June 2025, as 20250630.
    QVERIFY(righe->count() > prima);
    QCOMPARE(righe->at(righe->count() - 1)->CampoDatiGetString(1010), QStringLiteral("USD"));
    QCOMPARE(righe->at(righe->count() - 1)->CampoDatiGetString(1019), QStringLiteral("20250630"));

}

void DocumentWindowsTest::reportLayoutWindow()
{
    WindowFixture f;
    // Nothing is filled in before saving: the first checks need just the window, its engine and
    // its menu, and the rows for the recheck are added later.
    KivCartella* documento = riapri(f, CartellaAppDes(100, 500, 100),
        QStringLiteral("layout.ac2"), [](KivCartella*) { });
    QVERIFY(documento);
    auto* window = qobject_cast<ProspBaseWindow*>(f.manager->showKivWindow(documento));
    QVERIFY(window);
    ContProsp1* motore = window->GetProspetto();
    QVERIFY(motore);
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(testi(menus.first()), QStringList({ "Report", "&Recheck all" }));
    QCOMPARE(window->actionRicontrollaContabilita->shortcut(),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9));

    // A group that names a missing total is reported by the recheck, and
    // the window's base command (the main window's recheck) runs the same.
    RigaList* righe = motore->GetTabProsp()->GetRigheMap(KDTabDati::ListaBase);
    // With the table emptied, row A is the sole row. It names X in field 1014 and no row has X in
    // field 1010, so the recheck has one known missing total to report.
    righe->clear();
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("A"));
    riga.CampoDatiSet(1014, QStringLiteral("X"));
    righe->AddRiga(riga, true);
    // The second call goes through the base class, as the main window does, and has to reach this
    // window's recheck.
    for (const auto& esegui : { std::function<void()>([&] { window->actionRicontrollaContabilita->trigger(); }),
             std::function<void()>([&] { static_cast<KivDataWindow*>(window)->RicontrollaContabilita(); }) }) {
        // Without clearing, the message left by the first pass would satisfy the second one even
        // if its command did nothing.
        f.messages.ClearList(nullptr, false);
        esegui();
        bool trovato = false;
        // Other messages may be present; one with both the text and the value X is enough.
        for (const TipoMessaggio& m : f.messages.GetListaMessaggi())
            trovato |= m.testo == QLatin1String("Totalization group not found") && m.valore == QLatin1String("X");
        QVERIFY(trovato);
    }

    // Disabled while a long operation runs.
    WaitTool attesa;
    ScopedManagers servizi;
    servizi.set(&attesa);
    {
        // The inner block bounds the long operation: it ends when lunga is destroyed.
        // AggiornaActions is called once inside and once after, because the test reads the enabled
        // state straight after each refresh.
        WaitToolAccess lunga(10);
        window->AggiornaActions();
        QVERIFY(!window->actionRicontrollaContabilita->isEnabled());
    }
    window->AggiornaActions();
    QVERIFY(window->actionRicontrollaContabilita->isEnabled());
}

KIVARA_REGISTER_TEST(DocumentWindowsTest)
#include "tst_documentwindows.moc"
