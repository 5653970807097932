/*
 * Checks text and message catalogues through tables of test data, so that one test body serves
 * several catalogue classes. One test walks the whole numeric range of each catalogue, another
 * pins the exact id and wording of chosen entries, and a third checks how a column text is taken
 * apart. The catalogue types are converted to TextDef, and the checks use only what that type
 * offers.
 */
#include "base/tables/tiponomecampocrea.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/texts/cassatext.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/contbase/texts/xbrlmsg.h"
#include "kivapp/contbase/texts/xbrltext.h"

#include <QTest>

#include <functional>

// The double-entry, income-and-expense and XBRL catalogues: every id has its entry, each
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
// QTest::addColumn and QFETCH pass values through Qt's metatype system, so both types must be
// declared before the first function that uses them as a column.
Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(TextDef)

void ModuleCataloguesTest::everyIdHasItsEntry_data()
{
    // The count is the first id past the end: 71 means that ids 0 to 70 must exist and 71 must be
    // empty. Adding an entry to a catalogue means raising its count here.
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("messages");
    // Lists the message ids that are expected to have no help id; it stays empty for text
    // catalogues, where no entry may have one.
    QTest::addColumn<QList<int>>("withoutHelp");
    QTest::newRow("DoppiaText") << Maker([](int i) {
        return DoppiaText(DoppiaText::TextId(i), -1);
    }) << 71 << false << QList<int>();
    QTest::newRow("DoppiaMsg") << Maker([](int i) { return DoppiaMsg(DoppiaMsg::TextId(i), -1); })
                               << 53 << true
                               << QList<int> { DoppiaMsg::CAMBI_NESSUNADIFFERENZA,
                                      DoppiaMsg::CAMBI_INSERIREDATA };
    QTest::newRow("CassaText") << Maker([](int i) { return CassaText(CassaText::TextId(i), -1); })
                               << 21 << false << QList<int>();
    QTest::newRow("CassaMsg") << Maker([](int i) { return CassaMsg(CassaMsg::TextId(i), -1); })
                              << 10 << true << QList<int>();
    QTest::newRow("XbrlText") << Maker([](int i) { return XbrlText(XbrlText::TextId(i), -1); })
                              << 65 << false << QList<int>();
    QTest::newRow("XbrlMsg") << Maker([](int i) { return XbrlMsg(XbrlMsg::TextId(i), -1); }) << 5
                             << true << QList<int>();
}

void ModuleCataloguesTest::everyIdHasItsEntry()
{
    QFETCH(Maker, make);
    QFETCH(int, count);
    QFETCH(bool, messages);
    QFETCH(QList<int>, withoutHelp);
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        const TextDef t = make(i);
        QVERIFY2(!t.isEmpty(), qPrintable(QString::number(i)));
        // A help id must be missing for every text and for the listed messages, and present for
        // all other messages. CAMBI_INSERIREDATA gives true on both sides, and an unlisted
        // DoppiaMsg id gives false on both.
        QCOMPARE(t.helpId().isEmpty(), !messages || withoutHelp.contains(i));
        // Catches two numeric ids that lead to the same entry, which the check for empty entries
        // alone would let through.
        QVERIFY2(!ids.contains(t.id()), qPrintable(t.id()));
        ids.append(t.id());
    }
    // Both neighbours of the valid range must give an empty entry, so a count that is too low
    // fails here.
    QVERIFY(make(count).isEmpty());
    QVERIFY(make(-1).isEmpty());
}

void ModuleCataloguesTest::entries_data()
{
    QTest::addColumn<TextDef>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("source");
    // The explicit TextDef conversion is needed because QTest checks the type of each value
    // against its column. The source is compared character by character, including the space
    // before the second semicolon.
    QTest::newRow("debit account column, trailing space kept")
        << TextDef(DoppiaText(DoppiaText::CD_MOV_CD, -1)) << "DoppiaText::CD_MOV_CD"
        << "AccountDebit;Debit A/C ;Debit account";
    QTest::newRow("two spaces kept")
        << TextDef(DoppiaText(DoppiaText::TOT_TEIDUT2DES, -1)) << "DoppiaText::TOT_TEIDUT2DES"
        << "Loss(+)  Profit(-) from Profit & Loss Statement";
    QTest::newRow("debit-credit total row")
        << TextDef(DoppiaText(DoppiaText::TOT_TEID10DES, -1)) << "DoppiaText::TOT_TEID10DES"
        << "DEBIT-CREDIT difference (should be = 0)";
    QTest::newRow("section kind") << TextDef(DoppiaText(DoppiaText::REP_SEC_VISTA_RICAVI, -1))
                                  << "DoppiaText::REP_SEC_VISTA_RICAVI"
                                  << "Similar to Revenues";
    QTest::newRow("cell-command hint")
        << TextDef(DoppiaText(DoppiaText::TXT_F6_SWAPCONTI, -1)) << "DoppiaText::TXT_F6_SWAPCONTI"
        << "%1 key = swap debit and credit accounts";
    QTest::newRow("last double-entry text")
        << TextDef(DoppiaText(DoppiaText::TXT_CONTOECONOMICO, -1))
        << "DoppiaText::TXT_CONTOECONOMICO"
        << "Income statement";
    QTest::newRow("message on two lines") << TextDef(DoppiaMsg(DoppiaMsg::CAMBI_CISONOSBILANCI, -1))
                                          << "DoppiaMsg::CAMBI_CISONOSBILANCI"
                                          << "Warning: there are imbalances.\nContinue anyway?";
    QTest::newRow("default cash account")
        << TextDef(CassaText(CassaText::CONTI_CONTOCASSA, -1)) << "CassaText::CONTI_CONTOCASSA"
        << "AAAA;Account";
    QTest::newRow("last cash-book column")
        << TextDef(CassaText(CassaText::CD_MOV_EXTRA_IMPORTO_CAT, -1))
        << "CassaText::CD_MOV_EXTRA_IMPORTO_CAT"
        << "CategoryAmount;Category Amt;Amount registred on the category";
    QTest::newRow("cash-book message")
        << TextDef(CassaMsg(CassaMsg::errContoNonTrovato, -1)) << "CassaMsg::errContoNonTrovato"
        << "Account not found";
    // Shares its name and wording with the CassaMsg row above; only the class prefix in the id
    // tells the two entries apart.
    QTest::newRow("same text, other catalogue")
        << TextDef(ContaMsg(ContaMsg::errContoNonTrovato, -1)) << "ContaMsg::errContoNonTrovato"
        << "Account not found";
    QTest::newRow("XBRL table") << TextDef(XbrlText(XbrlText::XBRL_SCRIPTPARAM_NOMETAB, -1))
                                << "XbrlText::XBRL_SCRIPTPARAM_NOMETAB"
                                << "XbrlScriptParam;ScriptParam;Xbrl ScriptParam";
    QTest::newRow("XBRL column") << TextDef(XbrlText(XbrlText::CD_XBRL_CONCEPTS_SUBSTITUTIONGROUP,
        -1)) << "XbrlText::CD_XBRL_CONCEPTS_SUBSTITUTIONGROUP"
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
    QCOMPARE(text.source(), source);
    // An empty help id is accepted here, since everyIdHasItsEntry already checks which entries may
    // lack one.
    if (!text.helpId().isEmpty())
        QCOMPARE(text.helpId(), id);
}

// Column texts hold three parts separated by semicolons: the XML name, the heading and the
// description. In "AccountDebit;Debit A/C ;Debit account", for example, the heading is the middle
// part. A text with its parts in another order would put the wrong words in each place.
void ModuleCataloguesTest::columnTextsSplitIntoTheirParts()
{
    const TipoNomeCampoCrea nome(XbrlText(XbrlText::CD_XBRL_CALCULATION_ORDER, -1), nullptr);
    QCOMPARE(nome.GetNomeCampoXML(), QStringLiteral("XbrlCalculationOrder"));
    QCOMPARE(nome.GetIntestazione(), QStringLiteral("C.Order"));
    QCOMPARE(nome.GetDescrizione(), QStringLiteral("Calculation Order"));
}

// The test class is declared in a source file, so the moc output is included after it, at the end.
KIVARA_REGISTER_TEST(ModuleCataloguesTest)
#include "tst_modulecatalogues.moc"
