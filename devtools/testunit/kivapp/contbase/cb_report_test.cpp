/*
 * Exercises a flags text made of entries split by semicolons, each a bare name or a name with a
 * value after an equals sign. Every method builds its own VariabileFlags, so the methods share
 * nothing and can run in any order. Within a method the object is edited step by step and read
 * back through the getters, so the checks depend on the order of the lines. Output variables are
 * reused between calls, which is why some are cleared or set to a marker value first.
 */
#include "devtools/testunit/kivapp/contbase/cb_report_test.h"

#include "devtools/testregistry.h"
#include "kivapp/contbase/report/variabileflags.h"

#include <QTest>

void TestVariabileFlags::testCancellaFlag()
{
    VariabileFlags varReport(QStringLiteral("CASA;TETTO=No;Ufficio"));
    varReport.CancellaFlag("CASA");
    QVERIFY(!varReport.GetBooleanFlag("CASA"));
    // Removing one entry leaves the others as they were. Names match in any case, but the value
    // comes back exactly as written, "No".
    QCOMPARE(varReport.GetStringFlag("Tetto"), QStringLiteral("No"));
    QVERIFY(varReport.GetBooleanFlag("ufficio"));
    varReport.CancellaFlag("ufficio");
    QVERIFY(!varReport.GetBooleanFlag("ufficio"));
    QCOMPARE(varReport.GetStringFlag("Tetto"), QStringLiteral("No"));
    varReport.CancellaFlag("tetto");
    // CASA was already removed above, so this also covers removing a name that is not there, which
    // must leave the object usable.
    varReport.CancellaFlag("CASA");
    QVERIFY(!varReport.GetBooleanFlag("ufficio"));
}

void TestVariabileFlags::testGetBooleanFlag()
{
    const VariabileFlags varReport(QStringLiteral("CASA;TETTO=NO;Ufficio"));
    QVERIFY(varReport.GetBooleanFlag("CASA"));
    QVERIFY(varReport.GetBooleanFlag("casa"));
    QVERIFY(varReport.GetBooleanFlag("UFFICIO"));
    QVERIFY(!varReport.GetBooleanFlag("HOTEL"));
    // CAS is a prefix of CASA and CASAX extends it. Both must miss, so a search for a substring
    // would not do.
    QVERIFY(!varReport.GetBooleanFlag("CAS"));
    QVERIFY(!varReport.GetBooleanFlag("CASAX"));
    // The flag counts as set because the name is present. Its value NO is not read as false.
    QVERIFY(varReport.GetBooleanFlag("TETTO"));
    QVERIFY(!varReport.GetBooleanFlag("u"));
}

void TestVariabileFlags::testGetListFlag()
{
    VariabileFlags varReport(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
    QStringList listaValori;
    QVERIFY(varReport.GetListFlag("TETTO", listaValori));
    // The inner parentheses keep the commas of the initializer list from being taken by the
    // preprocessor as further macro arguments.
    QCOMPARE(listaValori, (QStringList { "No", "Si", "Forse" }));
    // Emptied so that the size of 1 below cannot depend on whether the getter replaces or extends
    // the list it is given.
    listaValori.clear();
    // The new text takes the place of the old one: TETTO goes from three values to one, and a
    // value without commas is read as a list of one.
    varReport.Set(QStringLiteral("CASA;TETTO=Si"), true);
    varReport.GetListFlag("TETTO", listaValori);
    QCOMPARE(listaValori.size(), 1);
    QCOMPARE(listaValori.first(), QStringLiteral("Si"));
}

void TestVariabileFlags::testGetStringFlag()
{
    const VariabileFlags varReport(QStringLiteral("CASA;TETTO=No;Ufficio=1"));
    // A flag without a value reads as an empty string, just like the unknown names below, so
    // GetStringFlag alone cannot tell whether a flag is present. GetBooleanFlag can.
    QCOMPARE(varReport.GetStringFlag("CASA"), QString());
    QCOMPARE(varReport.GetStringFlag("UFFICIO"), QStringLiteral("1"));
    QCOMPARE(varReport.GetStringFlag("TETTO"), QStringLiteral("No"));
    QCOMPARE(varReport.GetStringFlag("tetto"), QStringLiteral("No"));
    QCOMPARE(varReport.GetStringFlag("tetton"), QString());
    QCOMPARE(varReport.GetStringFlag("tett"), QString());
}

void TestVariabileFlags::testGetIntFlag()
{
    const VariabileFlags varReport(QStringLiteral("CASA;TETTO=-5;GR22;Ufficio=1"));
    int value = -1;
    // A name without a number is found and yields 0. Starting from -1 shows that the call really
    // wrote the value.
    QVERIFY(varReport.GetIntFlag("CASA", value));
    QCOMPARE(value, 0);
    QVERIFY(varReport.GetIntFlag("UFFICIO", value));
    QCOMPARE(value, 1);
    value = -1;
    QVERIFY(varReport.GetIntFlag("tetto", value));
    QCOMPARE(value, -5);
    // Digits may follow the name directly, without an equals sign: GR22 is found under "gr" and
    // gives 22.
    QVERIFY(varReport.GetIntFlag("gr", value));
    QCOMPARE(value, 22);
    // On a miss the result is false and the output keeps its former content, here the 22 from the
    // call before.
    QVERIFY(!varReport.GetIntFlag("GRS", value));
    QCOMPARE(value, 22);
}

void TestVariabileFlags::testListFlagAdd()
{
    VariabileFlags varReport(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
    QStringList listaValori;
    varReport.ListFlagAdd("tetto", QStringLiteral("Parziale"));
    varReport.GetListFlag("TETTO", listaValori);
    QCOMPARE(listaValori.last(), QStringLiteral("Parziale"));
    listaValori.clear();
    // Si is already in No,Si,Forse,Parziale, so the list stays at four values and Parziale stays
    // last: a duplicate is neither appended nor moved to the end.
    varReport.ListFlagAdd("tetto", QStringLiteral("Si"));
    varReport.GetListFlag("TETTO", listaValori);
    QCOMPARE(listaValori.size(), 4);
    QCOMPARE(listaValori.last(), QStringLiteral("Parziale"));
    listaValori.clear();
    varReport.Set(QString(), true);
    // The name is not in the text yet, so adding a value has to create the flag with a list of
    // one. The value also carries a hyphen and an accented letter, which must survive unchanged.
    varReport.ListFlagAdd("vuoto", QStringLiteral("non-più"));
    varReport.GetListFlag("vuoto", listaValori);
    QCOMPARE(listaValori.size(), 1);
    QCOMPARE(listaValori.first(), QStringLiteral("non-più"));
}

void TestVariabileFlags::testListFlagRemove()
{
    VariabileFlags varReport(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
    QStringList listaValori;
    // Values are matched without regard to case too: "no" takes out "No", and the two that remain
    // keep their order.
    varReport.ListFlagRemove("tetto", QStringLiteral("no"));
    varReport.GetListFlag("TETTO", listaValori);
    QCOMPARE(listaValori.size(), 2);
    QCOMPARE(listaValori.first(), QStringLiteral("Si"));
    QCOMPARE(listaValori.last(), QStringLiteral("Forse"));
    listaValori.clear();
    varReport.ListFlagRemove("tetto", QStringLiteral("si"));
    varReport.ListFlagRemove("tetto", QStringLiteral("forse"));
    varReport.GetListFlag("TETTO", listaValori);
    // Once the last value is gone the list must have no elements, not one empty string, which is
    // what splitting an empty text would give by default.
    QCOMPARE(listaValori.size(), 0);
}

void TestVariabileFlags::testSetBooleanFlag()
{
    VariabileFlags varReport;
    // Clearing a flag that was never set must not create it.
    varReport.SetBooleanFlag("CASA", false);
    QVERIFY(!varReport.GetBooleanFlag("CASA"));
    varReport.SetBooleanFlag("CASA", true);
    QVERIFY(varReport.GetBooleanFlag("CASA"));
    varReport.SetBooleanFlag("UFFICIO", true);
    QVERIFY(varReport.GetBooleanFlag("CASA"));
    QVERIFY(varReport.GetBooleanFlag("UFFICIO"));
    // Only CASA goes; UFFICIO, set after it, has to stay.
    varReport.SetBooleanFlag("CASA", false);
    QVERIFY(!varReport.GetBooleanFlag("CASA"));
    QVERIFY(varReport.GetBooleanFlag("UFFICIO"));
}

void TestVariabileFlags::testSetIntegerFlag()
{
    VariabileFlags varReport;
    int value = -1;
    varReport.SetIntFlag("AZ", 999);
    varReport.GetIntFlag("AZ", value);
    QCOMPARE(value, 999);
    varReport.SetIntFlag("tetto", -45);
    varReport.GetIntFlag("TETTO", value);
    QCOMPARE(value, -45);
    // Setting an existing name replaces its number, 999 by 33, and leaves TETTO at -45. The last
    // read starts with 33 in value, so a call that wrote nothing would be noticed.
    varReport.SetIntFlag("AZ", 33);
    varReport.GetIntFlag("AZ", value);
    QCOMPARE(value, 33);
    varReport.GetIntFlag("TETTO", value);
    QCOMPARE(value, -45);
}

void TestVariabileFlags::testSetStringFlag()
{
    VariabileFlags varReport;
    varReport.SetStringFlag("TESTO", QStringLiteral("aBc"));
    QCOMPARE(varReport.GetStringFlag("testo"), QStringLiteral("aBc"));
    // The minus sign and the inner space belong to the value, which is kept as text and not cut at
    // the space.
    varReport.SetStringFlag("tetto", QStringLiteral("-4 5"));
    QCOMPARE(varReport.GetStringFlag("TETTO"), QStringLiteral("-4 5"));
    varReport.SetStringFlag("AZ", QStringLiteral("33"));
    QCOMPARE(varReport.GetStringFlag("AZ"), QStringLiteral("33"));
    QCOMPARE(varReport.GetStringFlag("TETTO"), QStringLiteral("-4 5"));
}

KIVARA_REGISTER_SELFTEST(TestVariabileFlags)
