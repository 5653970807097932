/*
 * Builds small sets of books in memory, renames one key cell and checks what happened to the cells
 * that refer to it. Most tests take a text snapshot with references(), call rename(), and compare
 * single cells or the whole snapshot again after a refusal or an undo. Questions to the user are
 * answered by a scripted prompt that must be installed before the rename, and refusals are
 * recognised by the messages collected in a MsgMgr. Tables are addressed by number here: 100
 * accounts, 103 transactions, 105 exchange rates, 110 VAT codes.
 */
#include "base/commands/rinomina_parametri.h"
#include "base/document/kivcartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <algorithm>

namespace {

// Double entry with VAT, budget and cost centres: accounts 1000, 2000, the
// segment :01, the cost centre .A and the group 10; VAT code V80 on account
// 1000, which is also the VAT account. Undo on.
std::unique_ptr<KivCartella> renameBooks()
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 110, 100);
    o.lingua = QLocale::c();
    o.conTabBudget = true;
    auto cartella = DocumentBuilder(o).programEngine().build();
    ContDoppia* motore = engineOf(cartella);
    // The fixture below and the tests write to the VAT code and budget tables without checking
    // them again, so books lacking either are refused as a whole.
    if (!motore || !motore->tabIvaCod || !motore->tabBudget)
        return nullptr;
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    set(conti, 0, 1014, QStringLiteral("10"));
    set(conti, 0, 1042, QStringLiteral("V80"));
    account(conti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    set(conti, 1, 1014, QStringLiteral("10"));
    set(conti, 2, 1010, QStringLiteral("10"));
    set(conti, 3, 1011, QStringLiteral(":01"));
    set(conti, 4, 1011, QStringLiteral(".A"));
    set(motore->tabIvaCod, 0, 1011, QStringLiteral("V80"));
    set(motore->tabIvaCod, 0, 1016, QStringLiteral("8"));
    set(motore->tabIvaCod, 0, 1017, QStringLiteral("1000"));
    // The VAT account is kept in the base data, not in a table cell, so a rename has to reach it
    // separately.
    motore->datiBaseConta.ContoIva = QStringLiteral("1000");
    // A saved favourite holds references inside its XML text: parametro1 is the account 1000 and
    // parametro2 the group 10. An account rename must change the first alone, a group rename the
    // second alone.
    cartella->SysKey_SetValue(
        QStringLiteral("<listaPreferiti><preferito><nomePreferito>F</nomePreferito><parametri>"
                       "<customRigaList><customRiga><parametro1>1000</parametro1>"
                       "<parametro2>10</parametro2></customRiga></customRigaList></parametri>"
                       "</preferito></listaPreferiti>"),
        QStringLiteral("PREFERITI"), QStringLiteral("ReportEnhancedGruppi"), QString());

    KDTabDati* mov = motore->tabMov;
    // Row 0 joins account and segment in one cell and has the cost centre with a minus, so a
    // rename must replace part of a cell's text here.
    transaction(mov, 0, QStringLiteral("1000:01"), QStringLiteral("2000"), QStringLiteral("100"));
    set(mov, 0, 1020, QStringLiteral("-A"));
    // Row 1 has 1000 twice, in brackets as debit and plain as credit. Only the plain one follows a
    // rename. The VAT code carries a minus that has to survive.
    transaction(mov, 1, QStringLiteral("[1000]"), QStringLiteral("1000"), QStringLiteral("50"));
    set(mov, 1, 1111, QStringLiteral("-V80"));
    transaction(
        motore->tabBudget, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("10"));
    return cartella;
}

// Every cell that a rename may touch, and the base-data accounts.
QStringList references(ContDoppia* motore)
{
    // Each cell becomes one text with its place, such as 103/0/1350=1000:01, so a failed
    // comparison of two snapshots shows which table, row and column differ.
    QStringList out;
    const struct
    {
        KDTabDati* tabella;
        QList<int> colonne;
    } parti[] = { { motore->tabConti, { 1010, 1011, 1014, 1042 } },
        { motore->tabMov, { 1020, 1111, 1114, 1350, 1351 } }, { motore->tabBudget, { 1350, 1351 } },
        { motore->tabIvaCod, { 1011, 1017 } } };
    for (const auto& parte : parti)
        for (int r = 0; r < parte.tabella->GetNrRighe(); ++r)
            for (const int ncd : parte.colonne)
                out << QStringLiteral("%1/%2/%3=%4")
                           .arg(parte.tabella->GetId())
                           .arg(r)
                           .arg(ncd)
                           .arg(cell(parte.tabella, r, ncd));
    // Values outside the tables go after the cells, so comparing snapshots also covers the base
    // data and the favourites.
    out << motore->datiBaseConta.ContoIva;
    QString preferiti;
    motore->GetCartella()->SysKey_GetValue(
        preferiti, QStringLiteral("PREFERITI"), QStringLiteral("ReportEnhancedGruppi"), QString());
    // The favourites must stay the last entry, because the account and group tests fetch them with
    // last().
    out << preferiti;
    return out;
}

// Goes through the engine's own Rinomina, so its availability check, its questions and its undo
// step are all part of what is tested. The result is false when the rename is refused or declined.
bool rename(ContDoppia* motore, int tabella, int riga, int ncd, const QString& nuovo)
{
    return motore->Rinomina(
        TabDatiPosition(tabella, KDTabDati::ListaBase, riga, ncd, TabDatiPosition::SourceNone),
        nuovo);
}

// Messages are matched by help id and not by text, so the wording and any values filled into it do
// not matter.
bool hasMessage(MsgMgr& messaggi, const TextDef& testo)
{
    const QList<TipoMessaggio> lista = messaggi.GetListaMessaggi();
    return std::any_of(lista.begin(), lista.end(),
        [&](const TipoMessaggio& m) { return m.helpId == testo.helpId(); });
}

// Installs a prompt with exactly one answer in place of the current one. A test that expects a
// second question calls it again before the second rename.
void answerContinue(IUserPrompt::Risposta pulsante)
{
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta risposta;
    risposta.pulsante = pulsante;
    prompt->Aggiungi(risposta);
    IUserPrompt::Set(std::move(prompt));
}

} // namespace

// Renaming accounts, segments, cost centres, groups, VAT codes and
// currencies through a whole document, as one undo step or not at all.
class ContBaseRenameTest : public QObject
{
    Q_OBJECT

private slots:
    // Without this, an answer left unused by one test could confirm a question in the next.
    void cleanup() { IUserPrompt::Set(nullptr); }
    void availableOnlyForKeyCells();
    void accountRenamedEverywhereAndUndoRestoresAll();
    void segmentRenamesOnlyItsPart();
    void costCentreKeepsTheMinus();
    void kindsMustMatch_data();
    void kindsMustMatch();
    void protectedRowStopsTheWholeRename();
    void chosenProtectedRowIsStillRenamed_data();
    void chosenProtectedRowIsStillRenamed();
    void vatCodeRenamedWithUndo();
    void groupRenamedWithUndo();
    void existingValueAsksFirst();
    void confirmedExistingValueMarksARecheckEvenIfRefused_data();
    void confirmedExistingValueMarksARecheckEvenIfRefused();
    void existingGroupCodeAsksFirst_data();
    void existingGroupCodeAsksFirst();
    void groupCellWrittenOnlyWhenItHoldsTheOldCode();
    void existingGroupCodeAskedBeforeAProtectedRow();
    void currencyRenamedInTablesAndBaseData();
};

void ContBaseRenameTest::availableOnlyForKeyCells()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Asks without renaming anything, so all the positions can be tried on the same books.
    const auto available = [&](int tabella, int riga, int ncd) {
        return motore->Rinomina_IsAvailable(
            TabDatiPosition(tabella, KDTabDati::ListaBase, riga, ncd, TabDatiPosition::SourceNone));
    };
    // What counts is the kind of row as well as the column: 1010 is accepted in row 2, which holds
    // the group 10, and refused in row 0, which holds an account. The description 1012 is no key.
    // Table 103 only uses accounts, and table 105 is refused in these books although the currency
    // test further down renames in it.
    QVERIFY(available(100, 0, 1011));
    QVERIFY(available(100, 2, 1010));
    QVERIFY(!available(100, 0, 1010));
    QVERIFY(!available(100, 0, 1012));
    QVERIFY(available(110, 0, 1011));
    QVERIFY(!available(103, 0, 1350));
    QVERIFY(!available(105, 0, 1010));
    // Rinomina refuses such a cell by itself, so a caller that skips the availability check still
    // cannot rename through a mere reference.
    QVERIFY(!rename(motore, 103, 0, 1350, QStringLiteral("3000")));
}

void ContBaseRenameTest::accountRenamedEverywhereAndUndoRestoresAll()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const QStringList prima = references(motore);
    // The count is taken after the fixture is filled, so the difference below belongs to the
    // rename alone.
    const int passi = cartella->GetStoriaUndo().GetUndoCount();

    QVERIFY(rename(motore, 100, 0, 1011, QStringLiteral("1100")));
    QCOMPARE(cell(motore->tabConti, 0, 1011), QStringLiteral("1100"));
    // The account part is replaced inside the combined cell, and the segment :01 stays.
    QCOMPARE(cell(motore->tabMov, 0, 1350), QStringLiteral("1100:01"));
    // A commented reference is not the account.
    QCOMPARE(cell(motore->tabMov, 1, 1350), QStringLiteral("[1000]"));
    QCOMPARE(cell(motore->tabMov, 1, 1351), QStringLiteral("1100"));
    QCOMPARE(cell(motore->tabBudget, 0, 1350), QStringLiteral("1100"));
    QCOMPARE(cell(motore->tabIvaCod, 0, 1017), QStringLiteral("1100"));
    QCOMPARE(motore->datiBaseConta.ContoIva, QStringLiteral("1100"));
    // The other account of the same transaction must not be touched.
    QCOMPARE(cell(motore->tabMov, 0, 1351), QStringLiteral("2000"));
    const QString preferiti = references(motore).last();
    // In the favourite, parametro1 follows the account while the group code in parametro2 stays.
    QVERIFY(preferiti.contains(QLatin1String("<parametro1>1100</parametro1>")));
    QVERIFY(preferiti.contains(QLatin1String("<parametro2>10</parametro2>")));

    // Accounts, transactions, budget, VAT codes, base data and favourites were all changed, yet
    // they add up to a single step. That is why one undo must bring back the complete snapshot.
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(references(motore), prima);
    QVERIFY(cartella->GetStoriaUndo().RedoOperazione());
    // Redo is checked in a table cell and in the base data, as the two are stored in different
    // places.
    QCOMPARE(cell(motore->tabMov, 0, 1350), QStringLiteral("1100:01"));
    QCOMPARE(motore->datiBaseConta.ContoIva, QStringLiteral("1100"));
}

// The mirror case of the account rename: 1000:01 becomes 1000:02, while cells holding the bare
// account 1000 keep their text.
void ContBaseRenameTest::segmentRenamesOnlyItsPart()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(rename(motore, 100, 3, 1011, QStringLiteral(":02")));
    QCOMPARE(cell(motore->tabConti, 3, 1011), QStringLiteral(":02"));
    QCOMPARE(cell(motore->tabMov, 0, 1350), QStringLiteral("1000:02"));
    QCOMPARE(cell(motore->tabMov, 1, 1351), QStringLiteral("1000"));
    QCOMPARE(motore->datiBaseConta.ContoIva, QStringLiteral("1000"));
}

// The account table lists the centre as .A, but a transaction may write it as -A, where the minus
// stands in place of the dot. Renaming to .B must therefore give -B there, neither .B nor -.B.
void ContBaseRenameTest::costCentreKeepsTheMinus()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(rename(motore, 100, 4, 1011, QStringLiteral(".B")));
    QCOMPARE(cell(motore->tabConti, 4, 1011), QStringLiteral(".B"));
    QCOMPARE(cell(motore->tabMov, 0, 1020), QStringLiteral("-B"));
}

void ContBaseRenameTest::kindsMustMatch_data()
{
    // The row numbers are those of renameBooks(): 0 is the account 1000, 3 the segment :01 and 4
    // the cost centre .A. The first character of a name tells its kind, so a comma in place of the
    // dot is already a different kind.
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("nuovo");
    QTest::newRow("segment to account") << 3 << "1200";
    QTest::newRow("cost centre 1 to 2") << 4 << ",A";
    QTest::newRow("account to segment") << 0 << ":05";
}

void ContBaseRenameTest::kindsMustMatch()
{
    QFETCH(int, riga);
    QFETCH(QString, nuovo);
    // The message manager is declared before the ScopedManagers that registers it, so it is
    // destroyed after it and stays valid for as long as it is registered.
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const QStringList prima = references(motore);
    // None of the new names exists yet in the books, so no question comes up and the refusal rests
    // on the kind alone.
    QVERIFY(!rename(motore, 100, riga, 1011, nuovo));
    QVERIFY(hasMessage(messaggi, AppMsg(AppMsg::ERR_RINOMINA_VALORENONVALIDO, -1)));
    QCOMPARE(references(motore), prima);
}

void ContBaseRenameTest::protectedRowStopsTheWholeRename()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The second transaction is locked; it names 1000 as credit account.
    set(motore->tabMov, 0, 1010, QStringLiteral("20260201"));
    set(motore->tabMov, 1, 1010, QStringLiteral("20260105"));
    // The lock runs up to 10 January. Row 1, dated 5 January, falls under it, while row 0, dated 1
    // February, stays open, so a single protected row has to stop the rename.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260110"), QString()));
    QCOMPARE(motore->tabMov->IsRigaProtetta(1), true);
    // The snapshot is taken after the dates and the lock are set, so that it shows only what the
    // refused rename might have left behind.
    const QStringList prima = references(motore);
    const int passi = cartella->GetStoriaUndo().GetUndoCount();

    QVERIFY(!rename(motore, 100, 0, 1011, QStringLiteral("1100")));
    QVERIFY(hasMessage(messaggi, AppMsg(AppMsg::ERR_RIGHEPROT, -1)));
    // Not even the tables before the protected row changed.
    QCOMPARE(references(motore), prima);
    // A refused rename must not leave an empty step either, or the user's next undo would appear
    // to do nothing.
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), passi);
}

void ContBaseRenameTest::chosenProtectedRowIsStillRenamed_data()
{
    // The first two columns say what to rename, always row 0 of tabella. The last four name a cell
    // elsewhere that uses the code and the text it must have afterwards.
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QString>("nuovo");
    QTest::addColumn<int>("tabellaUso");
    QTest::addColumn<int>("rigaUso");
    QTest::addColumn<int>("ncdUso");
    QTest::addColumn<QString>("usoRinominato");
    QTest::newRow("account") << 100 << "1100" << 103 << 0 << 1350 << "1100:01";
    QTest::newRow("VAT code") << 110 << "V81" << 103 << 1 << 1111 << "-V81";
}

// The protection of the row being renamed does not stop its own rename:
// only rows elsewhere whose cells would change do.
void ContBaseRenameTest::chosenProtectedRowIsStillRenamed()
{
    QFETCH(int, tabella);
    QFETCH(QString, nuovo);
    QFETCH(int, tabellaUso);
    QFETCH(int, rigaUso);
    QFETCH(int, ncdUso);
    QFETCH(QString, usoRinominato);
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* scelta = cartella->GetTabDati(tabella);
    // The flag is set directly on the row instead of locking the books by date, so the
    // transactions that use the code stay unprotected and the chosen row is the only one in
    // question.
    scelta->GetRigheMap(KDTabDati::ListaBase)->listaRighe.at(0)->protezione = TipoRiga::Protetta;
    QVERIFY(scelta->IsRigaProtetta(0));

    QVERIFY(rename(motore, tabella, 0, 1011, nuovo));
    QVERIFY(!hasMessage(messaggi, AppMsg(AppMsg::ERR_RIGHEPROT, -1)));
    QCOMPARE(cell(scelta, 0, 1011), nuovo);
    // The reference in the other table has to follow as well. A rename that wrote just the chosen
    // cell would pass the check above and fail here.
    QCOMPARE(cell(cartella->GetTabDati(tabellaUso), rigaUso, ncdUso), usoRinominato);
}

// The code V80 stands in three places: its own row, the account's 1042 and, as -V80, a
// transaction. The minus belongs to the use and not to the code, so it is kept.
void ContBaseRenameTest::vatCodeRenamedWithUndo()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const QStringList prima = references(motore);
    QVERIFY(rename(motore, 110, 0, 1011, QStringLiteral("V81")));
    QCOMPARE(cell(motore->tabIvaCod, 0, 1011), QStringLiteral("V81"));
    QCOMPARE(cell(motore->tabMov, 1, 1111), QStringLiteral("-V81"));
    QCOMPARE(cell(motore->tabConti, 0, 1042), QStringLiteral("V81"));
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(references(motore), prima);
}

void ContBaseRenameTest::groupRenamedWithUndo()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const QStringList prima = references(motore);
    // Row 2 defines the group in 1010, and the accounts in rows 0 and 1 point to it through 1014.
    // Both columns have to change together, or the accounts would be left in a group that no
    // longer exists.
    QVERIFY(rename(motore, 100, 2, 1010, QStringLiteral("11")));
    QCOMPARE(cell(motore->tabConti, 2, 1010), QStringLiteral("11"));
    QCOMPARE(cell(motore->tabConti, 0, 1014), QStringLiteral("11"));
    QCOMPARE(cell(motore->tabConti, 1, 1014), QStringLiteral("11"));
    QVERIFY(references(motore).last().contains(QLatin1String("<parametro2>11</parametro2>")));
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(references(motore), prima);
}

void ContBaseRenameTest::existingValueAsksFirst()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The flag is cleared first, so that finding it set later can only come from the rename.
    motore->datiBaseConta.DeveRicalcolareTutto = false;
    const QStringList prima = references(motore);
    // Renaming 2000 to 1000 would merge two accounts, so the user is asked. A refusal leaves the
    // books and the recheck flag as they were.
    answerContinue(IUserPrompt::RispostaCancel);
    QVERIFY(!rename(motore, 100, 1, 1011, QStringLiteral("1000")));
    QCOMPARE(references(motore), prima);
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);

    answerContinue(IUserPrompt::RispostaOk);
    // Once confirmed, both account rows are called 1000 and the transaction's credit side changes
    // from 2000 to 1000. Balances worked out for the separate accounts no longer fit, hence the
    // mark for a full recheck.
    QVERIFY(rename(motore, 100, 1, 1011, QStringLiteral("1000")));
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
    QCOMPARE(cell(motore->tabMov, 0, 1351), QStringLiteral("1000"));
}

void ContBaseRenameTest::confirmedExistingValueMarksARecheckEvenIfRefused_data()
{
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("nuovo");
    // The segment :01 exists: an account cannot take its name.
    QTest::newRow("kinds differ") << 100 << 0 << ":01";
    // V90 exists, and the locked transaction uses V80.
    QTest::newRow("protected row") << 110 << 0 << "V90";
}

// The question about the existing value comes first, and the OK sets the recheck flag at once. The
// checks on kind and protection follow and can still refuse, so the flag ends up set although no
// cell has changed.
void ContBaseRenameTest::confirmedExistingValueMarksARecheckEvenIfRefused()
{
    QFETCH(int, tabella);
    QFETCH(int, riga);
    QFETCH(QString, nuovo);
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    set(motore->tabIvaCod, 1, 1011, QStringLiteral("V90"));
    set(motore->tabMov, 0, 1010, QStringLiteral("20260201"));
    set(motore->tabMov, 1, 1010, QStringLiteral("20260105"));
    // Only the transaction in row 1 falls in the locked period. It carries -V80, so it stops the
    // VAT code case, while the other case fails earlier because of its kind.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260110"), QString()));
    QVERIFY(motore->tabMov->IsRigaProtetta(1));
    motore->datiBaseConta.DeveRicalcolareTutto = false;
    const QStringList prima = references(motore);
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta risposta;
    risposta.pulsante = IUserPrompt::RispostaOk;
    prompt->Aggiungi(risposta);
    // The plain pointer is taken before ownership moves to IUserPrompt. It serves to count the
    // questions and is valid only while this prompt stays installed.
    ScriptedUserPrompt* domande = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    QVERIFY(!rename(motore, tabella, riga, 1011, nuovo));
    // Exactly one question shows that the value was found and confirmed, so the refusal came from
    // a later check and not from a declined prompt.
    QCOMPARE(domande->Domande().size(), 1);
    QCOMPARE(references(motore), prima);
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
}

void ContBaseRenameTest::existingGroupCodeAsksFirst_data()
{
    // righe is the number of extra rows holding the new code 30, motore chooses between the engine
    // and the bare rename record, and asked says whether a question is expected.
    QTest::addColumn<int>("righe");
    QTest::addColumn<bool>("motore");
    QTest::addColumn<bool>("asked");
    QTest::newRow("held by one row") << 1 << true << true;
    QTest::newRow("held by two rows") << 2 << true << true;
    QTest::newRow("record alone, one row") << 1 << false << true;
    QTest::newRow("record alone, two rows") << 2 << false << false;
}

// The accounting engine asks about a group code that any row holds already,
// and a confirmed rename asks for a recheck; the rename record on its own
// asks only when exactly one row holds it.
void ContBaseRenameTest::existingGroupCodeAsksFirst()
{
    QFETCH(int, righe);
    QFETCH(bool, motore);
    QFETCH(bool, asked);
    auto cartella = renameBooks();
    ContDoppia* conta = engineOf(cartella);
    QVERIFY(conta);
    KDTabDati* conti = conta->tabConti;
    // The row count is read once before the loop, because writing past the end makes the table
    // longer. Each new group row then goes directly after the existing ones.
    const int base = conti->GetNrRighe();
    for (int i = 0; i < righe; ++i)
        set(conti, base + i, 1010, QStringLiteral("30"));
    conta->datiBaseConta.DeveRicalcolareTutto = false;
    bool trovato = false;
    // Both ways rename the group 10 in row 2 to 30. The record lives only for the call, so its
    // nuovoValoreTrovato is copied to trovato for the check at the end.
    const auto rinomina = [&]() {
        if (motore)
            return rename(conta, 100, 2, 1010, QStringLiteral("30"));
        Rinomina_Parametri parametri(cartella.get(), 100, 2, 1010);
        parametri.valoreIntero = true;
        parametri.nuovoValore = QStringLiteral("30");
        // 1014 is the column in which accounts name their group. The record is told which one to
        // go through, while the engine's path needs only the position.
        const bool fatto = parametri.Rinomina_Gruppo(conti, 1014);
        trovato = parametri.nuovoValoreTrovato;
        return fatto;
    };

    if (asked) {
        // Nobody answers: the question is declined and nothing changes.
        QVERIFY(!rinomina());
        QCOMPARE(cell(conti, 2, 1010), QStringLiteral("10"));
        QVERIFY(!conta->datiBaseConta.DeveRicalcolareTutto);
    }
    // The answer is queued in all cases. Where no question is due it stays unused, and the count
    // of 0 proves that the rename went ahead without asking.
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta ok;
    ok.pulsante = IUserPrompt::RispostaOk;
    prompt->Aggiungi(ok);
    ScriptedUserPrompt* domande = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    QVERIFY(rinomina());
    // With two rows holding 30, the engine asks once, but the record alone asks nothing and
    // renames straight away.
    QCOMPARE(domande->Domande().size(), asked ? 1 : 0);
    QCOMPARE(cell(conti, 2, 1010), QStringLiteral("30"));
    QCOMPARE(cell(conti, 1, 1014), QStringLiteral("30"));
    // Only the confirmed question marks the value as met already.
    if (motore)
        QCOMPARE(conta->datiBaseConta.DeveRicalcolareTutto, asked);
    else
        QCOMPARE(trovato, asked);
}

// The group's own cell goes through the same replacement as the rows: a
// cell that does not hold the code being renamed keeps its text.
void ContBaseRenameTest::groupCellWrittenOnlyWhenItHoldsTheOldCode()
{
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    QCOMPARE(cell(conti, 2, 1010), QStringLiteral("10"));
    {
        Rinomina_Parametri parametri(cartella.get(), 100, 2, 1010);
        parametri.valoreIntero = true;
        // No cell holds 99, so there is nothing to replace. The call still returns true, which
        // means that a rename without any match counts as done and not as failed.
        parametri.vecchioValore = QStringLiteral("99");
        parametri.nuovoValore = QStringLiteral("30");
        QVERIFY(parametri.Rinomina_Gruppo(conti, 1014));
    }
    QCOMPARE(cell(conti, 2, 1010), QStringLiteral("10"));
    {
        // Here the old value is not given, and the code standing at the position, 10, is the one
        // replaced. The new record makes sure that nothing is carried over from the first attempt.
        Rinomina_Parametri parametri(cartella.get(), 100, 2, 1010);
        parametri.valoreIntero = true;
        parametri.nuovoValore = QStringLiteral("30");
        QVERIFY(parametri.Rinomina_Gruppo(conti, 1014));
    }
    QCOMPARE(cell(conti, 2, 1010), QStringLiteral("30"));
    QCOMPARE(cell(conti, 1, 1014), QStringLiteral("30"));
}

// The question comes before the rows are looked at: declined, the rename
// stops without a word of the protected row; confirmed, the protected row
// stops it.
void ContBaseRenameTest::existingGroupCodeAskedBeforeAProtectedRow()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = renameBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    set(conti, conti->GetNrRighe(), 1010, QStringLiteral("30"));
    // Row 1 is the account 2000, which belongs to group 10. Its 1014 would have to change, so its
    // protection is in the way of the rename.
    conti->GetRigheMap(KDTabDati::ListaBase)->listaRighe.at(1)->protezione = TipoRiga::Protetta;
    const QStringList prima = references(motore);

    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt* domande = prompt.get();
    ScriptedUserPrompt::Risposta annulla;
    annulla.pulsante = IUserPrompt::RispostaCancel;
    prompt->Aggiungi(annulla);
    IUserPrompt::Set(std::move(prompt));
    // The declined question must be the only thing that happens: one question, no message about
    // protection, no change. A check of the rows made too early would show up as ERR_RIGHEPROT.
    QVERIFY(!rename(motore, 100, 2, 1010, QStringLiteral("30")));
    QCOMPARE(domande->Domande().size(), 1);
    QVERIFY(!hasMessage(messaggi, AppMsg(AppMsg::ERR_RIGHEPROT, -1)));
    QCOMPARE(references(motore), prima);

    // This replaces the first prompt, so domande must not be used from here on. The same rename
    // now gets past the question and reaches the protected row.
    answerContinue(IUserPrompt::RispostaOk);
    QVERIFY(!rename(motore, 100, 2, 1010, QStringLiteral("30")));
    QVERIFY(hasMessage(messaggi, AppMsg(AppMsg::ERR_RIGHEPROT, -1)));
    QCOMPARE(references(motore), prima);
}

void ContBaseRenameTest::currencyRenamedInTablesAndBaseData()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    currencyAccount(
        motore->tabConti, 0, QStringLiteral("1020"), QStringLiteral("1"), QStringLiteral("USD"));
    set(motore->tabMov, 0, 1010, QStringLiteral("20260110"));
    set(motore->tabMov, 0, 1370, QStringLiteral("USD"));
    // Row 0 of the exchange rates has the foreign currency in 1010 and the base currency in 1018.
    // Renaming the first reaches the account's currency in 1050 and the transaction's in 1370.
    QVERIFY(rename(motore, 105, 0, 1010, QStringLiteral("USX")));
    QCOMPARE(cell(motore->tabCambi, 0, 1010), QStringLiteral("USX"));
    QCOMPARE(cell(motore->tabConti, 0, 1050), QStringLiteral("USX"));
    QCOMPARE(cell(motore->tabMov, 0, 1370), QStringLiteral("USX"));

    // The base currency is also kept in the base data, so DivisaBase has to change together with
    // the cell.
    QVERIFY(rename(motore, 105, 0, 1018, QStringLiteral("CHX")));
    QCOMPARE(motore->datiBaseConta.DivisaBase, QStringLiteral("CHX"));
    QCOMPARE(cell(motore->tabCambi, 0, 1018), QStringLiteral("CHX"));
    // Two renames make two steps, undone in reverse order. The first undo brings back CHF, the
    // second USD in all three tables.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(motore->datiBaseConta.DivisaBase, QStringLiteral("CHF"));
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(cell(motore->tabConti, 0, 1050), QStringLiteral("USD"));
    QCOMPARE(cell(motore->tabMov, 0, 1370), QStringLiteral("USD"));
    QCOMPARE(cell(motore->tabCambi, 0, 1010), QStringLiteral("USD"));
}

KIVARA_REGISTER_TEST(ContBaseRenameTest)
#include "tst_contbase_rinomina.moc"
