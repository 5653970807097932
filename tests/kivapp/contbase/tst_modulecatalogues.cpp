/*
 * Sweeps four text catalogues with one loop and then compares chosen entries, including one of a
 * fifth catalogue, ContaMsg, with their exact id and source text. The sweep can be shared because
 * the data table hands it a function from a number to a TextDef in place of a catalogue type. A
 * last test passes a column text to TipoNomeCampoCrea and checks the parts it is split into.
 */
#include "base/tables/tiponomecampocrea.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/cassamsg.h"
#include "kivapp/contbase/cassatext.h"
#include "kivapp/contbase/contamsg.h"
#include "kivapp/contbase/xbrlmsg.h"
#include "kivapp/contbase/xbrltext.h"

#include <QTest>

#include <functional>

// The income-and-expense and XBRL catalogues: every id has its entry, each
// message its help id, and an id past the end gives nothing.
class ModuleCataloguesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyIdHasItsEntry_data();
    void everyIdHasItsEntry();
    void entries_data();
    void entries();
    void columnTextsSplitIntoTheirParts();
};

using Maker = std::function<TextDef(int)>;
// QFETCH and the data columns keep their values in a QVariant, which needs these types declared to
// the Qt meta-type system.
Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(TextDef)

void ModuleCataloguesTest::everyIdHasItsEntry_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("messages");
    // The number is the count of ids in the catalogue: with 21, the ids 0 to 20 must have an entry
    // and 21 must be empty. A catalogue that gains an entry needs its count raised here, or the
    // check just past the end fails. The cast from int lets the loop ask for values that are no
    // enumerators.
    QTest::newRow("CassaText")
        << Maker([](int i) { return CassaText(CassaText::TextId(i), -1); }) << 21 << false;
    QTest::newRow("CassaMsg")
        << Maker([](int i) { return CassaMsg(CassaMsg::TextId(i), -1); }) << 10 << true;
    QTest::newRow("XbrlText")
        << Maker([](int i) { return XbrlText(XbrlText::TextId(i), -1); }) << 65 << false;
    QTest::newRow("XbrlMsg")
        << Maker([](int i) { return XbrlMsg(XbrlMsg::TextId(i), -1); }) << 5 << true;
}

void ModuleCataloguesTest::everyIdHasItsEntry()
{
    QFETCH(Maker, make);
    QFETCH(int, count);
    QFETCH(bool, messages);
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        const TextDef t = make(i);
        QVERIFY2(!t.isEmpty(), qPrintable(QString::number(i)));
        // Comparing with !messages tests both directions: a message without a help id fails, and
        // so does a plain text that has one.
        QCOMPARE(t.helpId().isEmpty(), !messages);
        // Two numbers leading to the same entry would pass the other checks, so the ids seen so
        // far are kept and a repeated one is reported by name.
        QVERIFY2(!ids.contains(t.id()), qPrintable(t.id()));
        ids.append(t.id());
    }
    // Both ends are tried, the first number past the last entry and -1, and each must give an
    // empty text rather than a neighbouring entry.
    QVERIFY(make(count).isEmpty());
    QVERIFY(make(-1).isEmpty());
}

void ModuleCataloguesTest::entries_data()
{
    QTest::addColumn<TextDef>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("source");
    QTest::newRow("default cash account") << TextDef(CassaText(CassaText::CONTI_CONTOCASSA, -1))
                                          << "CassaText::CONTI_CONTOCASSA" << "AAAA;Account";
    QTest::newRow("last cash-book column")
        << TextDef(CassaText(CassaText::CD_MOV_EXTRA_IMPORTO_CAT, -1))
        << "CassaText::CD_MOV_EXTRA_IMPORTO_CAT"
        << "CategoryAmount;Category Amt;Amount registred on the category";
    QTest::newRow("cash-book message") << TextDef(CassaMsg(CassaMsg::errContoNonTrovato, -1))
                                       << "CassaMsg::errContoNonTrovato" << "Account not found";
    // Both catalogues use the same enumerator name and the same wording, so the prefix of the id
    // is what tells the two entries apart.
    QTest::newRow("same text, other catalogue")
        << TextDef(ContaMsg(ContaMsg::errContoNonTrovato, -1)) << "ContaMsg::errContoNonTrovato"
        << "Account not found";
    QTest::newRow("XBRL table") << TextDef(XbrlText(XbrlText::XBRL_SCRIPTPARAM_NOMETAB, -1))
                                << "XbrlText::XBRL_SCRIPTPARAM_NOMETAB"
                                << "XbrlScriptParam;ScriptParam;Xbrl ScriptParam";
    QTest::newRow("XBRL column")
        << TextDef(XbrlText(XbrlText::CD_XBRL_CONCEPTS_SUBSTITUTIONGROUP, -1))
        << "XbrlText::CD_XBRL_CONCEPTS_SUBSTITUTIONGROUP"
        << "XbrlSubstitutionGroup;Subs Grp;Substition Group";
    QTest::newRow("last XBRL column") << TextDef(XbrlText(XbrlText::CD_XBRL_SCRIPTPARAM_VALUE, -1))
                                      << "XbrlText::CD_XBRL_SCRIPTPARAM_VALUE"
                                      << "XbrlScriptParamValue;Value;Value";
    QTest::newRow("XBRL message") << TextDef(XbrlMsg(XbrlMsg::XBRL_MSG_ELEMENTSAMEBALANCE, -1))
                                  << "XbrlMsg::XBRL_MSG_ELEMENTSAMEBALANCE"
                                  << "Xbrl elements with the same balance %1. AccountId: %2";
}

void ModuleCataloguesTest::entries()
{
    QFETCH(TextDef, text);
    QFETCH(QString, id);
    QFETCH(QString, source);
    QCOMPARE(text.id(), id);
    // The source is compared letter for letter, so a change of wording in a catalogue has to be
    // repeated in the row that quotes it.
    QCOMPARE(text.source(), source);
    // Rows of texts and of messages share this body. Texts have no help id and skip the check; a
    // message must use its own id as help id.
    if (!text.helpId().isEmpty())
        QCOMPARE(text.helpId(), id);
}

void ModuleCataloguesTest::columnTextsSplitIntoTheirParts()
{
    // One column text gives three values: the XML field name, the short heading and the longer
    // description, in the order in which the column entries above list them between semicolons.
    const TipoNomeCampoCrea nome(XbrlText(XbrlText::CD_XBRL_CALCULATION_ORDER, -1), nullptr);
    QCOMPARE(nome.GetNomeCampoXML(), QStringLiteral("XbrlCalculationOrder"));
    QCOMPARE(nome.GetIntestazione(), QStringLiteral("C.Order"));
    QCOMPARE(nome.GetDescrizione(), QStringLiteral("Calculation Order"));
}

KIVARA_REGISTER_TEST(ModuleCataloguesTest)
#include "tst_modulecatalogues.moc"
