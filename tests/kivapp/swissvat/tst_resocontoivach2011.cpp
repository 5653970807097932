/*
 * Builds small Swiss VAT books, prints the effective-method return from them and compares the
 * figures and printed attributes with expected text. Tests on a book follow one path: add VAT
 * codes and transactions, recalculate where there are any, create the report, then construct a
 * Stampa, whose build fills the report's amounts and messages before they are read. Tests of
 * totals or formatting alone use a report without an accounting engine and set the records or
 * rounding themselves. Expected amounts come in two styles, plain for values read from the records
 * and grouped for values read from the printed form.
 */
#include "devtools/testregistry.h"
#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldo2011.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/swissvat/swissvatbooks.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"

#include <QScopeGuard>
#include <QTest>

namespace {

// The report of the book with two amount decimals, as the window opens it.
std::unique_ptr<ResocontoIvaCh2011> report(SwissVatBook& b)
{
    // The report works on the book's engine, so the book has to outlive it. The tests declare the
    // book first, which destroys the report before the book.
    auto r = std::make_unique<ResocontoIvaCh2011>(b.motore);
    // Rounding is set before the first build because the printed amounts take their number of
    // decimals from it.
    r->arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    return r;
}

// Reads one figure of a form line after a build or a call to CalcolaTotali. A code that GetImporti
// does not find gives a decimal made from the text NaN instead of the untouched amounts of the
// local record.
CDecimal importo(const ResocontoIvaChBase& r, const QString& code,
    ResocontoIvaChBase::Importo quale = ResocontoIvaChBase::Importo::Amount)
{
    // Only the code is set here; GetImporti looks the line up by it and fills in the three
    // amounts.
    ResocontoIvaChBase::FormCode record(code);
    if (!r.GetImporti(record))
        return CDecimal(QStringLiteral("NaN"));
    switch (quale) {
    case ResocontoIvaChBase::Importo::Taxable:
        return record.vatTaxable;
    case ResocontoIvaChBase::Importo::Posted:
        return record.vatPosted;
    default:
        return record.vatAmount;
    }
}

// Gives two decimals without group separators, so a record value reads 1000.00 where the printed
// form shows 1'000.00.
QString testo(const CDecimal& d)
{
    return d.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), true);
}

} // namespace

// The effective-method return: amounts through the Gr1 column, signs,
// totals, checks, texts and the printed form of real books.
class ResocontoIvaCh2011Test : public QObject
{
    Q_OBJECT

private slots:
    void salesAndPurchasesFillTheCiphers();
    // Qt Test takes a slot ending in _data as the source of rows for the slot of the same name,
    // which then runs once per row. The two names have to be changed together.
    void totals_data();
    void totals();
    void gr1Checks_data();
    void gr1Checks();
    void emptyVatCodesGiveZerosAndNoMessage();
    void rebuildShowsEachMessageOnce();
    void periodLimitsTheAmounts();
    void longAmountsKeepTheirCents();
    void languages_data();
    void languages();
    void formattaImporto_data();
    void formattaImporto();
    void headerRows();
    void controlStatus_data();
    void controlStatus();
    void formAttributesInOrder();
};

// Follows three bookings at 8% from the journal to the form. Gross 1080.00 splits into 1000.00 and
// 80.00 VAT, 108.00 into 100.00 and 8.00, and the 54.00 reduction contains 4.00 VAT. The form
// therefore declares 80.00 - 8.00 = 72.00 due.
void ResocontoIvaCh2011Test::salesAndPurchasesFillTheCiphers()
{
    SwissVatBook b;
    // QVERIFY leaves the test at once on failure, so nothing below touches a book whose engine
    // could not be opened.
    QVERIFY(b.valido());
    // Two ciphers in Gr1 send the same amounts to two form lines: 200 for the turnover and 301 for
    // the tax.
    b.codice(QStringLiteral("D8"), QStringLiteral("200;301"), QStringLiteral("8.00"), true);
    b.codice(QStringLiteral("V8"), QStringLiteral("400"), QStringLiteral("8.00"), false);
    b.codice(QStringLiteral("R"), QStringLiteral("235"), QStringLiteral("8.00"), true);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), QStringLiteral("D8"));
    b.acquisto(QStringLiteral("20260111"), QStringLiteral("108.00"), QStringLiteral("V8"));
    // A reduction of the consideration, booked as a negative sale.
    b.vendita(QStringLiteral("20260112"), QStringLiteral("-54.00"), QStringLiteral("R"));
    // The transactions hold only gross amounts and a VAT code. The recalculation splits off the
    // VAT, so it runs after the last row is added and before the report reads the book.
    b.ricalcola();
    auto r = report(b);
    // This build computes the amounts, so it has to come before the importo calls even though the
    // printed values are used only further down.
    Stampa s(*r);
    using I = ResocontoIvaChBase::Importo;
    QCOMPARE(testo(importo(*r, "200", I::Taxable)), QStringLiteral("1000.00"));
    QCOMPARE(testo(importo(*r, "301", I::Taxable)), QStringLiteral("1000.00"));
    QCOMPARE(testo(importo(*r, "301", I::Posted)), QStringLiteral("80.00"));
    QCOMPARE(testo(importo(*r, "400", I::Posted)), QStringLiteral("8.00"));
    // 235 keeps the journal's sign.
    const CDecimal riduzione(r->GetImportiVatCode(QStringLiteral("R")).CampoDatiGetString(1));
    // Without this check, two zeros would satisfy the comparison with cipher 235 and prove nothing
    // about the sign.
    QVERIFY(!riduzione.IsZero());
    QCOMPARE(testo(importo(*r, "235", I::Taxable)), testo(riduzione));
    // The books' total and the form's total carry opposite signs, so the control is their sum:
    // -76.00 + 72.00 = -4.00.
    QCOMPARE(testo(importo(*r, "TVA_KIV_TOT")), QStringLiteral("-76.00"));
    QCOMPARE(testo(importo(*r, "TVA_AMOUNT_TOT")), QStringLiteral("72.00"));
    // The reduction's VAT feeds no tax cipher: the books and the form differ.
    QCOMPARE(testo(importo(*r, "TVA_KIV_REP_DIF")), QStringLiteral("-4.00"));
    QCOMPARE(s.valori.valore("TVA_200"), QStringLiteral("1'000.00"));
    QCOMPARE(s.valori.valore("TVA_301_POST"), QStringLiteral("80.00"));
    QCOMPARE(s.valori.valore("TVA_500"), QStringLiteral("72.00"));
    QCOMPARE(s.valori.valore("TVA_510"), QStringLiteral("0.00"));
    // Fixes the size of the code list, which also holds total and control lines. Adding or
    // removing a form code means changing this number.
    QCOMPARE(r->codici.count(), 33);
}

void ResocontoIvaCh2011Test::totals_data()
{
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("totale");
    QTest::addColumn<QString>("dovuto");
    QTest::addColumn<QString>("credito");
    QTest::newRow("tax due") << "1000" << "400" << "600.00" << "600.00" << "0.00";
    QTest::newRow("credit") << "400" << "1000" << "-600.00" << "0.00" << "600.00";
    QTest::newRow("even") << "400" << "400" << "0.00" << "0.00" << "0.00";
}

// Needs no accounting: CaricaCodici creates the lines, the test writes the posted VAT into 300 and
// 410, and CalcolaTotali derives the rest. With 400 and 1000 the total is -600.00, so 500 stays at
// 0.00 and 510 gets 600.00 without the minus.
void ResocontoIvaCh2011Test::totals()
{
    QFETCH(QString, c);
    QFETCH(QString, d);
    ResocontoIvaCh2011 r(nullptr);
    r.CaricaCodici();
    // Iterates by reference so that the amounts land in the report's own records; a copy would
    // leave the totals at zero.
    for (auto& record : r.codici) {
        if (record.code == QLatin1String("300"))
            record.vatPosted = CDecimal(c);
        if (record.code == QLatin1String("410"))
            record.vatPosted = CDecimal(d);
    }
    r.CalcolaTotali();
    QTEST(testo(importo(r, "TVA_AMOUNT_TOT")), "totale");
    QTEST(testo(importo(r, "500", ResocontoIvaChBase::Importo::Posted)), "dovuto");
    QTEST(testo(importo(r, "510", ResocontoIvaChBase::Importo::Posted)), "credito");
}

void ResocontoIvaCh2011Test::gr1Checks_data()
{
    QTest::addColumn<QString>("gr1");
    QTest::addColumn<QStringList>("messaggi");
    QTest::addColumn<QString>("cifra200");
    QTest::addColumn<bool>("differenza");
    QTest::newRow("empty with amounts")
        << "" << QStringList { "Tabelle MwSt/USt, MwSt/USt Code 'D8': MwSt/USt Ziffer fehlt" }
        << "0.00" << true;
    // A rejected entry does not stop the others: 200 still receives its 1000.00.
    QTest::newRow("one invalid entry")
        << "200;302"
        << QStringList { "Der MwSt/Ust Code '302' in der effektiven Abrechnung ist nicht gültig" }
        << "1000.00" << true;
    // Entries are not trimmed, so the blank becomes part of the code and is quoted in the message.
    QTest::newRow("blank after the separator")
        << "200; 205"
        << QStringList { "Der MwSt/Ust Code ' 205' in der effektiven Abrechnung ist nicht gültig" }
        << "1000.00" << true;
    // Empty entries between separators are skipped silently, unlike the entry of a single blank in
    // the last row, which is reported.
    QTest::newRow("repeated separators") << ";200;;" << QStringList() << "1000.00" << true;
    QTest::newRow("tax cipher") << "200;301" << QStringList() << "1000.00" << false;
    // This entry is accepted without a message but feeds no line, so the VAT shows up only as a
    // difference.
    QTest::newRow("no form line") << "xxx" << QStringList() << "0.00" << true;
    // Repeating a cipher does not add the amount again: 300 entries of 200 still give 1000.00.
    QTest::newRow("hundreds of entries")
        << QStringLiteral("200;").repeated(300) + QStringLiteral("301") << QStringList()
        << "1000.00" << false;
    QTest::newRow("letters and blanks")
        << "abc; ;301"
        << QStringList { "Der MwSt/Ust Code 'abc' in der effektiven Abrechnung ist nicht gültig",
               "Der MwSt/Ust Code ' ' in der effektiven Abrechnung ist nicht gültig" }
        << "0.00" << false;
}

void ResocontoIvaCh2011Test::gr1Checks()
{
    QFETCH(QString, gr1);
    SwissVatBook b;
    QVERIFY(b.valido());
    b.codice(QStringLiteral("D8"), gr1, QStringLiteral("8.00"), true);
    // A code without amounts in the period is never checked.
    b.codice(QStringLiteral("UNUSED"), QString(), QStringLiteral("8.00"), true);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), QStringLiteral("D8"));
    b.ricalcola();
    auto r = report(b);
    Stampa s(*r);
    // The comparison of 299 with the taxable supplies has its own test.
    QStringList codici = r->listaErrori;
    // The message is looked up in the report's loaded texts, so the filter matches in whatever
    // language the report was built. What remains are the messages about Gr1.
    codici.removeAll(r->testi.value(QStringLiteral("err8")));
    QTEST(codici, "messaggi");
    QTEST(testo(importo(*r, "200", ResocontoIvaChBase::Importo::Taxable)), "cifra200");
    QFETCH(bool, differenza);
    // With 301 in Gr1 the form declares the same 80.00 as the books and the control is zero;
    // without it the 80.00 stays open.
    QCOMPARE(!importo(*r, "TVA_KIV_REP_DIF").IsZero(), differenza);
    // Printed messages are numbered from 0 in list order. The unfiltered list is used here,
    // because the removed message is printed too.
    for (int i = 0; i < r->listaErrori.count(); ++i)
        QCOMPARE(s.valori.valore(QStringLiteral("ERROR%1").arg(i)), r->listaErrori.at(i));
}

// Covers a book with accounts but no VAT codes or transactions: the build has to succeed, leave
// zeros in the records and print no message attribute.
void ResocontoIvaCh2011Test::emptyVatCodesGiveZerosAndNoMessage()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    b.ricalcola();
    auto r = report(b);
    Stampa s(*r);
    QVERIFY(r->listaErrori.isEmpty());
    for (const auto& record : qAsConst(r->codici)) {
        QVERIFY2(record.vatTaxable.IsZero() && record.vatPosted.IsZero()
                && record.vatAmount.IsZero(),
            qPrintable(record.code));
    }
    QCOMPARE(s.valori.valore("TVA_500"), QStringLiteral("0.00"));
    QCOMPARE(s.valori.valore("TVA_510"), QStringLiteral("0.00"));
    QVERIFY(!s.valori.nomi().contains(QStringLiteral("ERROR0")));
}

// Two builds of the same report object must give identical output. Messages therefore have to
// start afresh with each build; if they piled up, the list would hold four entries and ERROR2
// would appear.
void ResocontoIvaCh2011Test::rebuildShowsEachMessageOnce()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    b.codice(QStringLiteral("D8"), QStringLiteral("200;999"), QStringLiteral("8.00"), true);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), QStringLiteral("D8"));
    b.ricalcola();
    auto r = report(b);
    Stampa prima(*r);
    Stampa seconda(*r);
    QCOMPARE(r->listaErrori.count(), 2); // 999, and 299 against the taxable supplies
    QCOMPARE(prima.valori.valori, seconda.valori.valori);
    QVERIFY(!seconda.valori.nomi().contains(QStringLiteral("ERROR2")));
}

// The January sale is worth 1000.00 net and the April sale 2000.00. The second quarter thus shows
// 2'000.00 and the whole period 3'000.00, with the same report object reused and the period
// changed before each build.
void ResocontoIvaCh2011Test::periodLimitsTheAmounts()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    b.codice(QStringLiteral("D8"), QStringLiteral("200;301"), QStringLiteral("8.00"), true);
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), QStringLiteral("D8"));
    b.vendita(QStringLiteral("20260410"), QStringLiteral("2160.00"), QStringLiteral("D8"));
    b.ricalcola();
    auto r = report(b);
    r->SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    Stampa s(*r);
    QCOMPARE(s.valori.valore("TVA_200"), QStringLiteral("2'000.00"));
    QCOMPARE(s.valori.valore("PeriodBegin"),
        CStringNumero::ConvSNumToIntDate_YearThousand(QStringLiteral("20260401"), QString()));
    // A reversed period holds no day: nothing counts, nothing breaks.
    r->SetPeriodo(QStringLiteral("20260630"), QStringLiteral("20260101"));
    Stampa rovesciato(*r);
    QCOMPARE(rovesciato.valori.valore("TVA_200"), QStringLiteral("0.00"));
    // Lifts the limits set above, which otherwise stay in force for later builds.
    r->SetPeriodoAll();
    Stampa tutto(*r);
    QCOMPARE(tutto.valori.valore("TVA_200"), QStringLiteral("3'000.00"));
    // The whole period prints the accounting's dates.
    QCOMPARE(tutto.valori.valore("PeriodEnd"),
        CStringNumero::ConvSNumToIntDate_YearThousand(b.motore->datiBaseConta.DataFine, QString()));
}

// The amounts are passed as text and stay decimal throughout: 1234567890123.45 less 0.01 has to
// end in exactly .44.
void ResocontoIvaCh2011Test::longAmountsKeepTheirCents()
{
    ResocontoIvaCh2011 r(nullptr);
    r.arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    r.CaricaCodici();
    for (auto& record : r.codici) {
        if (record.code == QLatin1String("300"))
            record.vatPosted = CDecimal(QStringLiteral("1234567890123.45"));
        if (record.code == QLatin1String("400"))
            record.vatPosted = CDecimal(QStringLiteral("0.01"));
    }
    r.CalcolaTotali();
    QCOMPARE(testo(importo(r, "500", ResocontoIvaChBase::Importo::Posted)),
        QStringLiteral("1234567890123.44"));
}

// The language is the first two characters of the locale, with their case kept. A language without
// texts of its own falls back to German, and the lookup is case sensitive: "IT" stays as the
// language but gets the German title.
void ResocontoIvaCh2011Test::languages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("en_US") << "en_US" << "en" << "MWST-Abrechnung (effektive Methode)";
    QTest::newRow("it_CH") << "it_CH" << "it" << "Dichiarazione IVA (metodo sull'effettivo)";
    QTest::newRow("fr") << "fr" << "fr" << "Déclaration TVA (méthode effective)";
    QTest::newRow("IT") << "IT" << "IT" << "MWST-Abrechnung (effektive Methode)";
    QTest::newRow("one character") << "i" << "i" << "MWST-Abrechnung (effektive Methode)";
}

void ResocontoIvaCh2011Test::languages()
{
    QFETCH(QString, locale);
    SwissVatBook b;
    QVERIFY(b.valido());
    auto r = report(b);
    // Loads French first so that the second call has texts to replace; a leftover would show as a
    // French title in the other rows.
    r->SetLocal(QStringLiteral("fr_CH"));
    r->SetLocal(locale);
    QTEST(r->lingua, "lingua");
    QTEST(r->testi.value(QStringLiteral("report-name")), "titolo");
    QCOMPARE(r->testi.count(), 55);
    Stampa s(*r);
    // The version ends with the requested language, even when the texts shown are the German
    // fallback.
    QCOMPARE(s.valori.valore("ReportVersion"), QStringLiteral("20160601ef_") + r->lingua);
    // The effective report has no flat-rate texts; the flat-rate one none of
    // the effective form.
    QVERIFY(r->testi.value(QStringLiteral("txt54")).isEmpty());
    // The flat-rate report is given the same locale to check that the two text sets stay separate.
    // A key that is not loaded yields an empty string.
    ResocontoIvaChASaldo2011 saldo(nullptr);
    saldo.SetLocal(locale);
    QCOMPARE(saldo.testi.count(), 52);
    QVERIFY(saldo.testi.value(QStringLiteral("txt9")).isEmpty());
}

void ResocontoIvaCh2011Test::formattaImporto_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<int>("decimali");
    QTest::addColumn<bool>("virgola");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("grouped") << "1234.5" << 2 << false << "1'234.50";
    // Half up works on the size of the number, so -1234.567 moves away from zero to -1'234.57.
    QTest::newRow("negative half up") << "-1234.567" << 2 << false << "-1'234.57";
    QTest::newRow("millions") << "1234567.4" << 2 << false << "1'234'567.40";
    // Six digits fill two groups exactly, the case where a separator could slip in between the
    // minus and the first digit.
    QTest::newRow("no group after the minus") << "-123456" << 2 << false << "-123'456.00";
    QTest::newRow("rounded down") << "999.994" << 2 << false << "999.99";
    QTest::newRow("rounds to zero") << "0.004" << 2 << false << "0.00";
    QTest::newRow("zero") << "0" << 2 << false << "0.00";
    QTest::newRow("decimal comma") << "1234.5" << 2 << true << "1'234,50";
    // Zero prints as the fixed text 0.00, whatever the decimal separator; the last row shows the
    // same for the number of decimals.
    QTest::newRow("zero with decimal comma") << "0" << 2 << true << "0.00";
    QTest::newRow("no decimals") << "1234.5" << 0 << false << "1'235";
    QTest::newRow("zero without decimals") << "0" << 0 << false << "0.00";
}

void ResocontoIvaCh2011Test::formattaImporto()
{
    QFETCH(QString, valore);
    QFETCH(int, decimali);
    QFETCH(bool, virgola);
    // The default separators, or a decimal comma with the same grouping.
    SetupInternazionale regionale;
    // Fills the settings from the C locale first, so that the two separators assigned next are not
    // overwritten.
    regionale.AggiornaDati(QLocale::c());
    regionale.groupSeparator = QLatin1Char('\'');
    regionale.decimalPoint = virgola ? QLatin1Char(',') : QLatin1Char('.');
    SetupInternazionale* prima = CStart::setupInt;
    CStart::setupInt = &regionale;
    // The global pointer refers to a local object during the test. The guard restores it on
    // leaving, also when QTEST returns early, and being declared after that object it runs before
    // the object is destroyed.
    const auto ripristina = qScopeGuard([prima]() { CStart::setupInt = prima; });
    ResocontoIvaCh2011 r(nullptr);
    r.arrotondamento = CArrotonda(decimali, CArrotonda::ARROT_HALF_UP);
    QTEST(r.FormattaImporto(CDecimal(valore)), "atteso");
    // The overload for double has to print the same text as the decimal one.
    QTEST(r.FormattaImporto(valore.toDouble()), "atteso");
}

void ResocontoIvaCh2011Test::headerRows()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    // A reference into the book's own data: the changes made further down reach the existing
    // report at its next build.
    DatiBaseIndirizzo& indirizzo = b.cartella->GetDatiBase().indirizzo;
    indirizzo.company = QStringLiteral("Muster AG");
    indirizzo.city = QStringLiteral("Bern");
    auto r = report(b);
    {
        Stampa s(*r);
        // Checked before the cast below, which takes the first child of the header and treats it
        // as a table.
        QCOMPARE(s.doc.GetHeader()->GetChilds().count(), 1);
        const auto* tabella = static_cast<const Report::TableNode*>(s.doc.GetHeader()->GetChilds().first());
        // Without a VAT number its row is left out completely, giving three rows; the second
        // build, with a number, has four.
        QCOMPARE(tabella->GetBody()->GetChilds().count(), 3);
        QCOMPARE(s.valori.valore("CompanyInfo"), QStringLiteral("Muster AG, Bern"));
        QVERIFY(!s.valori.nomi().contains(QStringLiteral("CompanyVatNumber")));
    }
    indirizzo.company.clear();
    indirizzo.vatNumber = QStringLiteral("CHE-123.456.789 MWST");
    Stampa s(*r);
    const auto* tabella = static_cast<const Report::TableNode*>(s.doc.GetHeader()->GetChilds().first());
    QCOMPARE(tabella->GetBody()->GetChilds().count(), 4);
    // An empty company leaves no stray comma: only the city remains.
    QCOMPARE(s.valori.valore("CompanyInfo"), QStringLiteral("Bern"));
    QCOMPARE(s.valori.valore("CompanyVatNumber"), QStringLiteral("CHE-123.456.789 MWST"));
    QCOMPARE(s.valori.valore("ReportVersion"), QStringLiteral("20160601ef_de"));
}

void ResocontoIvaCh2011Test::controlStatus_data()
{
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("stato");
    QTest::newRow("below a cent") << "0.009" << "normal";
    QTest::newRow("a cent") << "0.01" << "error";
    QTest::newRow("minus a cent") << "-0.01" << "error";
    QTest::newRow("twelve forty") << "12.40" << "error";
}

void ResocontoIvaCh2011Test::controlStatus()
{
    QFETCH(QString, posted);
    QFETCH(QString, stato);
    // A report whose journal gives only a total of posted VAT.
    struct Fisso : ResocontoIvaCh2011
    {
        using ResocontoIvaCh2011::ResocontoIvaCh2011;
        // Replaces the journal so that the posted total can be set directly. The query "*" asks
        // for the sum over the codes and gets it in field 4; other queries return an empty record,
        // which keeps the form's tax at zero and makes the difference equal to the total.
        ContCampo GetImportiVatCode(QString query) override
        {
            ContCampo c;
            if (query == QLatin1String("*"))
                c.CampoDatiSet(4, totale);
            return c;
        }
        QString totale;
    } r(nullptr);
    r.arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    // Set before the Stampa below, because the build is what calls the override.
    r.totale = posted;
    Stampa s(r);
    const QString testoAvviso = r.testi.value(QStringLiteral("err0"));
    bool avviso = false;
    bool rosso = false;
    for (const Report::INode* nodo : s.doc.GetChilds()) {
        if (nodo->GetClasses().contains(QStringLiteral("warnings")))
            avviso = true;
        if (nodo->GetTag() == QLatin1String("table")
            && nodo->GetClasses().contains(QStringLiteral("result"))) {
            const auto* tabella = static_cast<const Report::TableNode*>(nodo);
            // The control line is the last row of the result table, so a row added after it would
            // make this test look at the wrong one.
            const Report::INode* controllo = tabella->GetBody()->GetChilds().last();
            for (const Report::INode* cella : controllo->GetChilds())
                rosso = rosso || cella->GetClasses().contains(QStringLiteral("error"));
            // The second cell carries the status class in both cases, while the loop above looks
            // for the error class in any cell of the row.
            QVERIFY(controllo->GetChilds().at(1)->GetClasses().contains(stato));
        }
    }
    // The warning block and the red cell have to appear together, and only when the difference
    // reaches a cent.
    QCOMPARE(avviso, stato == QLatin1String("error"));
    QCOMPARE(rosso, stato == QLatin1String("error"));
    QVERIFY(!testoAvviso.isEmpty());
    if (posted == QLatin1String("12.40"))
        QCOMPARE(s.valori.valore("TVA_KIV_REP_DIF"), QStringLiteral("12.40"));
}

// Fixes the names and order of the printed amounts, which readers of the test attributes depend
// on. An empty book is enough, since lines with zero are printed as well.
void ResocontoIvaCh2011Test::formAttributesInOrder()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    auto r = report(b);
    Stampa s(*r);
    // Keeps only the amounts; company, period and version attributes have other prefixes.
    QStringList nodi;
    for (const QString& n : s.valori.nomi())
        if (n.startsWith(QLatin1String("TVA_")))
            nodi << n;
    QStringList attesi { "TVA_200", "TVA_205", "TVA_220", "TVA_221", "TVA_225", "TVA_230",
        "TVA_235", "TVA_280", "TVA_289", "TVA_299" };
    // Tax lines print two values, the computed tax and then the posted one, so each code gives a
    // pair of names. The order is that of the form, with 301 before 300.
    for (const char* c : { "301", "300", "311", "310", "341", "340", "381", "380" })
        attesi << QStringLiteral("TVA_%1_TAX").arg(QLatin1String(c))
               << QStringLiteral("TVA_%1_POST").arg(QLatin1String(c));
    attesi << QStringList { "TVA_399", "TVA_400", "TVA_405", "TVA_410", "TVA_415", "TVA_420",
        "TVA_479", "TVA_500", "TVA_510", "TVA_900", "TVA_910", "TVA_KIV_TOT", "TVA_AMOUNT_TOT",
        "TVA_KIV_REP_DIF" };
    QCOMPARE(nodi, attesi);
    // Every amount of a book without VAT prints as zero.
    for (const auto& v : s.valori.valori)
        if (v.first.startsWith(QLatin1String("TVA_")))
            QCOMPARE(v.second, QStringLiteral("0.00"));
    // The terms add up to 37 rows over the tables directly in the body; the header table is not
    // counted. A new form row has to be added here and, if it prints an amount, to the names
    // above.
    QCOMPARE(s.righeModulo(), 1 + 13 + 16 + 4 + 3);
}

// Makes the class known to the test runner. As it uses Q_OBJECT inside a .cpp file, the moc output
// has to be included below, or its meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(ResocontoIvaCh2011Test)
#include "tst_resocontoivach2011.moc"
