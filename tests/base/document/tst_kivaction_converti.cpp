#include "base/document/kivaction.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "devtools/testregistry.h"
#include "system/hashcalcola.h"
#include "tests/support/managerfixture.h"

#include <QTest>

using namespace cartmgrtest;

// Converting a document into another type through the engines' common
// conversion: a new document made through the new-file settings, holding the
// old document's base data and tables, never saved and never touching the
// old one.
class KivActionConvertTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newDocumentHoldsTheData();
    void cancelledSettingsGiveNothing();

private:
    ScriptedNuovaCartellaDlg* script = nullptr;
};

namespace {

const CartellaAppDes DoubleEntry(100, 100, 100);
const CartellaAppDes DoubleEntryWithVat(100, 110, 100);

// A double-entry document with a heading, a weak hash method and a user
// table holding one described row.
KivCartella* sourceDocument(KivCartMgr& mgr)
{
    KivCartella* doc = mgr.CreaKivCartella_ConTabelle(cartmgrtest::options(DoubleEntry), false);
    if (!doc)
        return nullptr;
    doc->GetDatiBase().intestazione1 = QStringLiteral("Acme Ltd");
    doc->GetDatiBase().hashMethod = static_cast<int>(QCryptographicHash::Md5);
    KDTabDati* table
        = doc->CreateTabDatiUserDefined(QStringLiteral("Orders"), QStringLiteral("Orders"));
    QString text = QStringLiteral("First order");
    table->CampoDatiSet(0, table->GetColonnaNcdByXmlName(QStringLiteral("Description")), text);
    return doc;
}

} // namespace

void KivActionConvertTest::init()
{
    auto scripted = std::make_unique<ScriptedNuovaCartellaDlg>();
    script = scripted.get();
    INuovaCartellaDlg::Set(std::move(scripted));
}

void KivActionConvertTest::cleanup()
{
    INuovaCartellaDlg::Set(nullptr);
}

void KivActionConvertTest::newDocumentHoldsTheData()
{
    ManagerFixture f;
    KivCartella* source = sourceDocument(*f.mgr);
    QVERIFY(source);
    CartellaAppDes offered;
    script->AggiungiImpostazioni([&offered](OpzioniCreaCartella& o) { offered = o.tipo; });

    CartellaAppDes target = DoubleEntryWithVat;
    // The engines' own conversions build on this one.
    KivCartella* converted = source->GetKivAction()->KivAction::ConvertiInNuova(target);
    QVERIFY(converted);
    QCOMPARE(script->RisposteRimaste(), 0);
    QVERIFY(offered == DoubleEntryWithVat);
    QVERIFY(converted->GetDatiBase().GetTipo() == DoubleEntryWithVat);
    QVERIFY(f.mgr->isCartellaValid(converted));
    QCOMPARE(converted->ReferenceCount(), 1);
    QVERIFY(converted->GetNomeFile().isEmpty());

    QCOMPARE(converted->GetDatiBase().intestazione1, QStringLiteral("Acme Ltd"));
    QCOMPARE(
        converted->GetDatiBase().hashMethod, static_cast<int>(HashCalcola::DefaultAlgorithm()));
    KDTabDati* orders = converted->GetTabDati(20000);
    QVERIFY(orders);
    QCOMPARE(orders->GetName(), QStringLiteral("Orders"));
    const int description = orders->GetColonnaNcdByXmlName(QStringLiteral("Description"));
    TipoRiga row;
    QVERIFY(orders->RigaGet(0, row));
    QCOMPARE(row.CampoDatiGetString(description), QStringLiteral("First order"));

    // The old document is left as it was.
    QVERIFY(source->GetDatiBase().GetTipo() == DoubleEntry);
    QCOMPARE(source->GetDatiBase().hashMethod, static_cast<int>(QCryptographicHash::Md5));
    f.mgr->RilasciaKivCartella(converted, false);
    f.mgr->RilasciaKivCartella(source, false);
}

void KivActionConvertTest::cancelledSettingsGiveNothing()
{
    ManagerFixture f;
    KivCartella* source = sourceDocument(*f.mgr);
    QVERIFY(source);
    script->AggiungiAnnulla();

    CartellaAppDes target = DoubleEntryWithVat;
    QVERIFY(!source->GetKivAction()->KivAction::ConvertiInNuova(target));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 1);
    f.mgr->RilasciaKivCartella(source, false);
}

KIVARA_REGISTER_TEST(KivActionConvertTest)

#include "tst_kivaction_converti.moc"
