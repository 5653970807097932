/*
 * Drives CreaNuovaKivCartella through a scripted dialog and checks the document, settings and
 * messages that come out. init hands a new scripted dialog to INuovaCartellaDlg before each test
 * and cleanup takes it away afterwards; in between, the tests queue answers through a raw pointer.
 * A blank document uses up two queued answers, the choice and then the options, while opening an
 * example needs the choice alone. Each test has its own ManagerFixture, so documents, settings and
 * messages start fresh.
 */
#include "base/files/tipolockfile.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/managerfixture.h"

#include <QScopeGuard>
#include <QTest>

using namespace cartmgrtest;

namespace {

// A double-entry accounting document.
const CartellaAppDes DoubleEntry(100, 100, 100);

INuovaCartellaDlg::Scelta blank(const CartellaAppDes& tipo)
{
    INuovaCartellaDlg::Scelta scelta;
    scelta.tipo = tipo;
    scelta.localeEsempi = QLocale(QStringLiteral("de_CH"));
    return scelta;
}

INuovaCartellaDlg::Scelta example(const QString& file)
{
    INuovaCartellaDlg::Scelta scelta;
    scelta.nomeFile = file;
    scelta.tipo = DoubleEntry;
    return scelta;
}

} // namespace

// The "new file" command: a blank document of a type, or an unnamed copy of
// an example, whatever the user picks through the scripted dialogs.
class KivCartMgrNewFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void blankDocumentOfAType();
    void exampleOpensAsNewDocument();
    void openExampleStaysAsItIs();
    void cancelledOrFailedGivesNothing();

private:
    // Borrowed pointer: init passes ownership to INuovaCartellaDlg::Set, so it is not to be used
    // once cleanup has run, and init renews it for the next test.
    ScriptedNuovaCartellaDlg* script = nullptr;
};

void KivCartMgrNewFileTest::init()
{
    auto scripted = std::make_unique<ScriptedNuovaCartellaDlg>();
    // Taken before the move, which leaves scripted null.
    script = scripted.get();
    INuovaCartellaDlg::Set(std::move(scripted));
}

void KivCartMgrNewFileTest::cleanup()
{
    INuovaCartellaDlg::Set(nullptr);
}

void KivCartMgrNewFileTest::blankDocumentOfAType()
{
    ManagerFixture f;
    f.settings.OpenFileLastDirectory = f.docs;
    script->AggiungiScelta(blank(DoubleEntry));
    // A fresh fixture has 2 amount decimals, as cancelledOrFailedGivesNothing shows, so the two
    // checks for 3 below pass only if this answer was applied.
    script->AggiungiImpostazioni([](OpzioniCreaCartella& o) { o.decimaliImporto = 3; });

    KivCartella* doc = f.mgr->CreaNuovaKivCartella();
    QVERIFY(doc);
    QCOMPARE(script->RisposteRimaste(), 0);
    QVERIFY(script->EsempiOfferti() >= 0);
    QCOMPARE(doc->ReferenceCount(), 1);
    QVERIFY(f.mgr->isCartellaValid(doc));
    QVERIFY(!doc->IsModified());
    QVERIFY(doc->GetNomeFile().isEmpty());
    QCOMPARE(doc->GetDatiBase().GetTipo(), DoubleEntry);
    QCOMPARE(doc->GetDatiBase().GetArrotondaImporto().decimals(), 3);
    QVERIFY(doc->GetTabDati(100) && doc->GetTabDati(103) && doc->SysKey_GetUnit());
    QCOMPARE(QDir(doc->PathCartella()), QDir(f.docs));
    // The chosen options are the defaults of the next new document.
    QCOMPARE(f.settings.DecimalAmount, 3);
}

void KivCartMgrNewFileTest::exampleOpensAsNewDocument()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("example.ac2"));
    {
        KivCartella* source = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(DoubleEntry), false);
        QVERIFY(source);
        source->GetDatiBase().intestazione1 = QStringLiteral("Example Ltd");
        QVERIFY(source->SalvaInFile(path, false, false));
        // Released before the new document is made, so that the lock test at the end tells whether
        // that document took hold of the example; a source still open would hold the lock itself.
        f.mgr->RilasciaKivCartella(source, false);
    }
    const QByteArray bytes = readBytes(path);
    script->AggiungiScelta(example(path));

    KivCartella* doc = f.mgr->CreaNuovaKivCartella();
    QVERIFY(doc);
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Example Ltd"));
    QVERIFY(doc->GetNomeFile().isEmpty());
    QCOMPARE(doc->ReferenceCount(), 1);
    // The example itself is untouched and free.
    QCOMPARE(readBytes(path), bytes);
    TipoLockFile other(path);
    QVERIFY(other.Lock());
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(path, false));
}

void KivCartMgrNewFileTest::openExampleStaysAsItIs()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("open.ac2"));
    // Stays open to the end, unlike the source in exampleOpensAsNewDocument, so the example is
    // read while its own lock is held.
    KivCartella* source = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(DoubleEntry), false);
    QVERIFY(source);
    source->GetDatiBase().intestazione1 = QStringLiteral("Open Ltd");
    QVERIFY(source->SalvaInFile(path, false, false));
    QCOMPARE(source->GetNomeFile(), path);
    script->AggiungiScelta(example(path));

    KivCartella* doc = f.mgr->CreaNuovaKivCartella();
    QVERIFY(doc);
    QVERIFY(doc != source);
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Open Ltd"));
    QVERIFY(doc->GetNomeFile().isEmpty());
    // The open document keeps its file, its lock and its references.
    QCOMPARE(source->GetNomeFile(), path);
    QCOMPARE(source->ReferenceCount(), 1);
    TipoLockFile other(path);
    QVERIFY(!other.Lock());
}

void KivCartMgrNewFileTest::cancelledOrFailedGivesNothing()
{
    ManagerFixture f;
    // With nothing queued the scripted dialog yields no choice, and the result is null.
    QVERIFY(!f.mgr->CreaNuovaKivCartella());
    script->AggiungiScelta(blank(DoubleEntry));
    // Cancels at the options, after a type was chosen; the decimals in the settings must then stay
    // at 2.
    script->AggiungiAnnulla();
    QVERIFY(!f.mgr->CreaNuovaKivCartella());
    QCOMPARE(f.settings.DecimalAmount, 2);

    // A type this program cannot create.
    script->AggiungiScelta(blank(CartellaAppDes(135, 110, 100)));
    // The options step gets an answer too, so the refusal comes from the type and not from an
    // unanswered dialog.
    script->AggiungiImpostazioni(nullptr);
    QVERIFY(!f.mgr->CreaNuovaKivCartella());
    QVERIFY(f.messageTexts().contains(AppMsg(AppMsg::ERR_APPNONDISPONIBILE, -1)));
    // None of the three attempts may leave a document registered with the manager.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

KIVARA_REGISTER_TEST(KivCartMgrNewFileTest)
#include "tst_kivcartmgr_nuova.moc"
