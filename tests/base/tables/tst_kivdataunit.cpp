/*
 * Checks KivDataUnit through the small subclass Unit: its names, modified flag, attributes,
 * copying, deferred deletion and link to its document, and also when a Param_ShowDataUnit counts
 * as set. Display name, XML name and header depend on one another, so the order in which they are
 * set decides the result. Most cases pass a null document, as names and attributes need none; the
 * copy constructor and link tests use a real KivCartella.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/param_showdataunit.h"
#include "base/tables/tiponomecampocrea.h"
#include "devtools/testregistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The language is fixed to the C locale, so it does not follow the settings of the machine that
// runs the tests.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

class Unit : public KivDataUnit
{
    Q_OBJECT

public:
    Unit(KivCartella* cartella, int id)
        : KivDataUnit(cartella, id)
    {
    }
    // The parameter is not const, so a const Unit cannot be copied with it; the source has to be a
    // changeable object.
    Unit(Unit& other)
        : KivDataUnit(other)
    {
    }
    int GetTipoDataUnit() const override { return 2; }
};

} // namespace

class KivDataUnitTest : public QObject
{
    Q_OBJECT

private slots:
    void headerFallsBackToName();
    void setNameKeepsAnExistingXmlName_data();
    void setNameKeepsAnExistingXmlName();
    void setNameXmlMakesAFieldName_data();
    void setNameXmlMakesAFieldName();
    void setNameFromNamesSetsAllFour();
    void modifiedSignalComesBeforeTheFlag();
    void copyTakesOverAllButHeadersAndProtection();
    void attributes();
    void copyAllFromCopiesAttributes();
    void scheduleDeleteWarnsThenDeletesLater();
    void documentLinks();
    void showPositionIsSetOnlyWhenAnyPartIs_data();
    void showPositionIsSetOnlyWhenAnyPartIs();
};

void KivDataUnitTest::headerFallsBackToName()
{
    Unit unit(nullptr, 100);
    QSignalSpy names(&unit, &KivDataUnit::NameChanged);
    unit.SetName(QStringLiteral("Accounts"));
    QCOMPARE(unit.GetHeader(), QStringLiteral("Accounts"));
    unit.SetHeader(QStringLiteral("Chart"));
    QCOMPARE(unit.GetHeader(), QStringLiteral("Chart"));
    // An empty header removes the title, and GetHeader gives the name again. This call signals
    // too, which makes three signals together with SetName and the first SetHeader.
    unit.SetHeader(QString());
    QCOMPARE(unit.GetHeader(), QStringLiteral("Accounts"));
    QCOMPARE(names.count(), 3);
}

void KivDataUnitTest::setNameKeepsAnExistingXmlName_data()
{
    QTest::addColumn<QString>("xmlBefore");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("xmlAfter");
    QTest::newRow("kept") << "Costs"
                          << "Cost centres"
                          << "Costs";
    // An empty xmlBefore means that no XML name is set first. SetName then makes one: each word
    // starts with a capital and the blank goes.
    QTest::newRow("made") << ""
                          << "Cost centres"
                          << "CostCentres";
    QTest::newRow("brackets") << ""
                              << "Memorized text (Transactions)"
                              << "MemorizedText_Transactions";
}

void KivDataUnitTest::setNameKeepsAnExistingXmlName()
{
    QFETCH(QString, xmlBefore);
    QFETCH(QString, name);
    QFETCH(QString, xmlAfter);
    Unit unit(nullptr, 100);
    if (!xmlBefore.isEmpty())
        unit.SetNameXML(xmlBefore);
    unit.SetName(name);
    QCOMPARE(unit.GetName(), name);
    QCOMPARE(unit.GetNameXML(), xmlAfter);
}

void KivDataUnitTest::setNameXmlMakesAFieldName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number in brackets") << "cost centres (2)"
                                        << "CostCentres_2";
    QTest::newRow("words in brackets") << "Memorized text (Transactions)"
                                       << "MemorizedText_Transactions";
    // Unit names follow the field-name rule, which keeps one leading separator.
    QTest::newRow("leading separators") << "..Report: 2020.."
                                        << "_Report_2020";
}

void KivDataUnitTest::setNameXmlMakesAFieldName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Unit unit(nullptr, 100);
    QSignalSpy names(&unit, &KivDataUnit::NameChanged);
    unit.SetNameXML(text);
    // In ..Report: 2020.. the two leading dots become one underscore, colon and blank become
    // another, and the trailing dots go, which gives _Report_2020.
    QCOMPARE(unit.GetNameXML(), expected);
    unit.SetName(QStringLiteral("Other"));
    QCOMPARE(unit.GetNameXML(), expected);
    // The one signal comes from SetName; changing the XML name sends none.
    QCOMPARE(names.count(), 1);
}

void KivDataUnitTest::setNameFromNamesSetsAllFour()
{
    Unit unit(nullptr, 1000);
    // This name must not survive: the SetName used below replaces the XML name, while the one
    // taking a plain text keeps it.
    unit.SetNameXML(QStringLiteral("Old"));
    const TipoNomeCampoCrea nomi(AppText(AppText::STATISTICA_NOMETAB, -1), nullptr);
    unit.SetName(nomi);
    QCOMPARE(unit.GetNameXML(), nomi.GetNomeCampoXML());
    QCOMPARE(unit.GetName(), nomi.GetNomeCampo());
    QCOMPARE(unit.GetHeader2(), nomi.GetDescrizione());
    QVERIFY(!unit.GetNameXML().isEmpty());
}

void KivDataUnitTest::modifiedSignalComesBeforeTheFlag()
{
    Unit unit(nullptr, 1000);
    QList<bool> seen;
    // The listener runs inside SetModified, so it reads the flag as it stands when the signal goes
    // out.
    connect(&unit, &KivDataUnit::DataModified, this, [&]() { seen.append(unit.IsModified()); });

    unit.SetModified(true);
    QVERIFY(unit.IsModified());
    // Marking an already modified unit signals again, and now the listener reads true, the second
    // value in the list.
    unit.SetModified(true);
    unit.SetModified(false);
    QVERIFY(!unit.IsModified());

    // Sent on every marking, never on clearing; the listener sees the old flag.
    QCOMPARE(seen, QList<bool>({ false, true }));
}

void KivDataUnitTest::copyTakesOverAllButHeadersAndProtection()
{
    KivCartella cartella(options());
    // Declared after cartella, so the units are destroyed before the document they point to.
    Unit source(&cartella, 1001);
    source.SetName(TipoNomeCampoCrea(AppText(AppText::STATISTICA_NOMETAB, -1), nullptr));
    source.SetHeader(QStringLiteral("Title"));
    source.SetName(QStringLiteral("Texts"));
    source.SetSalvaConRighe(true);
    source.SetSalvaSenzaRighe(true);
    source.SetVisibile(true);
    source.SetModified(true);
    source.SetTabProtetta(true);
    source.SetIdTabellaSeguita(101);
    source.SetIdTabellaOrigine(102);
    source.SetIdTabellaCopia(103);
    source.SetIdListaCopia(2);
    source.SetOrdineVisualizzazione(992);
    source.SetAttribute(7, QStringLiteral("seven"));

    Unit copy(source);

    QCOMPARE(copy.GetCartella(), &cartella);
    QCOMPARE(copy.GetId(), 1001);
    QCOMPARE(copy.GetName(), QStringLiteral("Texts"));
    QCOMPARE(copy.GetNameXML(), source.GetNameXML());
    QVERIFY(copy.IsSalvaConRighe());
    QVERIFY(copy.IsSalvaSenzaRighe());
    QVERIFY(copy.IsVisibile());
    QVERIFY(copy.IsModified());
    QCOMPARE(copy.GetIdTabellaSeguita(), 101);
    QCOMPARE(copy.GetIdTabellaOrigine(), 102);
    QCOMPARE(copy.GetIdTabellaCopia(), 103);
    QCOMPARE(copy.GetIdListaCopia(), 2);
    QCOMPARE(copy.GetOrdineVisualizzazione(), 992);
    QCOMPARE(copy.GetAttribute(7), QStringLiteral("seven"));

    QVERIFY(source.IsTabProtetta());
    QVERIFY(!copy.IsTabProtetta());
    // The copy has no header of its own, so GetHeader falls back to the name Texts and Title is
    // not seen.
    QCOMPARE(copy.GetHeader(), QStringLiteral("Texts"));
    QVERIFY(copy.GetHeader2().isEmpty());

    // The copy's attributes are its own.
    copy.SetAttribute(7, QStringLiteral("changed"));
    QCOMPARE(source.GetAttribute(7), QStringLiteral("seven"));
}

void KivDataUnitTest::attributes()
{
    Unit unit(nullptr, 100);
    QVERIFY(unit.GetAttribute(3).isEmpty());
    unit.SetAttribute(3, QStringLiteral("three"));
    unit.SetAttribute(4, QStringLiteral("four"));
    QCOMPARE(unit.GetAttribute(3), QStringLiteral("three"));
    unit.SetAttribute(3, QString());
    QVERIFY(unit.GetAttribute(3).isEmpty());
    QCOMPARE(unit.GetAttribute(4), QStringLiteral("four"));
    unit.ClearAttributes();
    QVERIFY(unit.GetAttribute(4).isEmpty());
    // Numbers outside the field range are not stored.
    unit.SetAttribute(0, QStringLiteral("zero"));
    unit.SetAttribute(40000, QStringLiteral("big"));
    QVERIFY(unit.GetAttribute(0).isEmpty());
    QVERIFY(unit.GetAttribute(40000).isEmpty());
}

void KivDataUnitTest::copyAllFromCopiesAttributes()
{
    Unit source(nullptr, 100);
    source.SetAttribute(1, QStringLiteral("one"));
    Unit target(nullptr, 101);
    target.SetAttribute(2, QStringLiteral("two"));
    // Copying replaces the whole set of attributes: 2 is gone afterwards and not mixed with 1.
    QVERIFY(target.CopyAllFrom(&source));
    QCOMPARE(target.GetAttribute(1), QStringLiteral("one"));
    QVERIFY(target.GetAttribute(2).isEmpty());
    // A null source answers true and keeps what is there.
    QVERIFY(target.CopyAllFrom(nullptr));
    QCOMPARE(target.GetAttribute(1), QStringLiteral("one"));
    QVERIFY(!target.MergeDati(&source, true));
}

void KivDataUnitTest::scheduleDeleteWarnsThenDeletesLater()
{
    // QPointer turns null when the object is destroyed, so it tells a pending deletion from one
    // carried out.
    QPointer<Unit> unit = new Unit(nullptr, 1000);
    QSignalSpy warned(unit.data(), &KivDataUnit::AboutToDelete);
    unit->ScheduleDelete();
    QCOMPARE(warned.count(), 1);
    QVERIFY(!unit.isNull());
    // Deferred deletion waits for the event loop. None runs between these lines, so the event is
    // delivered by hand; without this call the unit would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(unit.isNull());
}

void KivDataUnitTest::documentLinks()
{
    KivCartella cartella(options());
    auto* action = new KivAction(&cartella, options());
    cartella.SetKivAction(action);
    Unit unit(&cartella, 103);
    QCOMPARE(unit.GetKivAction(), action);
    QCOMPARE(unit.GetDataID_CsKey1(), QStringLiteral("TABELLA_103"));
    // A unit without a document answers null instead of an action. The cast gives both sides of
    // QCOMPARE the same type.
    QCOMPARE(Unit(nullptr, 22000).GetKivAction(), static_cast<KivAction*>(nullptr));
}

void KivDataUnitTest::showPositionIsSetOnlyWhenAnyPartIs_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("set");
    // For view, row and column -1 means unset, as 0 is a valid index there; for extra it is 0 that
    // means unset. So view 0 alone already counts as a position.
    QTest::newRow("none") << -1 << -1 << -1 << 0 << false;
    QTest::newRow("view") << 0 << -1 << -1 << 0 << true;
    QTest::newRow("row") << -1 << 3 << -1 << 0 << true;
    QTest::newRow("column") << -1 << -1 << 2 << 0 << true;
    QTest::newRow("extra") << -1 << -1 << -1 << 1 << true;
}

void KivDataUnitTest::showPositionIsSetOnlyWhenAnyPartIs()
{
    QFETCH(int, view);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, extra);
    QFETCH(bool, set);

    Param_ShowDataUnit param(103, view, row, column);
    QCOMPARE(param.nrTabella, 103u);
    QVERIFY(param.flag);
    param.valoreExtra = extra;
    // HasDefaultValues answers true as soon as one part is set, and false when none is.
    QCOMPARE(param.HasDefaultValues(), set);

    const Param_ShowDataUnit fresh;
    QCOMPARE(fresh.nrTabella, 0u);
    QVERIFY(!fresh.HasDefaultValues());
}

// A Q_OBJECT class defined in a source file needs its moc output included there; Unit and the test
// class both depend on the include below.
KIVARA_REGISTER_TEST(KivDataUnitTest)

#include "tst_kivdataunit.moc"
