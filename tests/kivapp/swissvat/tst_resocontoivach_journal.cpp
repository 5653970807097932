/*
 * Posts random but repeatable VAT books and compares the ciphers printed by the effective and the
 * flat-rate report with balances taken directly from the journal. The expected figures come from a
 * short path of their own: riempi fills the book, totali reads one code from the journal, and
 * atteso adds the codes of a cipher and turns the sign. A test fills and recalculates the book
 * first, then sets rounding and period on the report, and only then builds a Stampa, whose values
 * are read by node name. The last test holds the journal semaphore during a build and checks that
 * no cipher gets out.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldo2011.h"
#include "tests/kivapp/swissvat/swissvatbooks.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// A row of a code table that serves both sides of the comparison. gr1 is a list split at the
// semicolons, so a code with 200;301 counts for both ciphers; dovuta also decides whether riempi
// posts a sale or a purchase.
struct Codice
{
    const char* code;
    const char* gr1;
    const char* rate;
    bool dovuta;
};

// Every code posts VAT into a tax cipher of the effective form, so the
// books and the form agree.
const Codice effettivi[] = {
    { "D1", "200;301", "8.1", true },
    { "D2", "200;311", "2.6", true },
    { "D3", "200;341", "3.8", true },
    { "E0", "200;220", "0", true },
    { "V1", "400", "8.1", false },
    { "V2", "405", "8.1", false },
    { "M", "900", "0", true },
};

// A book of random sales and purchases with the codes; the same seed gives
// the same book.
// With `suLordo` the rates are net tax rates on the gross amount.
void riempi(SwissVatBook& b, const Codice* codici, int n, quint32 seme, bool suLordo = false)
{
    for (int i = 0; i < n; ++i) {
        const QString rate = QLatin1String(codici[i].rate);
        // A zero rate keeps the on-gross flag empty even with suLordo, so exempt codes are the
        // same in both kinds of book.
        b.codice(QLatin1String(codici[i].code), QLatin1String(codici[i].gr1), rate,
            codici[i].dovuta, QString(),
            suLordo && rate != QLatin1String("0") ? QStringLiteral("1") : QString());
    }
    // The order of the draws is part of the book: code, month, day, amount. A draw added or moved
    // changes every later transaction of the same seed.
    QRandomGenerator caso(seme);
    for (int i = 0; i < 60; ++i) {
        const Codice& c = codici[caso.bounded(n)];
        // The upper bounds are exclusive: months run from 01 to 12 and days from 01 to 28, so the
        // date exists in every month.
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(caso.bounded(1, 13), 2, 10, QLatin1Char('0'))
                                 .arg(caso.bounded(1, 29), 2, 10, QLatin1Char('0'));
        // Whole cents divided by 100 give amounts from 0.01 to 19999.99.
        const QString lordo = QString::number(caso.bounded(1, 2000000) / 100.0, 'f', 2);
        if (c.dovuta)
            b.vendita(data, lordo, QLatin1String(c.code));
        else
            b.acquisto(data, lordo, QLatin1String(c.code));
    }
    b.ricalcola();
}

// The VAT totals of one code in the period, straight from the journal.
ContCampo totali(ContBase* motore, const QString& code, const DatiSelezionaPeriodo& periodo)
{
    JournalTransactionsParam p = JournalTransactionsParam::GetParamSchedaConto();
    p.addVatInfo = true;
    JournalCompute compute(motore->GetJournalTransactions(p, false));
    Param_JournalCompute_Balance q;
    q.SetDate(motore, periodo.GetDataInizio(), periodo.GetDataFine());
    q.query = code;
    return compute.Get_VatBalance(q);
}

// What the form must show for a cipher: the sum over the codes that list
// it, with the sign rule of the forms.
CDecimal atteso(ContBase* motore, const Codice* codici, int n, const QString& cifra, int campo,
    const DatiSelezionaPeriodo& periodo)
{
    CDecimal somma;
    for (int i = 0; i < n; ++i) {
        // Entries are compared whole, so a code listing 3210 would not count for 321.
        if (!QString::fromLatin1(codici[i].gr1).split(QLatin1Char(';')).contains(cifra))
            continue;
        // campo picks the figure of the balance: the tests read 1 for the taxable amount, 2 for
        // the VAT and 4 for the posted VAT.
        somma += CDecimal(totali(motore, QLatin1String(codici[i].code), periodo).CampoDatiGetString(campo));
    }
    // Sales stand in the journal as negative amounts: a taxable amount of -939.00 becomes 939.00
    // under 200 or 321. Ciphers outside the range, such as 400 or 900, and 235 keep the journal's
    // sign.
    const int numero = cifra.toInt();
    if (numero >= 200 && numero <= 381 && numero != 235)
        somma = somma.GetInvertSign();
    return somma;
}

// The whole book, an exact quarter, and a span that starts in mid-month and crosses a quarter, so
// that both date limits are put to work.
QList<DatiSelezionaPeriodo> periodi()
{
    DatiSelezionaPeriodo tutto;
    DatiSelezionaPeriodo trimestre;
    trimestre.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    DatiSelezionaPeriodo mesi;
    mesi.SetPeriodo(QStringLiteral("20260215"), QStringLiteral("20260630"));
    return { tutto, trimestre, mesi };
}

} // namespace

// The printed ciphers of generated books against the journal's own VAT
// totals, for several seeds and periods.
class ResocontoIvaChJournalTest : public QObject
{
    Q_OBJECT

private slots:
    void effectiveCiphersMatchTheJournal_data();
    void effectiveCiphersMatchTheJournal();
    void flatRateCiphersMatchTheJournal();
    void busyJournalWithholdsTheForm_data();
    void busyJournalWithholdsTheForm();
};

void ResocontoIvaChJournalTest::effectiveCiphersMatchTheJournal_data()
{
    QTest::addColumn<quint32>("seme");
    QTest::newRow("seed 1") << quint32(1);
    QTest::newRow("seed 7") << quint32(7);
    QTest::newRow("seed 2026") << quint32(2026);
}

void ResocontoIvaChJournalTest::effectiveCiphersMatchTheJournal()
{
    QFETCH(quint32, seme);
    SwissVatBook b;
    QVERIFY(b.valido());
    const int n = int(std::size(effettivi));
    riempi(b, effettivi, n, seme);
    ResocontoIvaCh2011 r(b.motore);
    r.arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    int confronti = 0;
    for (const DatiSelezionaPeriodo& periodo : periodi()) {
        r.periodoReport = periodo;
        Stampa s(r);
        QVERIFY2(r.listaErrori.isEmpty(), qPrintable(r.listaErrori.join('\n')));
        // Node name without its TVA_ prefix, paired with the balance field it must equal. The part
        // after the underscore is cut off below to get the cipher, so 301_TAX and 301_POST both
        // read the codes of 301.
        const QList<QPair<QString, int>> celle { { "200", 1 }, { "220", 1 }, { "301_TAX", 1 },
            { "301_POST", 4 }, { "311_TAX", 1 }, { "311_POST", 4 }, { "341_TAX", 1 },
            { "341_POST", 4 }, { "400", 4 }, { "405", 4 }, { "900", 1 } };
        for (const auto& cella : celle) {
            const QString cifra = cella.first.section(QLatin1Char('_'), 0, 0);
            const CDecimal valore = atteso(b.motore, effettivi, n, cifra, cella.second, periodo);
            QCOMPARE(s.valori.valore(QStringLiteral("TVA_") + cella.first), r.FormattaImporto(valore));
            ++confronti;
        }
        QCOMPARE(s.valori.valore("TVA_KIV_REP_DIF"), QStringLiteral("0.00"));
    }
    // 11 cells in 3 periods; the count fails if a loop is ever left empty.
    QCOMPARE(confronti, 33);

    // A code that posts VAT but feeds no tax cipher breaks the control.
    b.codice(QStringLiteral("X"), QStringLiteral("xxx"), QStringLiteral("8.1"), true);
    // 108.10 gross at 8.1% is 100.00 plus 8.10 VAT. No cipher matches xxx, so the posted -8.10 is
    // left over as the difference.
    b.vendita(QStringLiteral("20260105"), QStringLiteral("108.10"), QStringLiteral("X"));
    b.ricalcola();
    // The loop left the period at 15 February to 30 June, which would leave out the sale of 5
    // January.
    r.SetPeriodoAll();
    Stampa s(r);
    QCOMPARE(s.valori.valore("TVA_KIV_REP_DIF"), QStringLiteral("-8.10"));
}

void ResocontoIvaChJournalTest::flatRateCiphersMatchTheJournal()
{
    const Codice saldo[] = {
        { "S1", "200;321", "6.1", true },
        { "S2", "200;331", "2.1", true },
        { "E0", "200;220", "0", true },
        { "K", "470", "0", false },
    };
    const int n = int(std::size(saldo));
    SwissVatBook b;
    QVERIFY(b.valido());
    // The last argument puts the on-gross flag on S1 and S2; the scan below refuses a rate above
    // zero without it.
    riempi(b, saldo, n, 11, true);
    KDTabDati* codici = b.motore->tabIvaCod;
    ResocontoIvaChASaldo2011 r(b.motore);
    r.arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    TextDef errore;
    int riga = 0;
    int colonna = 0;
    // The scan has to run before the form is built: it sets aliquoteDaCodiciIva, on which the
    // report takes the posted tax instead of computing it from the rates in its settings.
    QVERIFY(r.LeggiPercentualiAliquoteIvaASaldo(codici, errore, riga, colonna));
    QVERIFY(r.aliquoteDaCodiciIva);
    for (const DatiSelezionaPeriodo& periodo : periodi()) {
        r.parametriReport.periodo = periodo;
        Stampa s(r);
        // Section I with its VAT, the rate ciphers with their posted tax.
        CDecimal t200 = atteso(b.motore, saldo, n, QStringLiteral("200"), 1, periodo);
        t200 += atteso(b.motore, saldo, n, QStringLiteral("200"), 2, periodo);
        QCOMPARE(s.valori.valore("TVA_200"), r.FormattaImporto(t200));
        for (const char* c : { "321", "331" }) {
            CDecimal fatturato = atteso(b.motore, saldo, n, QLatin1String(c), 1, periodo);
            const CDecimal imposta = atteso(b.motore, saldo, n, QLatin1String(c), 4, periodo);
            // On the gross amount, 1000.00 at 6.1% is posted as 939.00 and 61.00; the TAX node
            // shows the sum, 1000.00, and the POST node 61.00.
            fatturato += imposta;
            QCOMPARE(s.valori.valore(QStringLiteral("TVA_%1_TAX").arg(QLatin1String(c))),
                r.FormattaImporto(fatturato));
            QCOMPARE(s.valori.valore(QStringLiteral("TVA_%1_POST").arg(QLatin1String(c))),
                r.FormattaImporto(imposta));
        }
        QCOMPARE(s.valori.valore("TVA_KIV_REP_DIF"), QStringLiteral("0.00"));
    }
}

void ResocontoIvaChJournalTest::busyJournalWithholdsTheForm_data()
{
    QTest::addColumn<bool>("aSaldo");
    QTest::newRow("effective method") << false;
    QTest::newRow("flat-rate method") << true;
}

void ResocontoIvaChJournalTest::busyJournalWithholdsTheForm()
{
    QFETCH(bool, aSaldo);
    SwissVatBook b;
    QVERIFY(b.valido());
    riempi(b, effettivi, int(std::size(effettivi)), 3);
    std::unique_ptr<ResocontoIvaChBase> r;
    if (aSaldo)
        r = std::make_unique<ResocontoIvaChASaldo2011>(b.motore);
    else
        r = std::make_unique<ResocontoIvaCh2011>(b.motore);
    r->arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    // The text comes from the report itself, so the comparison holds in any language; an empty one
    // would prove nothing.
    const QString messaggio = r->testi.value(QStringLiteral("errJournal"));
    QVERIFY(!messaggio.isEmpty());

    // While another build holds the journal the engine lends an empty one.
    QVERIFY(b.motore->journalSemaforo.tryAcquire());
    Report::DocumentNode doc;
    Report::CssStyleSheet stile;
    const bool creato = r->CreaDocumento(&doc, &stile, QSizeF(595, 842), QtMarginsF());
    // Released before the checks, because a failing QVERIFY returns at once and would leave the
    // journal held.
    b.motore->journalSemaforo.release();
    QVERIFY(!creato);
    QCOMPARE(r->listaErrori, QStringList { messaggio });
    TestValues valori;
    doc.Accept(valori);
    QVERIFY(valori.nomi().contains(QStringLiteral("ERROR0")));
    for (const QString& nome : valori.nomi())
        QVERIFY2(!nome.startsWith(QLatin1String("TVA_")), qPrintable(nome));
    // After the refused build the amounts must be refused too, not handed out as zeros.
    ResocontoIvaChBase::FormCode cifra(QStringLiteral("200"));
    QVERIFY(!r->GetImporti(cifra));

    // The next build with the journal free prints the form again.
    Stampa s(*r);
    // Only the journal message is ruled out; other entries in the list do not matter here.
    QVERIFY(!r->listaErrori.contains(messaggio));
    // The first check rules out an absent node, the second a form built on an empty journal.
    QVERIFY(s.valori.valore("TVA_200") != QLatin1String("<missing>"));
    QVERIFY(s.valori.valore("TVA_200") != QLatin1String("0.00"));
}

KIVARA_REGISTER_TEST(ResocontoIvaChJournalTest)
#include "tst_resocontoivach_journal.moc"
