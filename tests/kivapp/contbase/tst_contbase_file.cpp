/*
 * Checks the answers the accounting engine gives on matters of the whole file, from merging rows
 * and reporting creation options to verifying the tables after reading and naming index entries.
 * Each test creates a LibroContabile, whose motore is the engine, usually from default options or
 * from opzioniDoppiaIva with a few fields changed. It then calls one engine method directly and
 * compares the return value, the engine's fields or the rows changed in place. No book is shared
 * between tests, so deleting tables or columns in one has no effect on another.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "system/csystem.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QTest>

// What the accounting engine answers the document at file level: merging
// rows of another file, creation options, rounding, version compatibility,
// the check after reading, index names, content types and memorized rows.
class ContBaseFileTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void mergeDecidesPerTable_data();
    void mergeDecidesPerTable();
    void mergeUnlocksLockedTransactions();
    void creationOptionsFollowTheFile();
    void kindFlagsStayThroughAKeyRead();
    void reportKeysAreStoredInTheirOrder();
    void roundingTypeReachesCurrencyAmounts();
    void versionCompatibility_data();
    void versionCompatibility();
    void readFileNeedsTheTablesOfItsType_data();
    void readFileNeedsTheTablesOfItsType();
    void readFileDropsVatAmountTypeWithoutItsColumn();
    void indexNames_data();
    void indexNames();
    void contentTypes_data();
    void contentTypes();
    void memorizedRowsLoseComputedValues();
};

void ContBaseFileTest::mergeDecidesPerTable_data()
{
    // aggiunta is the expected answer of MergeDatiAddRiga, true when the row is to be added;
    // avvisi is the number of messages it must leave.
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("aliquota");
    QTest::addColumn<bool>("aggiunta");
    QTest::addColumn<int>("avvisi");

    // The target holds account 1000, group G1 and VAT code V8 at 8.0.
    QTest::newRow("account already there") << 100 << "1000"
                                           << ""
                                           << "" << false << 0;
    QTest::newRow("new account") << 100 << "1001"
                                 << ""
                                 << "" << true << 0;
    QTest::newRow("group already there") << 100 << ""
                                         << "G1"
                                         << "" << false << 0;
    QTest::newRow("new group") << 100 << ""
                               << "G2"
                               << "" << true << 0;
    // Group G1 exists, but the row also has an account number, and 1002 is new. The number alone
    // decides, so the row is added.
    QTest::newRow("account decides before group") << 100 << "1002"
                                                  << "G1"
                                                  << "" << true << 0;
    // With nothing to compare, the row cannot count as a duplicate and is added.
    QTest::newRow("neither id nor group") << 100 << ""
                                          << ""
                                          << "" << true << 0;
    QTest::newRow("same VAT code, same values") << 110 << "V8"
                                                << ""
                                                << "8.0" << false << 0;
    // The code exists at 8.0 and the row brings 7.7: the row is not dropped as a duplicate but
    // added, with one message about the conflict.
    QTest::newRow("same VAT code, other rate") << 110 << "V8"
                                               << ""
                                               << "7.7" << true << 1;
    QTest::newRow("new VAT code") << 110 << "V9"
                                  << ""
                                  << "7.7" << true << 0;
    // Account 1000 exists in table 100, but rows for table 106 are not compared with it.
    QTest::newRow("other table") << 106 << "1000"
                                 << ""
                                 << "" << true << 0;
}

void ContBaseFileTest::mergeDecidesPerTable()
{
    QFETCH(int, tabella);
    QFETCH(QString, id);
    QFETCH(QString, gruppo);
    QFETCH(QString, aliquota);
    QFETCH(bool, aggiunta);
    QFETCH(int, avvisi);

    LibroContabile libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    LibroContabile::aggiungi(m->tabConti, { { 1011, "1000" } });
    LibroContabile::aggiungi(m->tabConti, { { 1010, "G1" } });
    // The VAT table is emptied first, so that V8 as defined here is the only code the merge can
    // meet.
    LibroContabile::svuota(m->tabIvaCod);
    LibroContabile::aggiungi(
        m->tabIvaCod, { { 1011, "V8" }, { 1016, "8.0" }, { 1017, "2200" }, { 1015, "" } });
    // This table stands in for numbers other than 100 and 110, which use the engine's own tables.
    KDTabDati bersaglio(libro.cartella.get(), tabella);
    KDTabDati* t = tabella == 100 ? m->tabConti : tabella == 110 ? m->tabIvaCod : &bersaglio;

    TipoRiga riga;
    riga.CampoDatiSet(1011, id);
    riga.CampoDatiSet(1010, gruppo);
    riga.CampoDatiSet(1016, aliquota);
    // The account equals that of V8 in the target, so among these fields only the rate in 1016 can
    // make the two codes differ.
    riga.CampoDatiSet(1017, QStringLiteral("2200"));
    QCOMPARE(m->MergeDatiAddRiga(*t, riga), aggiunta);
    const QList<TipoMessaggio> messaggi = libro.messaggi.GetListaMessaggi();
    QCOMPARE(messaggi.count(), avvisi);
    // The guard is needed because first() must not be called on an empty list.
    if (avvisi) {
        QCOMPARE(messaggi.first().valore, id);
        QCOMPARE(messaggi.first().dataUnit, static_cast<KivDataUnit*>(m->tabIvaCod));
        // Rows count from 0, so a number equal to GetNrRighe() points just past the last row,
        // where an appended row would land.
        QCOMPARE(messaggi.first().nrRiga, m->tabIvaCod->GetNrRighe());
        QCOMPARE(messaggi.first().nrColonna, 0);
    }
}

void ContBaseFileTest::mergeUnlocksLockedTransactions()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    TipoRiga riga;
    riga.protezione = TipoRiga::Bloccata;
    for (const int ncd : { 1050, 1051, 1052, 1053 })
        riga.CampoDatiSet(ncd, QStringLiteral("x"));
    riga.CampoDatiSet(1012, QStringLiteral("Rent"));
    // The row is changed in place: a locked one comes back unprotected with 1050 to 1053 emptied,
    // while its other data, such as the description in 1012, stays.
    QVERIFY(libro.motore->MergeDatiAddRiga(*libro.motore->tabMov, riga));
    QCOMPARE(riga.protezione, TipoRiga::NonProtetta);
    for (const int ncd : { 1050, 1051, 1052, 1053 })
        QVERIFY(riga.CampoDatiGetString(ncd).isEmpty());
    QCOMPARE(riga.CampoDatiGetString(1012), QStringLiteral("Rent"));

    // A row protected for another reason keeps its protection and data.
    TipoRiga protetta;
    protetta.protezione = TipoRiga::Protetta;
    protetta.CampoDatiSet(1050, QStringLiteral("7"));
    QVERIFY(libro.motore->MergeDatiAddRiga(*libro.motore->tabMov, protetta));
    QCOMPARE(protetta.protezione, TipoRiga::Protetta);
    QCOMPARE(protetta.CampoDatiGetString(1050), QStringLiteral("7"));
}

void ContBaseFileTest::creationOptionsFollowTheFile()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.conTabBudget = true;
    opzioni.conTabArticoli = true;
    opzioni.conContiMinuscolo = true;
    opzioni.decimaliDivisa = 3;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    // This is set on the engine after the book was created, so the answer below must reflect the
    // engine's present state and not the options used at creation.
    libro.motore->datiBaseConta.ConIndirizziInTabConti = true;

    OpzioniCreaCartella copia;
    // The value starts as false, so finding it true afterwards proves that GetOpzioniCreazione
    // wrote it.
    copia.conCentriDiCosto = false;
    libro.motore->GetOpzioniCreazione(copia);
    QVERIFY(copia.conTabBudget && copia.conTabArticoli && copia.conContiMinuscolo);
    QVERIFY(copia.conIndirizziInTabConti && copia.conCentriDiCosto);
    QVERIFY(!copia.conColonneQuantita && !copia.utenteModificaIvaImportoBaseIs);
    // The expected decimals come from the engine's own rounding of the base currency, not from the
    // 3 asked for above.
    QCOMPARE(copia.decimaliDivisa, libro.motore->datiBaseConta.ArrotondaDivisa.decimals());

    LibroContabile senza;
    OpzioniCreaCartella altra;
    // The opposite case: an option that is already true must be turned off when the book has no
    // items table. The method has to write false as well as true.
    altra.conTabArticoli = true;
    senza.motore->GetOpzioniCreazione(altra);
    QVERIFY(!altra.conTabArticoli);
}

// The flags of the book's kind come from its document type: reading the
// system keys, which do not hold them, leaves them as they are.
void ContBaseFileTest::kindFlagsStayThroughAKeyRead()
{
    LibroContabile libro(LibroContabile::opzioniDoppiaIva());
    QVERIFY(libro.valido());
    DatiBaseConta& dati = libro.motore->datiBaseConta;
    // The keys are written before the two flags are changed. If the keys held these flags, the
    // read below would bring back the earlier values.
    libro.motore->SysKey_SetSysKeyConValoriVariabili();
    // dati is a reference to the engine's live data, so these two are copied by value to have
    // something to compare with after the read.
    const bool conIva = dati.ConIva;
    const int tipo = dati.TipoContabilita;
    dati.ConMultidivisa = true;
    dati.Semplice = true;
    libro.motore->SysKey_SetVaribiliConValoriSysKey();
    QVERIFY(dati.ConMultidivisa);
    QVERIFY(dati.Semplice);
    QCOMPARE(dati.ConIva, conIva);
    QCOMPARE(dati.TipoContabilita, tipo);
}

// A document whose report keys are written for the first time stores them
// as margins, texts, variables and style, the order other programs expect.
void ContBaseFileTest::reportKeysAreStoredInTheirOrder()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* unita = libro.cartella->SysKey_GetUnit();
    QVERIFY(unita);
    RigaList* chiavi = unita->GetRigheMap(RigaList::ListaBase);
    QVERIFY(chiavi);
    // Rows that already exist could keep their old places, so the four sections are deleted and
    // the next write has to add them anew.
    for (const char* chiave : { "Margini", "Testi", "Variabili", "Stile" })
        chiavi->SysKey_DeleteAllKey(
            QStringLiteral("CONTBASE"), QStringLiteral("REPORT1"), QString::fromLatin1(chiave));
    libro.motore->SysKey_SetSysKeyConValoriVariabili();
    // Every row under CONTBASE and REPORT1 is collected in list order, so a missing, extra or
    // repeated section fails the comparison just as a wrong order does.
    QStringList ordine;
    for (int i = 0; i < chiavi->count(); ++i) {
        const TipoRiga* riga = chiavi->at(i);
        if (riga->contDati.CampoDatiGetString(RigaList::NcdSysKey1) == QLatin1String("CONTBASE")
            && riga->contDati.CampoDatiGetString(RigaList::NcdSysKey2) == QLatin1String("REPORT1"))
            ordine << riga->contDati.CampoDatiGetString(RigaList::NcdSysKey3);
    }
    QCOMPARE(ordine,
        QStringList({ QStringLiteral("Margini"), QStringLiteral("Testi"),
            QStringLiteral("Variabili"), QStringLiteral("Stile") }));
}

void ContBaseFileTest::roundingTypeReachesCurrencyAmounts()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // A single call must reach three roundings: the document's amounts, the base currency and the
    // second currency.
    m->SetRoundingType(CArrotonda::ARROT_HALF_EVEN);
    QCOMPARE(libro.cartella->GetDatiBase().GetArrotondaImporto().roundType(),
        int(CArrotonda::ARROT_HALF_EVEN));
    QCOMPARE(m->datiBaseConta.ArrotondaDivisa.roundType(), int(CArrotonda::ARROT_HALF_EVEN));
    QCOMPARE(m->datiBaseConta.ArrotondaDivisa2.roundType(), int(CArrotonda::ARROT_HALF_EVEN));
}

void ContBaseFileTest::versionCompatibility_data()
{
    QTest::addColumn<bool>("articoli");
    QTest::addColumn<bool>("budget");
    QTest::addColumn<bool>("minuscolo");
    QTest::addColumn<bool>("importoBase");
    QTest::addColumn<QString>("versione");

    QTest::newRow("nothing newer") << false << false << false << false << "";
    QTest::newRow("items table") << true << false << false << false << "8.0.0";
    // Two features are on here. The VAT amount type alone asks for 7.0.6, the budget table for
    // 8.0.0, and the higher version must win.
    QTest::newRow("budget table") << false << true << false << true << "8.0.0";
    QTest::newRow("lower-case accounts") << false << false << true << false << "8.0.0";
    QTest::newRow("editable VAT amount type") << false << false << false << true << "7.0.6";
}

void ContBaseFileTest::versionCompatibility()
{
    QFETCH(bool, articoli);
    QFETCH(bool, budget);
    QFETCH(bool, minuscolo);
    QFETCH(bool, importoBase);
    QFETCH(QString, versione);

    // The features are switched on through the creation options, so the version is asked of a book
    // that was really built with them.
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.conTabArticoli = articoli;
    opzioni.conTabBudget = budget;
    opzioni.conContiMinuscolo = minuscolo;
    opzioni.utenteModificaIvaImportoBaseIs = importoBase;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    QCOMPARE(libro.motore->VersionCompatibility(), versione);
}

void ContBaseFileTest::readFileNeedsTheTablesOfItsType_data()
{
    QTest::addColumn<int>("tipo");
    // tolta is the number of the table to delete before the check; 0 deletes none.
    QTest::addColumn<int>("tolta");
    QTest::addColumn<bool>("usabile");

    QTest::newRow("double entry with VAT") << 130 << 0 << true;
    QTest::newRow("without VAT codes") << 130 << 110 << false;
    QTest::newRow("multi-currency without rates") << 130 << 105 << false;
    QTest::newRow("without transactions") << 100 << 103 << false;
    QTest::newRow("without accounts") << 100 << 100 << false;
    QTest::newRow("without account card") << 130 << 120 << false;
    QTest::newRow("without VAT report") << 130 << 111 << false;
    QTest::newRow("without totals") << 130 << 150 << false;
    // The counterpart of the row for type 130 without table 111: the same table is missing, but
    // type 100 does not need it, so the file stays usable.
    QTest::newRow("no VAT: no VAT report needed") << 100 << 111 << true;
}

void ContBaseFileTest::readFileNeedsTheTablesOfItsType()
{
    QFETCH(int, tipo);
    QFETCH(int, tolta);
    QFETCH(bool, usabile);

    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(100, tipo, tipo);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    KDTabDati* conti = libro.motore->tabConti;
    // The second key column is cleared so that finding 1010 below proves the verification set it.
    // That is expected in the unusable cases too, for example when table 103 is gone.
    conti->NrCampoChiaveSet2(0);
    if (tolta)
        libro.cartella->DeleteKivDataUnit(tolta, false);
    QCOMPARE(libro.motore->VerifyLettoTuttoDaFile(), usabile);
    // The engine's table pointers must match what the document holds now. When the deleted table
    // is one of these, a pointer kept from before would fail here.
    QCOMPARE(libro.motore->tabConti, libro.cartella->GetTabDati(100));
    // conti was taken before the deletion, so it must not be used when table 100 itself was
    // removed.
    if (tolta != 100)
        QCOMPARE(conti->NrCampoChiaveGet2(), 1010);
    QCOMPARE(libro.motore->tabTotali, libro.cartella->GetTabDati(150));
    QCOMPARE(libro.motore->tabSchedaConto, libro.cartella->GetTabDati(120));
    QCOMPARE(libro.motore->tabRiassuntoIva, libro.cartella->GetTabDati(111));
}

void ContBaseFileTest::readFileDropsVatAmountTypeWithoutItsColumn()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.utenteModificaIvaImportoBaseIs = true;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // A precondition: the creation option must have produced the column, or removing it below
    // would show nothing.
    QVERIFY(m->tabMov->ExistColonna(1131));
    m->VerifyLettoTutto_AggiornaValori();
    QVERIFY(m->datiBaseConta.utenteModificaIvaImportoBaseIs);

    // The same call that has just kept the setting must clear it once the column is gone, so the
    // column's presence decides.
    m->tabMov->RemoveColonna(1131);
    m->VerifyLettoTutto_AggiornaValori();
    QVERIFY(!m->datiBaseConta.utenteModificaIvaImportoBaseIs);
}

void ContBaseFileTest::indexNames_data()
{
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<bool>("risposta");
    QTest::addColumn<QString>("indice");

    // "|" stands for the program's field separator; "P" is the prefix.
    QTest::newRow("account") << 100 << "1000"
                             << "" << true << "P|1000";
    // The leading sign is replaced by a field of its own: "." gives 1, "," gives 2 and ";" gives
    // 3, so .100 becomes 1|100 after the prefix.
    QTest::newRow("cost centre 1") << 100 << ".100"
                                   << "" << true << "P|1|100";
    QTest::newRow("cost centre 2") << 101 << ",A"
                                   << "" << true << "P|2|A";
    QTest::newRow("cost centre 3") << 100 << ";X"
                                   << "" << true << "P|3|X";
    // For a segment the number of colons is the level, and both colons are taken off: ::A at level
    // 2 gives 44|A.
    QTest::newRow("segment level 2") << 100 << "::A"
                                     << "" << true << "P|44|A";
    QTest::newRow("group row") << 100 << ""
                               << "G1" << true << "P|Group|G1";
    // Both parts go into one text with the prefix written once: P|1000, then two separators, then
    // Group|G1.
    QTest::newRow("account and group") << 100 << "1000"
                                       << "G1" << true << "P|1000||Group|G1";
    // The table is one the engine handles, so the answer is true, but with nothing to index the
    // text is left alone.
    QTest::newRow("empty row") << 100 << ""
                               << "" << true << "untouched";
    QTest::newRow("VAT code") << 110 << "V8"
                              << "" << true << "P|V8";
    QTest::newRow("VAT group") << 110 << ""
                               << "G" << true << "P|Group|G";
    // A false answer means the engine does not deal with this table, even though the row has an
    // id.
    QTest::newRow("other table") << 106 << "1000"
                                 << "" << false << "untouched";
}

void ContBaseFileTest::indexNames()
{
    QFETCH(int, tabella);
    QFETCH(QString, id);
    QFETCH(QString, gruppo);
    QFETCH(bool, risposta);
    QFETCH(QString, indice);

    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati t(libro.cartella.get(), tabella);
    TipoRiga riga;
    riga.CampoDatiSet(1011, id);
    riga.CampoDatiSet(1010, gruppo);
    // A known starting text makes it visible whether IndexGet wrote to its output argument.
    QString testo = QStringLiteral("untouched");
    QCOMPARE(libro.motore->IndexGet(&t, riga, QStringLiteral("P"), testo), risposta);
    // The data rows are readable with "|", which is exchanged here for the real separator;
    // "untouched" contains none and is compared as it is.
    QCOMPARE(testo, QString(indice).replace(QLatin1Char('|'), CSystem::GetFieldSeparator()));
}

void ContBaseFileTest::contentTypes_data()
{
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("cassa");

    QTest::newRow("cost centre 1") << 103 << 1020 << 5 << false;
    QTest::newRow("cost centre 3") << 103 << 1022 << 7 << false;
    QTest::newRow("document link") << 103 << 1027 << 10 << false;
    QTest::newRow("invoice") << 103 << 1031 << 11 << false;
    // Account columns of the transactions give 2, while an account's own id in table 100 gives 1;
    // column 2015 of the transactions gives 1 as well.
    QTest::newRow("VAT account") << 103 << 1114 << 2 << false;
    QTest::newRow("debit account") << 103 << 1350 << 2 << false;
    QTest::newRow("contra account on the card") << 120 << 1355 << 2 << false;
    QTest::newRow("VAT code") << 103 << 1111 << 8 << false;
    QTest::newRow("VAT rate") << 111 << 1112 << 9 << false;
    QTest::newRow("journal account") << 103 << 2015 << 1 << false;
    QTest::newRow("plain transaction column") << 103 << 1012 << 0 << false;
    QTest::newRow("account id") << 100 << 1011 << 1 << false;
    QTest::newRow("group") << 100 << 1010 << 3 << false;
    QTest::newRow("belongs to group") << 100 << 1014 << 3 << false;
    QTest::newRow("base class") << 100 << 1013 << 4 << false;
    // VAT codes make no such difference: the code's own id and the code used in a transaction both
    // give 8.
    QTest::newRow("VAT code's own") << 110 << 1011 << 8 << false;
    QTest::newRow("VAT code's account") << 110 << 1017 << 2 << false;
    // Column 1020 gives 5 in the transactions, but the answer is 0 when the document does not have
    // the table.
    QTest::newRow("table the file lacks") << 160 << 1020 << 0 << false;
    // Table 1001 is made from table 103, and its columns must be typed like those of the
    // transactions.
    QTest::newRow("memorized transactions") << 1001 << 1350 << 2 << false;
    QTest::newRow("income-expense account") << 103 << 1357 << 2 << true;
    QTest::newRow("income-expense category") << 103 << 1350 << 2 << true;
    // The kind of book matters: 1355 gives 2 on the account card of the double-entry book, but 0
    // in the transactions of an income-expense book.
    QTest::newRow("no contra account in income-expense") << 103 << 1355 << 0 << true;
    QTest::newRow("category id") << 101 << 1011 << 1 << true;
}

void ContBaseFileTest::contentTypes()
{
    QFETCH(int, tabella);
    QFETCH(int, colonna);
    QFETCH(int, tipo);
    QFETCH(bool, cassa);

    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    if (cassa)
        opzioni.tipo = CartellaAppDes(110, 100, 100);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    // The table of memorized transactions is created on request only, so it has to be made before
    // the engine is asked about it.
    if (tabella == 1001)
        QVERIFY(libro.cartella->CreateTabDatiEsempi(103));
    QCOMPARE(libro.motore->GetTipoContenutoCampoDati(tabella, colonna), tipo);
}

void ContBaseFileTest::memorizedRowsLoseComputedValues()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* esempi = libro.cartella->CreateTabDatiEsempi(103);
    QVERIFY(esempi);
    RigaList* righe = esempi->GetRigheMap(KDTabDati::ListaBase);
    // A computed accounting column of the transactions.
    int calcolata = 0;
    // The column is searched for instead of being fixed: the first system-protected one numbered
    // 1000 to 1999 is taken, and a non-zero calcolata ends the loop.
    const ColonnaList& campi = esempi->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length() && !calcolata; ++i) {
        const TipoColonna c = campi.GetColonnaAtPosition(i);
        if (c.IsDiSistemaProtetto() && c.GetNrCampoDati() >= 1000 && c.GetNrCampoDati() <= 1999)
            calcolata = c.GetNrCampoDati();
    }
    QVERIFY(calcolata);
    // The description must not be a protected column, or its survival below would say nothing
    // about what the engine clears.
    QVERIFY(!esempi->GetColonna(1012).IsDiSistemaProtetto());
    TipoRiga riga;
    riga.CampoDatiSet(1012, QStringLiteral("Rent"));
    riga.CampoDatiSet(calcolata, QStringLiteral("100.00"));
    // Number 4100 lies outside the range searched above; its value must survive the clearing.
    riga.CampoDatiSet(4100, QStringLiteral("user"));
    righe->RigaSet(0, riga);

    // A position on a single cell, here 1012, stands for an ordinary edit and must leave the
    // computed value in place.
    TabDatiPosition cella(1001, KDTabDati::ListaBase, 0, 1012, TabDatiPosition::SourceEdit);
    libro.motore->ChangeNotifyAfterTabEsempi(cella);
    QCOMPARE(esempi->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(calcolata),
        QStringLiteral("100.00"));

    // With ColonnaRighe in place of a column number the position means the whole row, and only
    // then is the computed value removed.
    TabDatiPosition intera(
        1001, KDTabDati::ListaBase, 0, TabDatiPosition::ColonnaRighe, TabDatiPosition::SourceEdit);
    libro.motore->ChangeNotifyAfterTabEsempi(intera);
    const TipoRiga* dopo = esempi->GetRigheMap(KDTabDati::ListaBase)->at(0);
    QVERIFY(dopo->CampoDatiGetString(calcolata).isEmpty());
    QCOMPARE(dopo->CampoDatiGetString(1012), QStringLiteral("Rent"));
    QCOMPARE(dopo->CampoDatiGetString(4100), QStringLiteral("user"));
}

KIVARA_REGISTER_TEST(ContBaseFileTest)

#include "tst_contbase_file.moc"
