/*
 * Fills accounting books with pseudo-random VAT transactions and checks two reports on them
 * against totals worked out separately. The seed in the test data fixes the whole content of the
 * books, so a failing row can be repeated with the same transactions. Each test builds its own
 * books, runs one report from April to September 2020, and compares the returned table with
 * figures taken from the transactions or the accounts. Dates are compared as text, which works
 * because they are written as year, month, day.
 */
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/statements/singleentryjournal.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

using JT = JournalTransactions;

const QString periodStart = QStringLiteral("20200401");
const QString periodEnd = QStringLiteral("20200930");

CDecimal number(const TipoRiga& riga, int ncd)
{
    return CDecimal(riga.CampoDatiGetString(ncd));
}

// A multi-currency double-entry file with VAT (base CHF, second currency EUR
// with three decimals) and random transactions over 2020: recoverable and
// due codes, codes with a leading minus, rows without VAT, cost centres and
// opening balances. Main thread.
struct RandomVatBooks : LibroContabile
{
    explicit RandomVatBooks(quint32 seme)
        : LibroContabile(options())
    {
        if (!motore)
            return;
        // Every random choice below draws from this one generator, so adding, removing or
        // reordering a draw changes all later data for the same seed.
        QRandomGenerator rng(seme);
        for (KDTabDati* t :
            { motore->tabConti, motore->tabMov, motore->tabIvaCod, motore->tabCambi })
            svuota(t);
        DatiBaseConta& dati = motore->datiBaseConta;
        dati.DataInizio = QStringLiteral("20200101");
        dati.DivisaBase = QStringLiteral("CHF");
        dati.Divisa2 = QStringLiteral("EUR");
        dati.ArrotondaDivisa2 = CArrotonda(3, CArrotonda::ARROT_HALF_UP);
        aggiungi(motore->tabCambi, { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "0.917" } });
        // Openings of balance-sheet accounts, in the account currency, which
        // gives the base amount (the journal counts openings of revenue and
        // expense accounts as movements of the year).
        const QStringList conti { "1000", "1020", "1100", "2000", "2200", "3000", "4000", "4100" };
        for (const QString& conto : conti) {
            const quint32 apertura = rng.bounded(3000u);
            // The comparison is textual: "2200" sorts before "3" and may get an opening, while
            // "3000" sorts after it and gets none.
            const bool bilancio = conto < QLatin1String("3");
            // A multiple of 3, zero included, leaves the opening blank, so "-0.00" never arises. A
            // draw of 1234 with the sign drawn as 1 gives "-12.34".
            aggiungi(motore->tabConti,
                { { 1011, conto }, { 1013, QString(conto.at(0)) }, { 1050, "CHF" },
                    { 1051,
                        !bilancio || apertura % 3 == 0 ? QString()
                                                       : amount(apertura, rng.bounded(2)) } });
        }
        aggiungi(motore->tabConti, { { 1011, ".P1" } });
        // vatSummaryAddsUp recognises due codes by the endings D8 and D0, so a due code with
        // another ending needs a change there too.
        const struct
        {
            const char* codice;
            const char* aliquota;
            bool dovuta;
        } codici[] = { { "V8", "8.0", false }, { "V25", "2.5", false }, { "Z0", "0", false },
            { "D8", "8.0", true }, { "D0", "0", true } };
        for (const auto& c : codici)
            aggiungi(motore->tabIvaCod,
                { { 1011, c.codice }, { 1015, c.dovuta ? "1" : "" }, { 1016, c.aliquota },
                    { 1017, "2200" } });
        const QStringList usati { "", "V8", "-V8", "V25", "Z0", "-Z0", "D8", "-D8", "D0", "-D0" };
        // 2200 is left out, so no random row names it as debit or credit; it is reached only
        // through the VAT codes.
        const QStringList normali { "1000", "1020", "1100", "2000", "3000", "4000", "4100" };
        for (int i = 0; i < 40; ++i) {
            const int dare = rng.bounded(normali.size());
            // The offset from dare runs from 1 to size - 1, so the two accounts always differ.
            // With 7 accounts, dare 5 and a draw of 3 give 9 % 7 = 2.
            const int avere = (dare + 1 + rng.bounded(normali.size() - 1)) % normali.size();
            // Days stop at 28 so that every month gives a valid date, padded as in "20200407".
            // About one row in eight has no debit account, and amounts run from 0.01 to 5000.00,
            // never zero.
            aggiungi(motore->tabMov,
                { { 1010,
                      QStringLiteral("2020%1%2")
                          .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                          .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')) },
                    { 1012, QStringLiteral("row %1").arg(i) },
                    { 1350, rng.bounded(8) == 0 ? QString() : normali.at(dare) },
                    { 1351, normali.at(avere) }, { 1352, amount(1 + rng.bounded(500000u), false) },
                    { 1111, usati.at(rng.bounded(usati.size())) },
                    { 1020, rng.bounded(4) == 0 ? QStringLiteral("P1") : QString() } });
        }
        // Only input columns are filled above. The tests read calculated ones such as 1117, so
        // this has to follow the last added row.
        motore->RicalcolaTutto();
    }

    // Static because the base class constructor needs the result before this object's own part
    // exists.
    static OpzioniCreaCartella options()
    {
        OpzioniCreaCartella opzioni = opzioniDoppiaIva();
        opzioni.tipo = CartellaAppDes(100, 130, 130);
        return opzioni;
    }

    // Works on whole cents, so no rounding can occur; the padding turns 1205 into "12.05" rather
    // than "12.5".
    static QString amount(quint32 centesimi, bool negativo)
    {
        return (negativo ? QStringLiteral("-") : QString()) + QString::number(centesimi / 100)
            + QLatin1Char('.') + QStringLiteral("%1").arg(centesimi % 100, 2, 10, QLatin1Char('0'));
    }
};

} // namespace

// Invariants of the VAT summary and of the journal book on random books.
class VatJournalInvariantsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the _data suffix first, then the test of the same name once for
    // each row added, so the names must stay paired.
    void vatSummaryAddsUp_data();
    void vatSummaryAddsUp();
    void journalGrandTotalIsEveryPostingToTheEnd_data();
    void journalGrandTotalIsEveryPostingToTheEnd();
};

void VatJournalInvariantsTest::vatSummaryAddsUp_data()
{
    QTest::addColumn<quint32>("seme");
    QTest::addColumn<bool>("perConto");
    for (quint32 seme = 1; seme <= 4; ++seme)
        QTest::addRow("seed %u", seme) << seme << (seme % 2 == 0);
}

void VatJournalInvariantsTest::vatSummaryAddsUp()
{
    QFETCH(quint32, seme);
    QFETCH(bool, perConto);
    RandomVatBooks libro(seme);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    RiassuntoIva_Parametri parametri;
    parametri.includiConti = perConto;
    parametri.periodo.SetPeriodo(periodStart, periodEnd);
    KDTabDati* tabella = m->FaiRiassuntoIva(parametri);
    QVERIFY(tabella);
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);

    // The overall balance straight from the transactions of the period.
    CDecimal atteso;
    int conIva = 0;
    const RigaList& movimenti = *m->tabMov->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < movimenti.count(); ++i) {
        const TipoRiga& mov = *movimenti.at(i);
        const QString data = mov.CampoDatiGetString(1010);
        QString codice = mov.CampoDatiGetString(1111);
        // Both ends of the period are included; rows without a VAT code add nothing to the
        // expected balance.
        if (codice.isEmpty() || data < periodStart || data > periodEnd)
            continue;
        ++conIva;
        const bool meno = codice.startsWith(QLatin1Char('-'));
        const CDecimal iva = number(mov, 1117).Abs();
        const bool dovuta
            = codice.endsWith(QLatin1String("D8")) || codice.endsWith(QLatin1String("D0"));
        // Abs() drops the sign the engine gave, and the code alone decides it again. For VAT of
        // 8.00, V8 adds 8.00, -V8 and D8 subtract it, and -D8 adds it because minus and due cancel
        // out.
        atteso += (meno != dovuta) ? iva.GetInvertSign() : iva;
    }

    int righeIva = 0;
    int inDivisa2 = 0;
    int conMeno = 0;
    CDecimal riporto;
    CDecimal riportoDivisa2;
    int totale = -1;
    for (int r = 0; r < righe.count(); ++r) {
        const TipoRiga& riga = *righe.at(r);
        const QString gruppo = riga.CampoDatiGetString(1135);
        if (gruppo == QLatin1String("_tot_"))
            totale = r;
        if (!gruppo.isEmpty()) {
            // The running balance on VAT rows starts again after any group row.
            riporto = CDecimal();
            riportoDivisa2 = CDecimal();
            // A group row holds the sums of its members...
            for (const int ncd : { 1132, 1133, 1100, 1138, 1139, 1137 }) {
                if (gruppo == QLatin1String("_tot_") && (ncd == 1100 || ncd == 1137))
                    continue;
                CDecimal somma;
                // Members name their group in 1136 and may stand anywhere in the table. Only
                // direct members count, so a subgroup enters through its own row and its details
                // are not added twice.
                for (int k = 0; k < righe.count(); ++k)
                    if (righe.at(k)->CampoDatiGetString(1136) == gruppo)
                        somma += number(*righe.at(k), ncd);
                QVERIFY2(number(riga, ncd) == somma,
                    qPrintable(QStringLiteral("%1 column %2").arg(gruppo).arg(ncd)));
            }
            // ...and its own recoverable minus due.
            QCOMPARE(number(riga, 1134), number(riga, 1132) - number(riga, 1133));
            QCOMPARE(number(riga, 1140), number(riga, 1138) - number(riga, 1139));
            continue;
        }
        if (riga.CampoDatiGetString(1132).isEmpty() && riga.CampoDatiGetString(1133).isEmpty())
            continue;
        ++righeIva;
        inDivisa2 += riga.CampoDatiGetString(1140).isEmpty() ? 0 : 1;
        conMeno += riga.CampoDatiGetString(1111).startsWith(QLatin1Char('-')) ? 1 : 0;
        const QString data = riga.CampoDatiGetString(1010);
        QVERIFY(data >= periodStart && data <= periodEnd);
        // Each VAT row carries the running balance since the last group row.
        riporto += number(riga, 1132) - number(riga, 1133);
        riportoDivisa2 += number(riga, 1138) - number(riga, 1139);
        QCOMPARE(number(riga, 1134), riporto);
        QCOMPARE(number(riga, 1140), riportoDivisa2);
        // The second currency keeps its three decimals.
        for (const int ncd : { 1137, 1138, 1139, 1140 }) {
            const QString valore = riga.CampoDatiGetString(ncd);
            // Takes what follows the first dot: "1.500" passes, while "1.5" and "1" fail, so
            // trailing zeros must be kept.
            QVERIFY2(valore.isEmpty() || valore.section(QLatin1Char('.'), 1).size() == 3,
                qPrintable(valore));
        }
    }
    // These guards stop the checks above from passing on a table without VAT rows, second-currency
    // amounts or minus codes. They depend on what the seeds produce, so a change to the random
    // data can trip them.
    QVERIFY(conIva > 0);
    QVERIFY(righeIva > 0 && righeIva <= conIva);
    QVERIFY(inDivisa2 > 0 && conMeno > 0);
    QVERIFY(!atteso.IsZero());
    QVERIFY(totale >= 0);
    const TipoRiga& rigaTotale = *righe.at(totale);
    QCOMPARE(number(rigaTotale, 1134), atteso);
    QCOMPARE(number(rigaTotale, 1134), number(rigaTotale, 1132) - number(rigaTotale, 1133));
}

void VatJournalInvariantsTest::journalGrandTotalIsEveryPostingToTheEnd_data()
{
    QTest::addColumn<quint32>("seme");
    QTest::addColumn<bool>("apertura");
    for (quint32 seme = 1; seme <= 4; ++seme)
        QTest::addRow("seed %u", seme) << seme << (seme % 2 == 1);
}

// The journal is calculated on the full books first. The books are then cut at the period end and
// recalculated, and the account totals must match the journal's last row. That row is read again
// after the cut, so its table has to stay alive until the end.
void VatJournalInvariantsTest::journalGrandTotalIsEveryPostingToTheEnd()
{
    QFETCH(quint32, seme);
    QFETCH(bool, apertura);
    RandomVatBooks libro(seme);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    SingleEntryJournal_Param param;
    param.includiApertura = apertura;
    param.periodo.SetPeriodo(periodStart, periodEnd);
    KDTabDati* tabella = SingleEntryJournal(m, param).Calcola();
    QVERIFY(tabella);
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    QVERIFY(righe.count() > 2);
    // Every seed has movements before the period, hence the grand total.
    const TipoRiga& ultima = *righe.at(righe.count() - 1);
    QCOMPARE(
        ultima.CampoDatiGetString(JT::JAccountDescription), QStringLiteral("Totale complessivo"));

    // The engine's own account totals of the books cut at the period end.
    RigaList& movimenti = *m->tabMov->GetRigheMap(KDTabDati::ListaBase);
    // Runs backwards because a deletion shifts the rows behind it: going forwards, deleting row 4
    // would move row 5 into its place and skip it. Movements dated on the last day stay.
    for (int i = movimenti.count() - 1; i >= 0; --i)
        if (movimenti.at(i)->CampoDatiGetString(1010) > periodEnd)
            movimenti.DeleteRiga(i);
    m->tabMov->SetModified(true, true);
    m->RicalcolaTutto();
    CDecimal dare;
    CDecimal avere;
    CDecimal aperture;
    const RigaList& conti = *m->tabConti->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < conti.count(); ++r) {
        const TipoRiga& conto = *conti.at(r);
        // Cost centres such as .P1 are set on rows that also carry ordinary accounts, so adding
        // them would count the same amounts again.
        if (conto.CampoDatiGetString(1011).startsWith(QLatin1Char('.')))
            continue;
        dare += number(conto, 1026);
        avere += number(conto, 1027);
        // Account movement totals leave out openings, so these are added only when the journal
        // includes them. A positive one goes to debit; -12.34 adds 12.34 to credit.
        if (apertura) {
            const CDecimal aperto = number(conto, 1024);
            aperture += aperto.Abs();
            (aperto.GetSign() < 0 ? avere : dare) += aperto.Abs();
        }
    }
    // Absolute values are summed, so debit and credit openings cannot cancel out and hide that
    // some were present.
    QVERIFY(!apertura || !aperture.IsZero());
    QCOMPARE(number(ultima, JT::JDebitAmount), dare);
    QCOMPARE(number(ultima, JT::JCreditAmount), avere);
}

KIVARA_REGISTER_TEST(VatJournalInvariantsTest)
#include "tst_vatjournalinvariants.moc"
