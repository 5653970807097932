/*
 * Checks how a line of options such as "CASA;TETTO=No;GR22" is read and rewritten by
 * VariabileFlags. An entry is a bare name, a name with "=" and a value, or a name with a number
 * straight after it. Most cases are rows of a table: a start text, one operation that run() picks
 * by name, the expected answer, the text afterwards and whether the object counts as modified.
 * Further tests cover the splitting of a single entry, values that hold a separator, and the
 * modified mark.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/variabileflags.h"

#include <QRegularExpression>
#include <QTest>

class VariabileFlagsTest : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void entryParsing_data();
    void entryParsing();
    void separatorsInValuesAreRefused();
    void setFlagKeepsAnEqualEntryAndItsMark();
};

namespace {

// The flag methods take char names, so names in the table have to stay within Latin-1. The array
// is returned by value and must be kept in a variable while its constData() is in use.
QByteArray latin(const QString& s)
{
    return s.toLatin1();
}

// Runs one operation and answers its result as text.
QString run(VariabileFlags& f, const QString& op, const QString& name, const QString& arg)
{
    // Lives until the function returns, so the pointers handed to the calls below stay valid.
    const QByteArray n = latin(name);
    if (op == QLatin1String("bool"))
        return f.GetBooleanFlag(n.constData()) ? QStringLiteral("true") : QStringLiteral("false");
    if (op == QLatin1String("string")) {
        // A text no row stores: if it comes back, the call left the caller's variable alone, as it
        // must for an absent flag.
        QString value = QStringLiteral("unchanged");
        const bool found = f.GetStringFlag(n.constData(), value);
        // The form without a fallback variable has to give the same value, or an empty text when
        // the flag is absent. A disagreement gives a result that no row expects, so the row fails.
        if (f.GetStringFlag(n.constData()) != (found ? value : QString()))
            return QStringLiteral("forms disagree");
        return found ? QStringLiteral("found:") + value : QStringLiteral("absent:") + value;
    }
    if (op == QLatin1String("int")) {
        // A start value other than 0, because a bare flag is found with the value 0; 77 in the
        // answer shows the variable was not written.
        int value = 77;
        const bool found = f.GetIntFlag(n.constData(), value);
        return (found ? QStringLiteral("found:") : QStringLiteral("absent:"))
            + QString::number(value);
    }
    if (op == QLatin1String("list")) {
        QStringList values { QStringLiteral("unchanged") };
        const bool found = f.GetListFlag(n.constData(), values);
        return (found ? QStringLiteral("found:") : QStringLiteral("absent:"))
            + values.join(QLatin1Char('|'));
    }
    if (op == QLatin1String("listExist"))
        return f.ListFlagExist(n.constData(), arg) ? QStringLiteral("true")
                                                   : QStringLiteral("false");
    // From here on the operations change the flags and answer nothing themselves; their effect
    // shows in the text and the modified mark that the caller compares. A mistyped operation name
    // ends in "unknown operation" and so fails its row.
    if (op == QLatin1String("listAdd"))
        f.ListFlagAdd(n.constData(), arg);
    else if (op == QLatin1String("listRemove"))
        f.ListFlagRemove(n.constData(), arg);
    else if (op == QLatin1String("cancel"))
        f.CancellaFlag(n.constData());
    else if (op == QLatin1String("setBool"))
        f.SetBooleanFlag(n.constData(), arg == QLatin1String("true"));
    else if (op == QLatin1String("setInt"))
        f.SetIntFlag(n.constData(), arg.toInt());
    else if (op == QLatin1String("setShort"))
        f.SetIntShortFlag(n.constData(), arg.toInt());
    else if (op == QLatin1String("setString"))
        f.SetStringFlag(n.constData(), arg);
    else if (op == QLatin1String("setFlag"))
        f.SetFlag(arg);
    else if (op == QLatin1String("set"))
        f.Set(arg, true);
    else
        return QStringLiteral("unknown operation");
    // Equal to the empty text the rows of changing operations give as their result.
    return QString();
}

} // namespace

void VariabileFlagsTest::operations_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("modified");
    auto row = [](const char* tag, const QString& start, const char* op, const QString& name,
                   const QString& arg, const QString& result, const QString& after, bool modified) {
        // Streams the values in the order in which the columns were added; the column types must
        // match one by one.
        QTest::newRow(tag) << start << QString::fromLatin1(op) << name << arg << result << after
                           << modified;
    };
    // Serves as no argument, no name, an empty answer and an empty flag text alike.
    const QString none;

    const QString t1 = QStringLiteral("CASA;TETTO=NO;Ufficio");
    row("present CASA", t1, "bool", "CASA", none, "true", t1, false);
    row("present casa", t1, "bool", "casa", none, "true", t1, false);
    row("present UFFICIO", t1, "bool", "UFFICIO", none, "true", t1, false);
    row("present with value", t1, "bool", "TETTO", none, "true", t1, false);
    row("absent HOTEL", t1, "bool", "HOTEL", none, "false", t1, false);
    // A name matches as a whole: neither its beginning nor a longer word finds "CASA". Only upper
    // and lower case are ignored.
    row("absent prefix", t1, "bool", "CAS", none, "false", t1, false);
    row("absent longer", t1, "bool", "CASAX", none, "false", t1, false);
    row("absent initial", t1, "bool", "u", none, "false", t1, false);

    const QString t2 = QStringLiteral("CASA;TETTO=No;Ufficio=1");
    // A bare flag is found with an empty value, which differs from an absent one, where the
    // caller's text stays.
    row("text of bare flag", t2, "string", "CASA", none, "found:", t2, false);
    row("text value", t2, "string", "UFFICIO", none, "found:1", t2, false);
    row("text any case", t2, "string", "tetto", none, "found:No", t2, false);
    row("no prefix match", t2, "string", "tett", none, "absent:unchanged", t2, false);
    row("no longer name", t2, "string", "tetton", none, "absent:unchanged", t2, false);

    const QString t3 = QStringLiteral("CASA;TETTO=-5;GR22;Ufficio=1");
    row("int of bare flag", t3, "int", "CASA", none, "found:0", t3, false);
    row("int value", t3, "int", "UFFICIO", none, "found:1", t3, false);
    row("negative int", t3, "int", "tetto", none, "found:-5", t3, false);
    // "GR22" is the name "GR" with 22 straight after it, so asking for "gr" answers 22.
    row("short form int", t3, "int", "gr", none, "found:22", t3, false);
    // "GRS" is another name than "GR" and is not found, so the 77 stays.
    row("int absent keeps value", t3, "int", "GRS", none, "absent:77", t3, false);

    const QString t4 = QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1");
    row("list", t4, "list", "TETTO", none, "found:No|Si|Forse", t4, false);
    row("list absent keeps list", t4, "list", "HOTEL", none, "absent:unchanged", t4, false);
    // A change writes the name as the caller spelt it, here "tetto", and keeps the entry in its
    // place.
    row("list add", t4, "listAdd", "tetto", "Parziale", none,
        "CASA;tetto=No,Si,Forse,Parziale;Ufficio=1", true);
    // Adding a value already in the list leaves everything as it was: the spelling "TETTO" stays
    // and nothing counts as modified.
    row("list add present value", t4, "listAdd", "tetto", "Si", none, t4, false);
    row("list add creates flag", none, "listAdd", "vuoto", "non-più", none, "vuoto=non-più", true);
    // Removal ignores case, so "no" takes out "No", while the look-up in a list further down tells
    // them apart.
    row("list remove ignores case", t4, "listRemove", "tetto", "no", none,
        "CASA;tetto=Si,Forse;Ufficio=1", true);
    // The flag itself outlives its last value and is left as a bare name without "=".
    row("list remove last value leaves bare name", "TETTO=Si", "listRemove", "tetto", "si", none,
        "tetto", true);
    row("list exist is case-sensitive", "TETTO=Si", "listExist", "TETTO", "si", "false", "TETTO=Si",
        false);
    row("list exist", "TETTO=Si", "listExist", "TETTO", "Si", "true", "TETTO=Si", false);
    row("set replaces all", t4, "set", none, "CASA;TETTO=Si", none, "CASA;TETTO=Si", true);

    const QString t5 = QStringLiteral("CASA;TETTO=No;Ufficio");
    row("cancel", t5, "cancel", "CASA", none, none, "TETTO=No;Ufficio", true);
    row("cancel any case", t5, "cancel", "ufficio", none, none, "CASA;TETTO=No", true);
    row("cancel absent", t5, "cancel", "HOTEL", none, none, t5, false);
    // "G", "g2" and "G=3" are three forms of one name and all go; "XA" and "GA" only contain the
    // letter and stay.
    row("cancel every form of a name", "G;XA;g2;G=3;GA", "cancel", "G", none, none, "XA;GA", true);
    // Split at the digit the entry would be "XB" with 0, yet cancelling by the full name "XB0" has
    // to find it.
    row("cancel name ending in digits", "XB0;XA", "cancel", "XB0", none, none, "XA", true);

    // Switching off what is not there is no change and sets no mark.
    row("set bool off when absent", none, "setBool", "CASA", "false", none, none, false);
    row("set bool on", none, "setBool", "CASA", "true", none, "CASA", true);
    // A new entry is put in front of those already present.
    row("set bool keeps others", "CASA", "setBool", "UFFICIO", "true", none, "UFFICIO;CASA", true);
    row("set bool off removes", "UFFICIO;CASA", "setBool", "CASA", "false", none, "UFFICIO", true);
    // The new form replaces "G2" in place; if "G" were only added, the old number would still be
    // read for the same name.
    row("set bool over short form", "G2;XA", "setBool", "G", "true", none, "G;XA", true);

    row("set int new", none, "setInt", "AZ", "999", none, "AZ=999", true);
    row("set int goes first", "AZ=999", "setInt", "tetto", "-45", none, "tetto=-45;AZ=999", true);
    // An existing entry is rewritten where it stands; only new ones go to the front.
    row("set int in place", "tetto=-45;AZ=999", "setInt", "AZ", "33", none, "tetto=-45;AZ=33",
        true);
    // Writing the value already held leaves the modified mark unset.
    row("set int same value", "tetto=-45;AZ=33", "setInt", "AZ", "33", none, "tetto=-45;AZ=33",
        false);
    row("int read after set", "tetto=-45;AZ=33", "int", "TETTO", none, "found:-45",
        "tetto=-45;AZ=33", false);
    row("set short new", "XA", "setShort", "G", "2", none, "G2;XA", true);
    // Setting the short form drops the "=" form of the same name, so "G=1" becomes "G2" and not a
    // second entry.
    row("set short replaces", "G=1;XA", "setShort", "G", "2", none, "G2;XA", true);
    // A negative number cannot take the short form: in "G-2" the first digit stands after the
    // minus, so the name would be read as "G-". It is written with "=" instead.
    row("set short negative reads back", "XA", "setShort", "G", "-2", none, "G=-2;XA", true);

    row("set string keeps value case", none, "setString", "TESTO", "aBc", none, "TESTO=aBc", true);
    row("set string with spaces", none, "setString", "TESTO", "-4 5", none, "TESTO=-4 5", true);
    // An empty value writes the bare name, dropping both the "=" and the old value.
    row("set string empty writes bare name", "DES=x", "setString", "DES", none, none, "DES", true);
    // Values are compared with case, so "total" replaces "Total" and counts as a change.
    row("set flag other value", "DES=Total", "setFlag", none, "DES=total", none, "DES=total", true);
    // Entries the caller does not know survive, and "XACCOUNT" is not taken for "XA" with
    // something after it.
    row("unknown flags stay", "FOO=1;XACCOUNT;ZZ9", "setBool", "XA", "true", none,
        "XA;FOO=1;XACCOUNT;ZZ9", true);
    // Empty entries vanish when the text is read, and that tidying does not count as a
    // modification.
    row("empty parts dropped", "A;;B;", "string", "B", none, "found:", "A;B", false);
}

void VariabileFlagsTest::operations()
{
    QFETCH(QString, start);
    QFETCH(QString, op);
    QFETCH(QString, name);
    QFETCH(QString, arg);
    QFETCH(QString, result);
    QFETCH(QString, after);
    QFETCH(bool, modified);

    VariabileFlags flags(start);
    // Taking over a start text is no modification. With false the mark is only read.
    QVERIFY(!flags.Modified(false));
    QCOMPARE(run(flags, op, name, arg), result);
    QCOMPARE(flags.Get(), after);
    // With true the mark is read and then taken back, which the next line confirms.
    QCOMPARE(flags.Modified(true), modified);
    QVERIFY(!flags.Modified(false));
}

void VariabileFlagsTest::entryParsing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("noDigitSplit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    auto row = [](const char* tag, const QString& entry, bool noDigitSplit, const QString& name,
                   const QString& value) {
        QTest::newRow(tag) << entry << noDigitSplit << name << value;
    };
    row("blanks around short form", " G 2 ", false, "G", "2");
    row("empty value", "A=", false, "A", "");
    // There would be no name before the "=", so the whole text is the name.
    row("leading equals", "=abc", false, "=abc", "");
    // A digit in front is not split off either, for the same reason: the name would be empty.
    row("leading digit", "5X", false, "5X", "");
    row("digits split", "XB0", false, "XB", "0");
    // The last argument switches off the split at a digit, needed for names that end in one.
    row("digits kept", "XB0", true, "XB0", "");
    // The "=" is looked at first; the digit then belongs to the name.
    row("equals wins over digits", "G2=7", false, "G2", "7");
    row("value keeps further equals", "DES=a=b", false, "DES", "a=b");
    // A digit of another script also ends the name, and the value keeps the character as it was
    // typed.
    row("arabic-indic digit", QStringLiteral("T\u0663"), false, "T", QStringLiteral("\u0663"));
    row("only blanks", "   ", false, "", "");
}

void VariabileFlagsTest::entryParsing()
{
    QFETCH(QString, entry);
    QFETCH(bool, noDigitSplit);
    QFETCH(QString, name);
    QFETCH(QString, value);
    // Both start with a text, so a case that expects an empty name or value fails unless the call
    // really writes it.
    QString n = QStringLiteral("x"), v = QStringLiteral("x");
    VariabileFlags().FlagToPair(entry, n, v, noDigitSplit);
    QCOMPARE(n, name);
    QCOMPARE(v, value);
}

// A separator inside a value would split the entry at the next reading and
// change the row's options.
void VariabileFlagsTest::separatorsInValuesAreRefused()
{
    VariabileFlags flags(QStringLiteral("DES=Total;L=a,b"));
    const QRegularExpression warning(QStringLiteral("^Report options: "));
    // One call covers one message and fails the test if that message never comes, hence a call
    // before each refused change.
    QTest::ignoreMessage(QtWarningMsg, warning);
    flags.SetStringFlag("DES", QStringLiteral("x;XA"));
    QTest::ignoreMessage(QtWarningMsg, warning);
    // With a semicolon this would become two entries, "NEW=1" and "XS".
    flags.SetFlag(QStringLiteral("NEW=1;XS"));
    QTest::ignoreMessage(QtWarningMsg, warning);
    // In a list the comma separates too: "c,d" would be read back as two values.
    flags.ListFlagAdd("L", QStringLiteral("c,d"));
    QTest::ignoreMessage(QtWarningMsg, warning);
    flags.ListFlagAdd("L", QStringLiteral("c;d"));
    // A refused change leaves no trace, neither in the text nor in the modified mark.
    QCOMPARE(flags.Get(), QStringLiteral("DES=Total;L=a,b"));
    QVERIFY(!flags.Modified(true));

    // A 10,000-character value without separators is kept whole.
    const QString lungo(10000, QLatin1Char('x'));
    flags.SetStringFlag("DES", lungo);
    // Read back through a second object, so the value has to survive being written out and split
    // again.
    QCOMPARE(VariabileFlags(flags.Get()).GetStringFlag("DES"), lungo);
}

void VariabileFlagsTest::setFlagKeepsAnEqualEntryAndItsMark()
{
    VariabileFlags flags(QStringLiteral("DES=Total"));
    // Differs from the stored entry in the case of the name only, which counts as equal, so the
    // old spelling stays and no mark is set.
    flags.SetFlag(QStringLiteral("des=Total"));
    QCOMPARE(flags.Get(), QStringLiteral("DES=Total"));
    QVERIFY(!flags.Modified(false));
    // The mark is set by hand first, so that Clear(false) has something to take back.
    flags.SetModified(true);
    flags.Clear(false);
    QCOMPARE(flags.Get(), QString());
    QVERIFY(!flags.Modified(false));
    // The position counts from zero and is that of the first digit, not of the last group; -1
    // means there is none.
    QCOMPARE(VariabileFlags::FirstDigitPos(QStringLiteral("ab3c4")), 2);
    QCOMPARE(VariabileFlags::FirstDigitPos(QStringLiteral("abc")), -1);
}

KIVARA_REGISTER_TEST(VariabileFlagsTest)

#include "tst_variabileflags.moc"
