// Conversions into new income-and-expense files and cash books, and of
// income-and-expense files into double entry, through the document manager:
// the old file stays exactly as it was, the new one keeps its balances.
#include "base/prompt/scriptednuovacartelladlg.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/support/managerfixture.h"

#include <QTest>

using namespace cartmgrtest;

namespace {

// Gives null both for a missing document and for one whose engine is of another kind, so callers
// need a single check.
ContBase* engine(KivCartella* cartella)
{
    return cartella ? qobject_cast<ContBase*>(cartella->GetKivAction()) : nullptr;
}

// The document is created in the manager, which still counts it afterwards. The returned pointer
// is for use while the fixture lives and is not to be deleted by the test.
ContBase* newFile(ManagerFixture& f, const CartellaAppDes& tipo)
{
    return engine(f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(tipo), false));
}

// All settings are taken from the source and just the type is replaced. A feature the new file
// should lack must therefore be switched off by the caller.
OpzioniCreaCartella target(ContBase* sorgente, const CartellaAppDes& tipo)
{
    OpzioniCreaCartella o(sorgente->GetCartella(), 0);
    o.tipo = tipo;
    return o;
}

// Gives -1 for an unknown account, so callers test the sign before they use the row.
int rowOf(KDTabDati* tabella, const QString& id)
{
    int riga = -1;
    ContBase::TrovaConto(tabella, id, riga);
    return riga;
}

// Compares values and not texts, so that 15 equals 15.00.
bool sameAmount(const QString& a, const QString& b)
{
    return CDecimal(a) == CDecimal(b);
}

// Every stored thing of the document: each table's rows field by field, row
// protection included, and the system keys, into which the base data are
// written first.
QStringList contentsOf(KivCartella* cartella)
{
    // This writes into the document being inspected. The conversion test still expects it to count
    // as unmodified afterwards, and both of its snapshots go through the same step.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    QStringList testo;
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, true)) {
        testo << QStringLiteral("table %1 %2").arg(tabella->GetId()).arg(tabella->GetNameXML());
        // Walks all the row lists of the table and not just the base list, so a change in rows
        // kept aside shows up as well.
        for (const int lista : tabella->GetRigheMapId()) {
            const RigaList& righe = *tabella->GetRigheMap(lista);
            for (int r = 0; r < righe.count(); ++r) {
                const TipoRiga& riga = *righe.at(r);
                // A line starts with list, row and protection, so row 3 of list 7 begins with 7/3
                // p. The fields follow as number=value.
                QString linea
                    = QStringLiteral("%1/%2 p%3").arg(lista).arg(r).arg(int(riga.protezione));
                for (const int ncd : riga.contDati.Ncds())
                    linea += QStringLiteral(" %1=%2").arg(ncd).arg(
                        riga.contDati.CampoDatiGetString(ncd));
                // Formulas get an f before the field number, which keeps them apart from the
                // stored value of the same field.
                for (const int ncd : riga.formule().Ncds())
                    linea += QStringLiteral(" f%1=%2").arg(ncd).arg(
                        riga.formule().CampoDatiGetString(ncd));
                testo << linea;
            }
        }
    }
    return testo;
}

// The code posts its tax to 2200, so callers create that account or category first. At a rate of
// 7.70, a gross amount of 107.70 consists of 100.00 net and 7.70 tax.
void vatCode(ContBase* m)
{
    putCell(m->tabIvaCod, 0, 1011, QStringLiteral("V77"));
    putCell(m->tabIvaCod, 0, 1016, QStringLiteral("7.70"));
    putCell(m->tabIvaCod, 0, 1017, QStringLiteral("2200"));
}

// Empty account and amounts are skipped, so their cells are never touched. Cash books pass an
// empty account because their rows carry none. The category is written even when it is empty.
void movement(ContBase* m, int riga, const QString& conto, const QString& categoria,
    const QString& entrate, const QString& uscite)
{
    putCell(m->tabMov, riga, 1010, QStringLiteral("20260110"));
    putCell(m->tabMov, riga, 1012, QStringLiteral("row %1").arg(riga));
    if (!conto.isEmpty())
        putCell(m->tabMov, riga, 1357, conto);
    putCell(m->tabMov, riga, 1350, categoria);
    if (!entrate.isEmpty())
        putCell(m->tabMov, riga, 1351, entrate);
    if (!uscite.isEmpty())
        putCell(m->tabMov, riga, 1352, uscite);
}

// The same field numbers mean other things in double entry: 1350 is the debit account, 1351 the
// credit account and 1352 the amount, while in an income-and-expense file 1351 and 1352 are both
// amounts.
void doubleEntry(
    ContBase* m, int riga, const QString& dare, const QString& avere, const QString& importo)
{
    putCell(m->tabMov, riga, 1010, QStringLiteral("20260110"));
    putCell(m->tabMov, riga, 1012, QStringLiteral("row %1").arg(riga));
    if (!dare.isEmpty())
        putCell(m->tabMov, riga, 1350, dare);
    if (!avere.isEmpty())
        putCell(m->tabMov, riga, 1351, avere);
    putCell(m->tabMov, riga, 1352, importo);
}

// Class and opening are left out when empty. A missing class matters, since such a row takes its
// place in the chart from the row before it.
void chartRow(KDTabDati* conti, int riga, const QString& id, const QString& classe,
    const QString& apertura = QString())
{
    putCell(conti, riga, 1011, id);
    putCell(conti, riga, 1012, QStringLiteral("Account %1").arg(id));
    if (!classe.isEmpty())
        putCell(conti, riga, 1013, classe);
    if (!apertura.isEmpty())
        putCell(conti, riga, 1024, apertura);
}

// A small file of the source's kind holding only what the target keeps:
// VAT only when both have it, transfers between accounts only when the
// target is no cash book (which then also drops the accounts' openings).
void fillSource(ContBase* m, bool iva, bool giroconti)
{
    const bool conIva = iva && m->datiBaseConta.ConIva;
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    if (m->IsDoppia()) {
        // The openings of 100, 50 and -150 add up to zero, so the books start balanced.
        chartRow(
            m->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"));
        chartRow(m->tabConti, 1, QStringLiteral("1020"), QStringLiteral("1"), QStringLiteral("50"));
        chartRow(m->tabConti, 2, QStringLiteral("2200"), QStringLiteral("2"));
        chartRow(
            m->tabConti, 3, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("-150"));
        chartRow(m->tabConti, 4, QStringLiteral("3000"), QStringLiteral("3"));
        chartRow(m->tabConti, 5, QStringLiteral("3100"), QStringLiteral("3"));
        chartRow(m->tabConti, 6, QStringLiteral("4000"), QStringLiteral("4"));
        // Before VAT, 1000 ends at 100 + 230 - 80 - 40 = 210 and 1020 at 50 + 40 = 90. Expense
        // 3000 gets 80 + 12.35 = 92.35 and revenue 4000 gets 230 + 12.35 = 242.35.
        doubleEntry(m, 0, QStringLiteral("1000"), QStringLiteral("4000"), QStringLiteral("230"));
        doubleEntry(m, 1, QStringLiteral("3000"), QStringLiteral("1000"), QStringLiteral("80"));
        doubleEntry(m, 2, QStringLiteral("1020"), QStringLiteral("1000"), QStringLiteral("40"));
        // Neither side is an asset or liability account, so this one row has to become two in an
        // income-and-expense file.
        doubleEntry(m, 3, QStringLiteral("3000"), QStringLiteral("4000"), QStringLiteral("12.35"));
        if (conIva) {
            vatCode(m);
            doubleEntry(
                m, 4, QStringLiteral("3100"), QStringLiteral("1000"), QStringLiteral("107.70"));
            // Written after doubleEntry, which has by then created row 4 with its accounts and
            // amount.
            putCell(m->tabMov, 4, 1111, QStringLiteral("V77"));
        }
        m->RicalcolaTutto();
        return;
    }
    // The counter hands out consecutive rows, so the optional categories leave no gap.
    int c = 0;
    putCell(m->tabCategorie, c++, 1011, QStringLiteral("3000"));
    putCell(m->tabCategorie, c++, 1011, QStringLiteral("4000"));
    if (conIva) {
        putCell(m->tabCategorie, c++, 1011, QStringLiteral("3100"));
        putCell(m->tabCategorie, c++, 1011, QStringLiteral("2200"));
        vatCode(m);
    }
    // Stays empty for a cash book, which makes movement leave the account column alone.
    QString conto;
    if (m->IsSemplice()) {
        conto = QStringLiteral("1000");
        putCell(m->tabConti, 0, 1011, conto);
        // Openings and the second account are tied to transfers because a cash book target can
        // hold neither of them.
        if (giroconti) {
            putCell(m->tabConti, 0, 1024, QStringLiteral("100"));
            putCell(m->tabConti, 1, 1011, QStringLiteral("1020"));
            putCell(m->tabConti, 1, 1024, QStringLiteral("50"));
        }
    } else {
        // A cash book has a single opening, on the row of its own cash account. Its rows and texts
        // are otherwise left as created.
        putCell(m->tabConti, qobject_cast<ContCassa*>(m)->GetContoCassa_Riga(), 1024,
            QStringLiteral("100"));
    }
    int r = 0;
    movement(m, r++, conto, QStringLiteral("4000"), QStringLiteral("230"), QString());
    movement(m, r++, conto, QStringLiteral("3000"), QString(), QStringLiteral("80"));
    // Income and expenses in one row net out.
    movement(m, r++, conto, QStringLiteral("3000"), QStringLiteral("20"), QStringLiteral("50"));
    // A transfer names the other account in the category column. Income of 40 on 1000 with 1020 as
    // category raises 1000 by 40 and lowers 1020 from 50 to 10.
    if (giroconti && m->IsSemplice())
        movement(m, r++, conto, QStringLiteral("1020"), QStringLiteral("40"), QString());
    if (conIva) {
        // The counter moves on in the next statement and not here, so the VAT code lands on the
        // same row as its amount.
        movement(m, r, conto, QStringLiteral("3100"), QString(), QStringLiteral("107.70"));
        putCell(m->tabMov, r++, 1111, QStringLiteral("V77"));
    }
    // The balances in 1025 must be up to date before a conversion, because they are what the old
    // and the new file are compared by.
    m->RicalcolaTutto();
}

// The answers of the new-file settings, for the test's life.
struct ScriptedSettings
{
    // The raw pointer is taken before ownership passes to INuovaCartellaDlg. It stays usable until
    // the destructor installs null, so script must not be used after this object is gone.
    ScriptedSettings()
    {
        auto scripted = std::make_unique<ScriptedNuovaCartellaDlg>();
        script = scripted.get();
        INuovaCartellaDlg::Set(std::move(scripted));
    }
    ~ScriptedSettings() { INuovaCartellaDlg::Set(nullptr); }
    // A copy would remove the dialog when it is destroyed, while the first object still relies on
    // it.
    ScriptedSettings(const ScriptedSettings&) = delete;
    ScriptedSettings& operator=(const ScriptedSettings&) = delete;

    ScriptedNuovaCartellaDlg* script = nullptr;
};

// The third number of the type is left out, since it is 100 in each combination listed below and
// would not tell the rows apart.
QString typeName(const CartellaAppDes& t)
{
    return QStringLiteral("%1.%2").arg(t.gruppo).arg(t.numero);
}

} // namespace

// Most tests call the creating functions directly with ready options. Those that go through
// ConvertiInNuova, where settings are asked for, install scripted answers first.
class ContCassaConvertTest : public QObject
{
    Q_OBJECT

private slots:
    void everySourceIntoEveryTarget_data();
    void everySourceIntoEveryTarget();
    void cashBookIntoIncomeExpenseFile();
    void incomeExpenseFileIntoCashBook();
    void featuresTheTargetLacksAreCleared();
    void incomeAndExpensesNetOut_data();
    void incomeAndExpensesNetOut();
    void doubleEntryRows_data();
    void doubleEntryRows();
    void doubleEntryChartSplit();
    void doubleEntryExtraRowListsAndBudget();
    void targetsWithoutConversion();
    void cancelledSettingsGiveNothing();
};

// Four sources without double entry meet eight plus four targets, which gives 48 rows. Two
// double-entry sources meet four targets, which adds 8. Each combination becomes a named row, such
// as 110.100 to 130.140.
void ContCassaConvertTest::everySourceIntoEveryTarget_data()
{
    QTest::addColumn<int>("gruppoSorgente");
    QTest::addColumn<int>("numeroSorgente");
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    const QList<CartellaAppDes> cassa
        = { { 110, 100, 100 }, { 110, 110, 100 }, { 130, 100, 100 }, { 130, 110, 100 } };
    const QList<CartellaAppDes> doppia = { { 100, 100, 100 }, { 100, 110, 100 } };
    const QList<CartellaAppDes> versoCassa
        = { { 110, 100, 100 }, { 110, 110, 100 }, { 110, 140, 100 }, { 110, 150, 100 },
              { 130, 100, 100 }, { 130, 110, 100 }, { 130, 140, 100 }, { 130, 150, 100 } };
    const QList<CartellaAppDes> versoDoppia
        = { { 100, 100, 100 }, { 100, 110, 100 }, { 100, 120, 100 }, { 100, 130, 100 } };
    for (const CartellaAppDes& s : cassa)
        for (const CartellaAppDes& d : versoCassa + versoDoppia)
            QTest::newRow(qPrintable(typeName(s) + QStringLiteral(" to ") + typeName(d)))
                << s.gruppo << s.numero << d.gruppo << d.numero;
    // The first four entries are the income-and-expense targets. Cash books are cut off because a
    // double-entry chart cannot go into one, which targetsWithoutConversion checks.
    for (const CartellaAppDes& s : doppia)
        for (const CartellaAppDes& d : versoCassa.mid(0, 4))
            QTest::newRow(qPrintable(typeName(s) + QStringLiteral(" to ") + typeName(d)))
                << s.gruppo << s.numero << d.gruppo << d.numero;
}

// The source is filled, saved and recorded before the command runs. Afterwards the new document is
// checked first, and then the source against its record.
void ContCassaConvertTest::everySourceIntoEveryTarget()
{
    QFETCH(int, gruppoSorgente);
    QFETCH(int, numeroSorgente);
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    const CartellaAppDes sorgente(gruppoSorgente, numeroSorgente, 100);
    const CartellaAppDes destinazione(gruppo, numero, 100);
    ManagerFixture f;
    ScriptedSettings impostazioni;
    ScriptedNuovaCartellaDlg* script = impostazioni.script;
    ContBase* m = newFile(f, sorgente);
    QVERIFY(m);
    // The source is limited to what the target can hold, otherwise the balances would differ for
    // good reason and the comparison below would prove nothing.
    fillSource(m, GruppiApplicazioni::IsCartellaConIva(destinazione), destinazione.gruppo != 130);
    KivCartella* cartella = m->GetCartella();
    // Saving clears the modified mark, so that any change made to the source by the conversion can
    // be noticed.
    QVERIFY(cartella->SalvaInFile(f.doc(QStringLiteral("source.ac2")), false, false));
    QVERIFY(!cartella->IsModified());
    const QStringList prima = contentsOf(cartella);
    // Messages from creating and saving the source must not be mistaken for those of the
    // conversion.
    f.messages.ClearList(true);

    // A single answer that accepts the proposed settings unchanged. That none is left afterwards
    // shows that the settings were really asked for.
    script->AggiungiImpostazioni([](OpzioniCreaCartella&) {});
    // The command gets a copy, so the type of the result is compared with a value it could not
    // have changed.
    CartellaAppDes tipo = destinazione;
    KivCartella* nuova = m->ConvertiInNuova(tipo);
    QVERIFY(nuova);
    QCOMPARE(script->RisposteRimaste(), 0);
    ContBase* nuovo = engine(nuova);
    QVERIFY(nuovo);
    QVERIFY(nuova->GetDatiBase().GetTipo() == destinazione);
    // A converted document is new and unsaved, and must not take over the file name of its source.
    QVERIFY(nuova->GetNomeFile().isEmpty());
    // The command compared the balances already and found nothing.
    const QString diverso = QStringLiteral("balance is different");
    QVERIFY2(!f.messageTexts().join(QLatin1Char('|')).contains(diverso),
        qPrintable(f.messageTexts().join(QLatin1Char('|'))));
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(m, nuovo, true));
    // The new file is not empty: the revenue came along.
    KDTabDati* ricavi = nuovo->IsDoppia() ? nuovo->tabConti : nuovo->tabCategorie;
    const int riga = rowOf(ricavi, QStringLiteral("4000"));
    QVERIFY(riga >= 0);
    // Two empty files would also have equal balances, so this makes the comparison above
    // meaningful.
    QVERIFY(!cellOf(ricavi, riga, 1025).isEmpty());

    // Asked before contentsOf, which writes the system keys of the source.
    QVERIFY(!cartella->IsModified());
    QCOMPARE(contentsOf(cartella), prima);
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::cashBookIntoIncomeExpenseFile()
{
    ManagerFixture f;
    auto* cassa = qobject_cast<ContCassa*>(newFile(f, CartellaAppDes(130, 100, 100)));
    QVERIFY(cassa);
    // Without VAT and transfers this posts three transactions, in rows 0 to 2.
    fillSource(cassa, false, false);
    // A row with a text only posts nothing and stays without account.
    putCell(cassa->tabMov, 5, 1012, QStringLiteral("just a note"));
    const QString id = cassa->GetContoCassa_ID();
    QVERIFY(!id.isEmpty());
    // Locked transactions arrive unlocked.
    QVERIFY(cassa->Blocco_BloccaConta(QStringLiteral("20261231"), QString()));
    QCOMPARE(int(cassa->tabMov->GetRigheMap(RigaList::ListaBase)->at(0)->protezione),
        int(TipoRiga::Bloccata));

    // The function is called with ready options, so no settings dialog is involved.
    KivCartella* nuova
        = cassa->ConvertiNuova_CreaDaSemplice(target(cassa, CartellaAppDes(110, 100, 100)), false);
    auto* nuovo = qobject_cast<ContCassa*>(engine(nuova));
    QVERIFY(nuovo);
    QVERIFY(nuovo->IsSemplice());
    const int conto = rowOf(nuovo->tabConti, id);
    QVERIFY(conto >= 0);
    TipoRiga riga;
    QVERIFY(nuovo->tabConti->RigaGet(conto, riga));
    // The cash account becomes an ordinary account: its row must be editable, and field 2 must be
    // empty.
    QCOMPARE(int(riga.protezione), int(TipoRiga::NonProtetta));
    QVERIFY(riga.CampoDatiGetString(2).isEmpty());
    for (int r = 0; r < nuovo->tabConti->GetNrRighe(); ++r) {
        QVERIFY(nuovo->tabConti->RigaGet(r, riga));
        QCOMPARE(int(riga.protezione), int(TipoRiga::NonProtetta));
    }
    int conAmmontare = 0;
    for (int r = 0; r < nuovo->tabMov->GetNrRighe(); ++r) {
        // A row counts as used when it has a category or an amount. Just those rows get the former
        // cash account, since the cash book implied it and the new file has to name it.
        const bool usata = !cellOf(nuovo->tabMov, r, 1350).isEmpty()
            || !cellOf(nuovo->tabMov, r, 1351).isEmpty()
            || !cellOf(nuovo->tabMov, r, 1352).isEmpty();
        QCOMPARE(cellOf(nuovo->tabMov, r, 1357), usata ? id : QString());
        conAmmontare += usata ? 1 : 0;
    }
    // The three posted rows and no others. It also keeps the loop above from passing on an empty
    // table.
    QCOMPARE(conAmmontare, 3);
    QVERIFY(nuovo->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    for (int r = 0; r < nuovo->tabMov->GetNrRighe(); ++r) {
        QVERIFY(nuovo->tabMov->RigaGet(r, riga));
        QCOMPARE(int(riga.protezione), int(TipoRiga::NonProtetta));
        QVERIFY(riga.CampoDatiGetString(1050).isEmpty());
    }
    // The lock is left out of the new file and not lifted in the old one.
    QCOMPARE(cassa->datiBaseConta.BloccoRegistrazioni_ActualDate, QStringLiteral("20261231"));
    // Both should show 100 + 230 - 80 - 30 = 220, where the last 30 is the row with 20 of income
    // and 50 of expenses.
    QVERIFY(sameAmount(cellOf(nuovo->tabConti, conto, 1025), cassa->GetContoCassa_Value(1025)));
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(cassa, nuovo, true));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::incomeExpenseFileIntoCashBook()
{
    ManagerFixture f;
    ContBase* m = newFile(f, CartellaAppDes(110, 100, 100));
    QVERIFY(m);
    // With transfers off there is one account, 1000, and it has no opening.
    fillSource(m, false, false);
    KivCartella* nuova = qobject_cast<ContCassa*>(m)->ConvertiNuova_CreaDaSemplice(
        target(m, CartellaAppDes(130, 100, 100)), false);
    auto* nuovo = qobject_cast<ContCassa*>(engine(nuova));
    QVERIFY(nuovo);
    QVERIFY(nuovo->IsCassa());
    // The cash book keeps its own three rows around its cash account.
    QCOMPARE(nuovo->tabConti->GetNrRighe(), 3);
    QCOMPARE(nuovo->GetContoCassa_Riga(), 1);
    // The old account is not added as a further row. Its amounts move to the cash account, so its
    // identifier disappears.
    QVERIFY(rowOf(nuovo->tabConti, QStringLiteral("1000")) < 0);
    // All row lists are walked, since a leftover account in a list other than the base one would
    // name an account that no longer exists.
    for (const int lista : nuovo->tabMov->GetRigheMapId()) {
        const RigaList& righe = *nuovo->tabMov->GetRigheMap(lista);
        for (int r = 0; r < righe.count(); ++r)
            QVERIFY(righe.at(r)->CampoDatiGetString(1357).isEmpty());
    }
    // What the account had, the cash account has now.
    QVERIFY(sameAmount(nuovo->GetContoCassa_Value(1025),
        cellOf(m->tabConti, rowOf(m->tabConti, QStringLiteral("1000")), 1025)));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::featuresTheTargetLacksAreCleared()
{
    ManagerFixture f;
    OpzioniCreaCartella o = cartmgrtest::options(CartellaAppDes(110, 110, 100));
    o.conContiMinuscolo = true;
    o.conIndirizziInTabConti = true;
    o.conColonneQuantita = true;
    ContBase* m = engine(f.mgr->CreaKivCartella_ConTabelle(o, false));
    QVERIFY(m);
    // If creation had ignored one of these options, the later checks for cleared fields would pass
    // without testing anything.
    QVERIFY(m->datiBaseConta.ConContiMinuscolo && m->datiBaseConta.ConIndirizziInTabConti
        && m->datiBaseConta.ConColonneQuantita);
    putCell(m->tabConti, 0, 1011, QStringLiteral("bank"));
    putCell(m->tabConti, 0, 1104, QStringLiteral("Main street 1"));
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("food"));
    // The tax account has to exist before vatCode refers to it.
    putCell(m->tabCategorie, 1, 1011, QStringLiteral("2200"));
    vatCode(m);
    // No amounts are given, because quantity and price are to produce them below.
    movement(m, 0, QStringLiteral("bank"), QStringLiteral("food"), QString(), QString());
    // Two pieces at 53.85 paid out.
    putCell(m->tabMov, 0, 1035, QStringLiteral("2"));
    // The engine multiplies 2 by -53.85 to -107.70, and the negative result goes to expenses as
    // 107.70.
    putCell(m->tabMov, 0, 1037, QStringLiteral("-53.85"));
    putCell(m->tabMov, 0, 1111, QStringLiteral("V77"));
    // Confirms that the amount and a VAT field were worked out in the source, so there is
    // something to keep and something to clear.
    QVERIFY(sameAmount(cellOf(m->tabMov, 0, 1352), QStringLiteral("107.70")));
    QVERIFY(!cellOf(m->tabMov, 0, 1117).isEmpty());

    OpzioniCreaCartella semplice = target(m, CartellaAppDes(110, 100, 100));
    // These options were copied from the source as true, so each has to be switched off
    // explicitly.
    semplice.conContiMinuscolo = false;
    semplice.conIndirizziInTabConti = false;
    semplice.conColonneQuantita = false;
    KivCartella* nuova = qobject_cast<ContCassa*>(m)->ConvertiNuova_CreaDaSemplice(semplice, false);
    ContBase* nuovo = engine(nuova);
    QVERIFY(nuovo);
    QVERIFY(!nuovo->datiBaseConta.ConIva);
    // The converted transaction is looked for in the last row, and the description check that
    // follows proves it is the right one.
    const int r = nuovo->tabMov->GetNrRighe() - 1;
    QCOMPARE(cellOf(nuovo->tabMov, r, 1012), QStringLiteral("row 0"));
    // The VAT fields must go because the target has no VAT. Quantity and price must go because a
    // leftover pair could work out the amount again.
    for (const int ncd : { 1111, 1117, 1035, 1037 })
        QVERIFY2(cellOf(nuovo->tabMov, r, ncd).isEmpty(), qPrintable(QString::number(ncd)));
    // Without lower-case accounts the identifiers are raised to upper case, in the transactions
    // and in both tables alike. Changing one side alone would break the link between them.
    QCOMPARE(cellOf(nuovo->tabMov, r, 1357), QStringLiteral("BANK"));
    QCOMPARE(cellOf(nuovo->tabMov, r, 1350), QStringLiteral("FOOD"));
    const int conto = rowOf(nuovo->tabConti, QStringLiteral("BANK"));
    QVERIFY(conto >= 0);
    QVERIFY(cellOf(nuovo->tabConti, conto, 1104).isEmpty());
    QVERIFY(rowOf(nuovo->tabCategorie, QStringLiteral("FOOD")) >= 0);
    // Without VAT the whole amount is the expense.
    QVERIFY(sameAmount(cellOf(nuovo->tabConti, conto, 1025), QStringLiteral("-107.70")));
    // The source keeps its own.
    QCOMPARE(cellOf(m->tabMov, 0, 1357), QStringLiteral("bank"));
    QCOMPARE(cellOf(m->tabMov, 0, 1111), QStringLiteral("V77"));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::incomeAndExpensesNetOut_data()
{
    QTest::addColumn<QString>("entrate");
    QTest::addColumn<QString>("uscite");
    QTest::addColumn<QString>("nuoveEntrate");
    QTest::addColumn<QString>("nuoveUscite");
    // 100 - 30 leaves 70, which stays in income. In the next case 20 - 50 is -30, which goes to
    // expenses as a positive 30.
    QTest::newRow("more income") << "100"
                                 << "30"
                                 << "70"
                                 << "";
    QTest::newRow("more expenses") << "20"
                                   << "50"
                                   << ""
                                   << "30";
    // A net of zero leaves both cells empty and does not write a zero.
    QTest::newRow("equal") << "50"
                           << "50"
                           << ""
                           << "";
    QTest::newRow("income only") << "12.5"
                                 << ""
                                 << "12.5"
                                 << "";
}

void ContCassaConvertTest::incomeAndExpensesNetOut()
{
    QFETCH(QString, entrate);
    QFETCH(QString, uscite);
    QFETCH(QString, nuoveEntrate);
    QFETCH(QString, nuoveUscite);
    ManagerFixture f;
    ContBase* m = newFile(f, CartellaAppDes(110, 100, 100));
    QVERIFY(m);
    putCell(m->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3000"));
    movement(m, 0, QStringLiteral("1000"), QStringLiteral("3000"), entrate, uscite);
    // Source and target are of the same type, which shows that the netting belongs to the
    // conversion itself and not to a change of kind.
    KivCartella* nuova = qobject_cast<ContCassa*>(m)->ConvertiNuova_CreaDaSemplice(
        target(m, CartellaAppDes(110, 100, 100)), false);
    ContBase* nuovo = engine(nuova);
    QVERIFY(nuovo);
    const int r = nuovo->tabMov->GetNrRighe() - 1;
    QCOMPARE(cellOf(nuovo->tabMov, r, 1012), QStringLiteral("row 0"));
    QVERIFY(sameAmount(cellOf(nuovo->tabMov, r, 1351), nuoveEntrate));
    QVERIFY(sameAmount(cellOf(nuovo->tabMov, r, 1352), nuoveUscite));
    // Emptiness is compared separately from the value, so that a written 0.00 cannot pass for an
    // empty cell.
    QCOMPARE(cellOf(nuovo->tabMov, r, 1351).isEmpty(), nuoveEntrate.isEmpty());
    QCOMPARE(cellOf(nuovo->tabMov, r, 1352).isEmpty(), nuoveUscite.isEmpty());
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(m, nuovo, false));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::doubleEntryRows_data()
{
    QTest::addColumn<QString>("dare");
    QTest::addColumn<QString>("avere");
    QTest::addColumn<QString>("importo");
    // Account, category, income and expenses of each resulting row, "|"
    // between rows.
    QTest::addColumn<QString>("righe");
    // The bank stays the account and the revenue becomes the category. The bank is in debit, so
    // the amount is income.
    QTest::newRow("bank against revenue") << "1000"
                                          << "4000"
                                          << "100"
                                          << "1000,4000,100,";
    // Here the bank is in credit, so the same amount column of the source becomes expenses.
    QTest::newRow("expense against bank") << "3000"
                                          << "1000"
                                          << "40"
                                          << "1000,3000,,40";
    // With no account to carry both sides, each category gets its own row with an empty account:
    // 100 of expenses on 3000 and 100 of income on 4000.
    QTest::newRow("expense against revenue") << "3000"
                                             << "4000"
                                             << "100"
                                             << ",3000,,100|,4000,100,";
    // With two accounts, the debit side takes the account column, the credit side the category
    // column, and the amount is income. The reversed case below follows the same rule.
    QTest::newRow("bank against liability") << "1000"
                                            << "2800"
                                            << "10"
                                            << "1000,2800,10,";
    QTest::newRow("liability against bank") << "2800"
                                            << "1000"
                                            << "10"
                                            << "2800,1000,10,";
    // A lone account keeps an empty category. In debit its amount is income, while the liability
    // in credit below gets expenses.
    QTest::newRow("bank alone") << "1000"
                                << ""
                                << "5"
                                << "1000,,5,";
    QTest::newRow("liability alone in credit") << ""
                                               << "2800"
                                               << "6"
                                               << "2800,,,6";
    QTest::newRow("expense alone") << "3000"
                                   << ""
                                   << "7"
                                   << ",3000,,7";
    // An account in square brackets counts as not entered, so just the revenue side is left,
    // without an account.
    QTest::newRow("commented account is none") << "[1000]"
                                               << "4000"
                                               << "8"
                                               << ",4000,8,";
    // Account 1090 has no class of its own in the chart below, so the conversion has to find it
    // among the accounts to put it in the right column.
    QTest::newRow("account without class found among the accounts") << "1090"
                                                                    << "4000"
                                                                    << "9"
                                                                    << "1090,4000,9,";
    // With neither side given the amount of 3 has nowhere to go. The row itself stays, with all
    // four fields empty.
    QTest::newRow("no accounts") << ""
                                 << ""
                                 << "3"
                                 << ",,,";
}

void ContCassaConvertTest::doubleEntryRows()
{
    QFETCH(QString, dare);
    QFETCH(QString, avere);
    QFETCH(QString, importo);
    QFETCH(QString, righe);
    ManagerFixture f;
    ContBase* doppia = newFile(f, CartellaAppDes(100, 100, 100));
    QVERIFY(doppia);
    // The order of the chart matters: 1090 must stand right behind 1000 to be placed with the
    // accounts.
    chartRow(doppia->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    // Without class: it follows the row before into the accounts.
    chartRow(doppia->tabConti, 1, QStringLiteral("1090"), QString());
    chartRow(doppia->tabConti, 2, QStringLiteral("2800"), QStringLiteral("2"));
    chartRow(doppia->tabConti, 3, QStringLiteral("3000"), QStringLiteral("3"));
    chartRow(doppia->tabConti, 4, QStringLiteral("4000"), QStringLiteral("4"));
    doubleEntry(doppia, 0, dare, avere, importo);
    doppia->RicalcolaTutto();

    KivCartella* nuova = ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(
        doppia, target(doppia, CartellaAppDes(110, 100, 100)), false);
    ContBase* nuovo = engine(nuova);
    QVERIFY(nuovo);
    QStringList trovate;
    // All rows are joined into one text, so a surplus or missing row fails the comparison just as
    // a wrong field does.
    for (int r = 0; r < nuovo->tabMov->GetNrRighe(); ++r) {
        QStringList campi;
        for (const int ncd : { 1357, 1350, 1351, 1352 }) {
            const QString valore = cellOf(nuovo->tabMov, r, ncd);
            // Turns 100.00 into 100 so that the expected texts stay short. An empty cell has no
            // such ending and stays empty.
            campi << (valore.endsWith(QLatin1String(".00")) ? valore.chopped(3) : valore);
        }
        trovate << campi.join(QLatin1Char(','));
    }
    QCOMPARE(trovate.join(QLatin1Char('|')), righe);
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(doppia, nuovo, true));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::doubleEntryChartSplit()
{
    ManagerFixture f;
    ContBase* doppia = newFile(f, CartellaAppDes(100, 100, 100));
    QVERIFY(doppia);
    KDTabDati* conti = doppia->tabConti;
    // Each chart row below is a separate case of how a row finds its way to the accounts or to the
    // categories, and later rows depend on the ones before them.
    chartRow(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    putCell(conti, 0, 4, QStringLiteral("1"));
    // A title, then an expense section: the title goes with it.
    putCell(conti, 1, 4, QStringLiteral("*"));
    putCell(conti, 1, 1012, QStringLiteral("Costs"));
    chartRow(conti, 2, QStringLiteral("3000"), QStringLiteral("3"));
    putCell(conti, 2, 4, QStringLiteral("3"));
    // A text row without section follows the row before.
    putCell(conti, 3, 1012, QStringLiteral("more costs"));
    // An expense account with an opening stays where its section puts it.
    chartRow(conti, 4, QStringLiteral("3900"), QStringLiteral("3"), QStringLiteral("15"));
    putCell(conti, 4, 4, QStringLiteral("1"));
    // An account with a class is placed by its class.
    chartRow(conti, 5, QStringLiteral("4000"), QStringLiteral("4"));
    // Class 5 is expected among the accounts, again regardless of the row before.
    chartRow(conti, 6, QStringLiteral("9000"), QStringLiteral("5"));
    doppia->RicalcolaTutto();

    KivCartella* nuova = ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(
        doppia, target(doppia, CartellaAppDes(110, 100, 100)), false);
    ContBase* nuovo = engine(nuova);
    QVERIFY(nuovo);
    // Descriptions are used for the comparison because titles and text rows have no account
    // identifier. The order of the rows is checked along with them.
    const auto description = [](KDTabDati* t) {
        QStringList testi;
        for (int r = 0; r < t->GetNrRighe(); ++r)
            testi << cellOf(t, r, 1012);
        return testi;
    };
    QCOMPARE(description(nuovo->tabConti),
        QStringList({ QStringLiteral("Account 1000"), QStringLiteral("Account 3900"),
            QStringLiteral("Account 9000") }));
    QCOMPARE(description(nuovo->tabCategorie),
        QStringList({ QStringLiteral("Costs"), QStringLiteral("Account 3000"),
            QStringLiteral("more costs"), QStringLiteral("Account 4000") }));
    // Classes do not come along, and of the sections only the title marks.
    for (KDTabDati* t : { nuovo->tabConti, nuovo->tabCategorie })
        for (int r = 0; r < t->GetNrRighe(); ++r) {
            QVERIFY(cellOf(t, r, 1013).isEmpty());
            QVERIFY(cellOf(t, r, 4).isEmpty() || cellOf(t, r, 4) == QLatin1String("*"));
        }
    // Row 1 of the new accounts is 3900, and its opening must have come along.
    QVERIFY(sameAmount(cellOf(nuovo->tabConti, 1, 1024), QStringLiteral("15")));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::doubleEntryExtraRowListsAndBudget()
{
    ManagerFixture f;
    OpzioniCreaCartella o = cartmgrtest::options(CartellaAppDes(100, 100, 100));
    // The source has no budget while the target asks for one, so there are no budget rows to
    // convert.
    o.conTabBudget = false;
    ContBase* doppia = engine(f.mgr->CreaKivCartella_ConTabelle(o, false));
    QVERIFY(doppia);
    chartRow(doppia->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    chartRow(doppia->tabConti, 1, QStringLiteral("4000"), QStringLiteral("4"));
    doubleEntry(doppia, 0, QStringLiteral("1000"), QStringLiteral("4000"), QStringLiteral("10"));
    // List 7 stands apart from the base list. Its rows must be converted by the same rules and
    // land in the list with the same number.
    RigaList* extra = doppia->tabMov->GetRigheMap(7);
    TipoRiga riga;
    riga.CampoDatiSet(1012, QStringLiteral("kept aside"));
    riga.CampoDatiSet(1350, QStringLiteral("1000"));
    riga.CampoDatiSet(1351, QStringLiteral("4000"));
    riga.CampoDatiSet(1352, QStringLiteral("3"));
    // The row is added twice, and the checks below look at the second one, so converting the first
    // row alone would not be enough.
    extra->AddRiga(riga, true);
    extra->AddRiga(riga, true);
    doppia->RicalcolaTutto();

    OpzioniCreaCartella conBudget = target(doppia, CartellaAppDes(110, 100, 100));
    conBudget.conTabBudget = true;
    KivCartella* nuova = ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(doppia, conBudget, false);
    ContBase* nuovo = engine(nuova);
    QVERIFY(nuovo);
    const RigaList* convertite = nuovo->tabMov->GetRigheMap(7);
    QCOMPARE(convertite->count(), 2);
    QCOMPARE(convertite->at(1)->CampoDatiGetString(1012), QStringLiteral("kept aside"));
    // The usual rule applies: 1000 in debit becomes the account, 4000 the category, and 3 is
    // income.
    QCOMPARE(convertite->at(1)->CampoDatiGetString(1357), QStringLiteral("1000"));
    QCOMPARE(convertite->at(1)->CampoDatiGetString(1350), QStringLiteral("4000"));
    QVERIFY(sameAmount(convertite->at(1)->CampoDatiGetString(1351), QStringLiteral("3")));
    // The budget of the new file stays as it was created.
    QVERIFY(nuovo->tabBudget);
    // The new budget holds a single row, which is empty.
    QCOMPARE(nuovo->tabBudget->GetNrRighe(), 1);
    QVERIFY(nuovo->tabBudget->GetRigheMap(RigaList::ListaBase)->at(0)->IsRigaVuota());
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaConvertTest::targetsWithoutConversion()
{
    ManagerFixture f;
    ContBase* cassa = newFile(f, CartellaAppDes(110, 100, 100));
    ContBase* doppia = newFile(f, CartellaAppDes(100, 100, 100));
    QVERIFY(cassa && doppia);
    CartellaAppDes tabelle(400, 100, 100);
    // There is no conversion into this group, so the command gives null.
    QVERIFY(!cassa->ConvertiInNuova(tabelle));
    // A cash book cannot hold the chart of a double-entry file.
    QVERIFY(!ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(
        doppia, target(doppia, CartellaAppDes(130, 100, 100)), false));
    // Only a double-entry file converts from double entry.
    QVERIFY(!ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(
        cassa, target(cassa, CartellaAppDes(110, 100, 100)), false));
    // A refused conversion must not leave a half-built document in the manager. Only the two
    // sources remain.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 2);
}

void ContCassaConvertTest::cancelledSettingsGiveNothing()
{
    ManagerFixture f;
    ScriptedSettings impostazioni;
    ScriptedNuovaCartellaDlg* script = impostazioni.script;
    ContBase* cassa = newFile(f, CartellaAppDes(130, 100, 100));
    ContBase* doppia = newFile(f, CartellaAppDes(100, 100, 100));
    QVERIFY(cassa && doppia);
    // Double entry, income and expenses, and cash book as targets: each is asked for its settings
    // once and cancelled once.
    for (const int gruppo : { 100, 110, 130 }) {
        script->AggiungiAnnulla();
        // A fresh type in each pass, so nothing carries over from a cancelled attempt.
        CartellaAppDes tipo(gruppo, 100, 100);
        QVERIFY(!cassa->ConvertiInNuova(tipo));
    }
    script->AggiungiAnnulla();
    CartellaAppDes semplice(110, 100, 100);
    QVERIFY(!doppia->ConvertiInNuova(semplice));
    // All four cancellations were used, so each null came from the cancelled settings and not from
    // an earlier refusal.
    QCOMPARE(script->RisposteRimaste(), 0);
    // Cancelling leaves no new document behind.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 2);
}

KIVARA_REGISTER_TEST(ContCassaConvertTest)

#include "tst_contcassa_converti.moc"
