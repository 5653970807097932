/*
 * Parses hand-made transaction rows with an accounting engine and checks the record filled from
 * them: references, amounts, error flags and messages. Libro builds a small double-entry book in
 * which rows and accounts have known numbers; conIva completes a row's VAT, and parse then runs
 * the fill steps of TipoMovBase in their order. Later tests go through the engine itself, by
 * parsing one record or recalculating the whole book, and compare records as text. Where a test
 * uses a Libro it is its own, so settings changed there do not reach the next one.
 */
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/textdef.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <memory>

#include <QTest>

#include <memory>

namespace {

// Table 103, the transactions, at row 0 and with no column. Tests that care for the row number set
// it themselves.
const TabDatiPosition posizioneMov(103, 1, 0, -1, TabDatiPosition::SourceNone);

// A double-entry file with VAT and items: accounts, cost centres, segments,
// VAT codes and items that the rows below refer to.
struct Libro : LibroContabile
{
    // Static, because it is called for the base class's argument, before any part of Libro exists.
    static OpzioniCreaCartella opzioni()
    {
        OpzioniCreaCartella o = opzioniDoppiaIva();
        o.conTabArticoli = true;
        return o;
    }

    Libro()
        : LibroContabile(opzioni())
    {
        // A book that could not be built has no tables to fill. Each test asks valido() again
        // before it goes on.
        if (!valido())
            return;
        KDTabDati* conti = motore->tabConti;
        LibroContabile::svuota(conti);
        // Emptied first, so that row numbers are known: 1000 is row 0, 2001 row 1, 2200 row 2,
        // then :A, ::B, .P1 (row 5), ,X and ;Z, followed by .P9 (row 8) and 3000 (row 9). Tests
        // check these numbers, so new accounts belong at the end. One or two colons begin a
        // segment of that level; a point, comma or semicolon begins a cost centre of the first,
        // second or third kind.
        for (const char* id : { "1000", "2001", "2200", ":A", "::B", ".P1", ",X", ";Z" })
            LibroContabile::aggiungi(conti, { { 1011, QLatin1String(id) } });
        // The 2 in field 1021 marks an account not to be used; 3000 below has it as well.
        LibroContabile::aggiungi(
            conti, { { 1011, QStringLiteral(".P9") }, { 1021, QStringLiteral("2") } });
        LibroContabile::aggiungi(
            conti, { { 1011, QStringLiteral("3000") }, { 1021, QStringLiteral("2") } });
        KDTabDati* iva = motore->tabIvaCod;
        LibroContabile::svuota(iva);
        // V8 is row 0 of the codes, with rate 8.00 and account 2001. D8 has the same values but is
        // a due code, through field 1015, and X8 is disabled, through the 2 in field 1027.
        LibroContabile::aggiungi(iva,
            { { 1011, QStringLiteral("V8") }, { 1016, QStringLiteral("8.00") },
                { 1017, QStringLiteral("2001") } });
        LibroContabile::aggiungi(iva,
            { { 1011, QStringLiteral("D8") }, { 1015, QStringLiteral("1") },
                { 1016, QStringLiteral("8.00") }, { 1017, QStringLiteral("2001") } });
        LibroContabile::aggiungi(iva,
            { { 1011, QStringLiteral("X8") }, { 1016, QStringLiteral("8.00") },
                { 1027, QStringLiteral("2") } });
        KDTabDati* items = motore->tabItems;
        LibroContabile::svuota(items);
        LibroContabile::aggiungi(items, { { 1011, QStringLiteral("I1") } });
        // Items carry their "do not use" in field 1014.
        LibroContabile::aggiungi(
            items, { { 1011, QStringLiteral("I2") }, { 1014, QStringLiteral("2") } });
    }

    // The row completed with its VAT, as the engines do before parsing.
    TipoRiga conIva(TipoRiga riga, const QString& importo) const
    {
        // The row came by value, so the calculation writes the VAT fields into the copy and the
        // caller's row stays as it was.
        TipoMovCalcIva calc(motore);
        calc.CalcolaImportiIva(riga, importo);
        return riga;
    }

    // The shared fill of both engines, the cost centres posting `importoCC`.
    TipoMovBase parse(const TipoRiga& riga, const QString& importoCC = QString()) const
    {
        TipoMovBase record;
        record.AzzeraValori(0);
        record.Riempi_Inizio(riga, motore);
        // The amounts go in after the record has been filled from the row and before the two calls
        // that settle what gets posted. Left empty, the cost centres are parsed without an amount.
        for (TipoMovBaseConto* cc : { &record.cc1, &record.cc2, &record.cc3 })
            cc->csImporto = importoCC;
        record.Riempi_DovrebbeRegistrareConti(riga, motore->datiBaseConta);
        record.Riempi_Fine(posizioneMov, riga, motore);
        return record;
    }
};

TipoRiga riga(std::initializer_list<QPair<int, const char*>> campi)
{
    TipoRiga r;
    // Every row built here gets a date, so riga({}) is not an empty row; a bare TipoRiga is. The
    // given fields are set afterwards and could replace the date.
    r.CampoDatiSet(1010, QStringLiteral("20240115"));
    for (const auto& c : campi)
        r.CampoDatiSet(c.first, QLatin1String(c.second));
    return r;
}

QString flagText(std::initializer_list<bool> flags)
{
    // One digit per flag in the order given, so { true, false, true } becomes "101" and two
    // records differ at the place of the flag that differs.
    QString bits;
    for (const bool f : flags)
        bits += f ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

// Every member of a reference, as text, for comparing two parses.
QStringList partText(const TipoMovBaseConto& c)
{
    // Comparisons of records see just what is listed here, so a member added to the reference has
    // to be added here as well. The three numbers are joined as row/table/class.
    return { c.csConto, c.csContoTesto, c.csContoSenzaCommento, c.csContoCommentato, c.csDivisa,
        c.csImporto, c.csImportoDivisa, c.csImportoRegistra, c.csImportoDivisaRegistra,
        c.valoreRegistra.GetAsQString(true),
        QString::number(c.nrRigaConto) + QLatin1Char('/') + QString::number(c.nrTabConto)
            + QLatin1Char('/') + QString::number(c.classeBilancio),
        c.listaSegmentiNonTrovati.join(QLatin1Char('|')),
        flagText({ c.valoreRegistraNoto, c.registra, c.segnoNegativo, c.errSegmentiNonTrovati,
            c.errContoNonTrovato, c.errNonInDivisaReg, c.errContoNonUsare, c.errParte,
            c.errCCFuoriDivisaBaseConScorporo, c.errConIvaInAltraDivisa }) };
}

// Every member of a double-entry record, as text.
QStringList recordText(const TipoMovDoppia& m)
{
    QStringList t { m.importo.GetAsQString(true), QString::number(m.tipoErrore),
        QString::number(m.nrRiga), QString::number(m.nrRigaCodIva), m.csSysCod, m.csData,
        m.csCodIva, m.csCodIvaTesto, m.csImportoRegContoCompleto, m.csImportoRegContoSenzaIva,
        m.csContoIvaGemello, m.importoDivisa, m.importoDivisaCalcolato, m.importoBaseCalcolato,
        m.siglaDivisa, m.cambio, m.moltiplicatore, m.cambioStorico, m.moltiplicatoreStorico,
        m.cambioMinimo, m.cambioMassimo, m.cambioFisso };
    // The flags go into one text; their order matters only in that both sides of a comparison use
    // the same.
    t << flagText({ m.nonRegistrare, m.conRegistrazioni, m.codIvaSenzaAvviso, m.errCodIvaAssente,
        m.errCodIvaDisabilitato, m.errDatiIvaDiversiDaRigaCodice, m.segnoNegativoIva,
        m.errContoIvaFuoriDivisaBase, m.errIvaMaggioreImportoReg,
        m.wrnPossibileErrRegIvaRecuperabile, m.wrnPossibileErrRegIvaDovuta,
        m.wrnContoIvaUsatoAncheNellaReg, m.wrnPercCCNonUsata, m.wrnPercCCFunzioneDefunta,
        m.wrnCCSegnoMenoNonUsato, m.errDataInferioreDataInizioConta,
        m.errDataSuperioreDataFineConta, m.errNessunaDataRegistrazione,
        m.errDataInferioreDataBloccoConta, m.errCambioInferioreAlMinimo,
        m.errCambioSuperioreAlMassimo, m.errCambioInesatto, m.errDivisaMovNonTrovata,
        m.errImportoDivisaBaseDiverso, m.errCambioDivisaBase, m.wrnCambioDiversoDaCambioFisso,
        m.wrnMoltDiversoDaTabCambio, m.wrnSenzaClasseDare, m.wrnSenzaClasseAvere,
        m.wrnIvaInDareSenzaContoDare, m.wrnIvaInAvereSenzaContoAvere,
        m.wrnIvaBaseImponibileConImportoNonInDivisaBase });
    // The seven references follow in a fixed order, each adding the texts of partText.
    for (const TipoMovBaseConto* c :
        { &m.contoIva, &m.item, &m.cc1, &m.cc2, &m.cc3, &m.contoDare, &m.contoAvere })
        t << partText(*c);
    return t;
}

} // namespace

// A transaction row parsed into what both engines share, and its messages.
class TipoMovBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void vatRowParsesClean();
    void vatCodeForms();
    void vatValuesComparedWithCode();
    void rateOfACodeHeldWithAPlus_data();
    void rateOfACodeHeldWithAPlus();
    void vatFieldsReadAcrossTheirRange_data();
    void vatFieldsReadAcrossTheirRange();
    void vatAmountWithoutAccountIsError();
    void costCentres();
    void datesAndLock();
    void groupRowIsSkipped();
    void segmentedVatAccount();
    void items();
    void assignedReference();
    void baseEngineParsesNothingOfItsOwn();
    void messagesOfTheRow();
    void protectedColumnsAndLockData();
    void reusedRecordParsesLikeANewOne();
    void rowWithoutVatFieldsParsesAsReadingThem();
    void vatAccountFromKeptLookUps();
    void postedAmountsLentWhereTheAmountIs_data();
    void postedAmountsLentWhereTheAmountIs();
    void copiesAndMovesOwnLentTexts();
    void costCentreAmountOfAFieldTheRowLacks_data();
    void costCentreAmountOfAFieldTheRowLacks();
    void recalculationSaysWhatEachRowSays();
};

void TipoMovBaseTest::vatRowParsesClean()
{
    Libro libro;
    QVERIFY(libro.valido());
    // 108.00 includes 8% VAT: 108 * 8 / 108 = 8.00 is the VAT and 100.00 the net amount that the
    // checks below expect.
    const TipoRiga r = libro.conIva(riga({ { 1111, "V8" } }), QStringLiteral("108.00"));
    const TipoMovBase m = libro.parse(r);
    // 0 means nothing was found. Further down, 1 stands for findings that still let the row post
    // and 2 for errors such as an unknown code or account.
    QCOMPARE(m.tipoErrore, 0);
    QCOMPARE(m.csCodIva, QStringLiteral("V8"));
    QCOMPARE(m.nrRigaCodIva, 0);
    QVERIFY(m.contoIva.registra);
    QCOMPARE(m.contoIva.nrTabConto, 100);
    // Row 1 of the accounts is 2001, which the code V8 names as its VAT account.
    QCOMPARE(m.contoIva.nrRigaConto, 1);
    QString importo;
    QString divisa;
    QVERIFY(m.GetImportoRegistraContoIva(importo, divisa));
    QCOMPARE(importo, QStringLiteral("8.00"));
    QCOMPARE(m.csImportoRegContoSenzaIva, QStringLiteral("100.00"));
}

void TipoMovBaseTest::vatCodeForms()
{
    Libro libro;
    QVERIFY(libro.valido());
    // The minus before a code is a sign and not part of it: the record holds "V8" and the code is
    // found.
    TipoMovBase m = libro.parse(libro.conIva(riga({ { 1111, "-V8" } }), QStringLiteral("108.00")));
    QCOMPARE(m.csCodIva, QStringLiteral("V8"));
    QCOMPARE(m.tipoErrore, 0);
    // A commented code is not looked up and not compared.
    m = libro.parse(riga({ { 1111, "[V80]" }, { 1112, "5" } }));
    QCOMPARE(m.csCodIva, QString());
    QVERIFY(!m.errCodIvaAssente);
    QVERIFY(!m.errDatiIvaDiversiDaRigaCodice);
    // No such code in the table, which is an error and not a mere warning.
    m = libro.parse(riga({ { 1111, "Q9" } }));
    QVERIFY(m.errCodIvaAssente);
    QCOMPARE(m.tipoErrore, 2);
    m = libro.parse(riga({ { 1111, "X8" }, { 1112, "1" } }));
    QVERIFY(m.errCodIvaDisabilitato);
}

void TipoMovBaseTest::vatValuesComparedWithCode()
{
    Libro libro;
    QVERIFY(libro.valido());
    // A due code writes its rate negative; the comparison ignores the sign.
    TipoRiga r = libro.conIva(riga({ { 1111, "D8" } }), QStringLiteral("108.00"));
    // The code holds 8.00 and the row -8.00, so the two texts differ although nothing is wrong;
    // the next check shows that this is not reported.
    QCOMPARE(r.CampoDatiGetString(1112), QStringLiteral("-8.00"));
    QVERIFY(!libro.parse(r).errDatiIvaDiversiDaRigaCodice);
    // The code names account 2001. A row with another account has been changed by hand, or the
    // code has since.
    r.CampoDatiSet(1114, QStringLiteral("2200"));
    TipoMovBase m = libro.parse(r);
    QVERIFY(m.errDatiIvaDiversiDaRigaCodice);
    QCOMPARE(m.tipoErrore, 2);

    // With the amount type editable a different type is not flagged.
    r = libro.conIva(riga({ { 1111, "V8" } }), QStringLiteral("108.00"));
    // The code gives no amount type, so a 1 in the row differs from it.
    r.CampoDatiSet(1131, QStringLiteral("1"));
    QVERIFY(libro.parse(r).errDatiIvaDiversiDaRigaCodice);
    libro.motore->datiBaseConta.utenteModificaIvaImportoBaseIs = true;
    QVERIFY(!libro.parse(r).errDatiIvaDiversiDaRigaCodice);

    // A code without account compares with the file's VAT account.
    libro.motore->datiBaseConta.ContoIva = QStringLiteral("2001");
    // Row 0 is V8. With its own account gone, the row's 2001 is compared with the one just set for
    // the whole file and matches again. The amount type still differs, but the option above allows
    // that.
    libro.motore->tabIvaCod->GetRigheMap(1)->CampoDatiSet(0, 1017, QString());
    QVERIFY(!libro.parse(r).errDatiIvaDiversiDaRigaCodice);
}

// A code whose rate a file holds as "+8" is the code of rate 8: a row
// recalculated since holds "8" or "-8", one read from a file or written
// before may still hold "+8" or "-+8"; none differs from the code.
// A code whose own rate holds no plus still differs from a row holding one.
void TipoMovBaseTest::rateOfACodeHeldWithAPlus_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("dovuta");
    QTest::addColumn<QString>("nellaRiga");
    QTest::addColumn<bool>("diversi");
    // An empty nellaRiga leaves the rate as the calculation wrote it.
    QTest::newRow("as recalculated") << "+8" << "" << "" << false;
    QTest::newRow("as recalculated, due") << "+8" << "1" << "" << false;
    // The same cases run for a plain code and for a due one, whose rate the calculation writes
    // negative.
    for (const char* dovuta : { "", "1" }) {
        const QByteArray tipo = *dovuta ? " (due)" : "";
        for (const char* perc : { "+8", "-+8", "8", "-8" })
            QTest::newRow(QByteArray(perc + tipo).constData()) << "+8" << dovuta << perc << false;
        QTest::newRow(QByteArray("another rate" + tipo).constData())
            << "+8" << dovuta << "+9" << true;
        // Only one plus is passed over, so "++8" is not the rate "+8".
        QTest::newRow(QByteArray("two pluses" + tipo).constData())
            << "+8" << dovuta << "++8" << true;
        // The tolerance goes one way: a plus in the code's own rate is forgiven, a plus that only
        // the row has is a difference.
        QTest::newRow(QByteArray("a code of no plus" + tipo).constData())
            << "8" << dovuta << "+8" << true;
        QTest::newRow(QByteArray("a code of no plus, -+8" + tipo).constData())
            << "8" << dovuta << "-+8" << true;
    }
    // The plus is ignored before a number only; with other text it counts.
    QTest::newRow("a rate of no number") << "abc" << "" << "+abc" << true;
    QTest::newRow("a rate of no number with a plus") << "+abc" << "" << "++abc" << true;
}

void TipoMovBaseTest::rateOfACodeHeldWithAPlus()
{
    QFETCH(QString, codice);
    QFETCH(QString, dovuta);
    QFETCH(QString, nellaRiga);
    QFETCH(bool, diversi);
    Libro libro;
    QVERIFY(libro.valido());
    LibroContabile::aggiungi(libro.motore->tabIvaCod,
        { { 1011, QStringLiteral("P8") }, { 1015, dovuta }, { 1016, codice },
            { 1017, QStringLiteral("2001") } });
    TipoRiga r = libro.conIva(riga({ { 1111, "P8" } }), QStringLiteral("108.00"));
    // The text rates are left out, as the calculation has no number to write for them. For "+8"
    // and "8" alike the row gets "8", or "-8" for a due code.
    if (codice.endsWith(QLatin1Char('8')))
        QCOMPARE(r.CampoDatiGetString(1112), dovuta.isEmpty() ? QStringLiteral("8") : "-8");
    // Set after the calculation, which would otherwise write its own rate over it.
    if (!nellaRiga.isEmpty())
        r.CampoDatiSet(1112, nellaRiga);
    const TipoMovBase m = libro.parse(r);
    QCOMPARE(m.errDatiIvaDiversiDaRigaCodice, diversi);
    QCOMPARE(m.tipoErrore, diversi ? 2 : 0);
}

// The fill finds the VAT fields among the row's others: the first and last
// of their numbers are read, their neighbours outside the range are not.
void TipoMovBaseTest::vatFieldsReadAcrossTheirRange_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("diversi");
    // V8 leaves this field empty, so a value in it has to show as a difference, provided the fill
    // reads up to 1144.
    QTest::newRow("the rate on gross, last of the range") << 1144 << "5.00" << true;
    QTest::newRow("the minimum rounding") << 1141 << "0.05" << true;
    QTest::newRow("the due flag") << 1130 << "1" << true;
    // Fields 1110 and 1145 lie just outside: a value there must not reach the comparison.
    QTest::newRow("the field before the range") << 1110 << "5.00" << false;
    QTest::newRow("the field after the range") << 1145 << "5.00" << false;
}

void TipoMovBaseTest::vatFieldsReadAcrossTheirRange()
{
    QFETCH(int, ncd);
    QFETCH(QString, valore);
    QFETCH(bool, diversi);
    Libro libro;
    QVERIFY(libro.valido());
    TipoRiga r = libro.conIva(riga({ { 1111, "V8" } }), QStringLiteral("108.00"));
    // Added once the VAT is complete, so the value is still there when the row is parsed.
    r.CampoDatiSet(ncd, valore);
    const TipoMovBase m = libro.parse(r);
    // The code's own field, 1111, is the first of the range, so this checks the lower end.
    QCOMPARE(m.csCodIvaTesto, QStringLiteral("V8"));
    QCOMPARE(m.errDatiIvaDiversiDaRigaCodice, diversi);
    QCOMPARE(m.csImportoRegContoSenzaIva, QStringLiteral("100.00"));
}

void TipoMovBaseTest::vatAmountWithoutAccountIsError()
{
    Libro libro;
    QVERIFY(libro.valido());
    // An amount without a code or an account has nowhere to go. The reference keeps it without its
    // sign, as 5.00, and reports the account as not found.
    const TipoMovBase m = libro.parse(riga({ { 1117, "-5.00" } }));
    QVERIFY(m.contoIva.errContoNonTrovato);
    QCOMPARE(m.contoIva.csImporto, QStringLiteral("5.00"));
    QCOMPARE(m.tipoErrore, 2);
}

void TipoMovBaseTest::costCentres()
{
    Libro libro;
    QVERIFY(libro.valido());
    // The cells hold the cost centres without their sign: the column decides it, so "P1" in 1020
    // is looked up as ".P1" and "X" in 1021 as ",X". The minus before X is kept apart as a flag.
    TipoMovBase m = libro.parse(riga({ { 1020, "P1" }, { 1021, "-X" } }), QStringLiteral("50"));
    QCOMPARE(m.cc1.csConto, QStringLiteral(".P1"));
    QCOMPARE(m.cc2.csConto, QStringLiteral(",X"));
    QVERIFY(m.cc2.segnoNegativo);
    QVERIFY(m.conRegistrazioni);
    QCOMPARE(m.tipoErrore, 0);
    QString importo;
    QString divisa;
    QVERIFY(m.GetImportoRegistraCC2(importo, divisa));
    // The amount 50 with the sign of "-X".
    QCOMPARE(importo, QStringLiteral("-50"));
    QCOMPARE(m.cc2.csImportoRegistra, QStringLiteral("-50"));
    // No third cost centre was typed, so there is nothing to post and the call answers false.
    QVERIFY(!m.GetImportoRegistraCC3(importo, divisa));

    // With this option the sign follows the amount, and the minus typed before the cost centre
    // only earns a warning; it still posts.
    libro.motore->datiBaseConta.segnoCCisSegnoImporto = true;
    m = libro.parse(riga({ { 1021, "-X" } }), QStringLiteral("50"));
    QVERIFY(m.wrnCCSegnoMenoNonUsato);
    QCOMPARE(m.tipoErrore, 1);
    QVERIFY(m.cc2.registra);

    // P9 exists but must not be used, NONE does not exist. Both set errParte as well, the general
    // mark of a reference with an error.
    m = libro.parse(riga({ { 1020, "P9" }, { 1022, "NONE" } }), QStringLiteral("50"));
    QVERIFY(m.cc1.errContoNonUsare);
    QVERIFY(m.cc1.errParte);
    QVERIFY(!m.cc1.registra);
    QVERIFY(m.cc3.errContoNonTrovato);
    QVERIFY(m.cc3.errParte);
    QCOMPARE(m.tipoErrore, 2);
}

void TipoMovBaseTest::datesAndLock()
{
    Libro libro;
    QVERIFY(libro.valido());
    DatiBaseConta& dati = libro.motore->datiBaseConta;
    dati.DataRegistrazioneObbligatoria = true;
    TipoRiga senzaData = riga({ { 1020, "P1" } });
    // Takes out the date that riga() put in; the cost centre keeps the row from being empty.
    senzaData.CampoDatiSet(1010, QString());
    TipoMovBase m = libro.parse(senzaData, QStringLiteral("10"));
    QVERIFY(m.errNessunaDataRegistrazione);
    // The whole row is held back, so asking for the first cost centre's amount answers false
    // although the cost centre itself is valid.
    QVERIFY(m.nonRegistrare);
    QCOMPARE(m.tipoErrore, 2);
    QString importo;
    QString divisa;
    QVERIFY(!m.GetImportoRegistraCC1(importo, divisa));
    TipoRiga vuota;
    // A row with nothing in it needs no date, even where dates are mandatory.
    QVERIFY(!libro.parse(vuota).errNessunaDataRegistrazione);

    // The same day as the row's date: the lock includes its own last day.
    dati.BloccoRegistrazioni_ActualDate = QStringLiteral("20240115");
    m = libro.parse(riga({ { 1020, "P1" } }), QStringLiteral("10"));
    QVERIFY(m.errDataInferioreDataBloccoConta);
    QVERIFY(m.nonRegistrare);
    // A number in field 1050 marks the row as belonging to a closed block, and the lock does not
    // apply to it.
    m = libro.parse(riga({ { 1020, "P1" }, { 1050, "7" } }), QStringLiteral("10"));
    QVERIFY(!m.errDataInferioreDataBloccoConta);
    QVERIFY(m.GetImportoRegistraCC1(importo, divisa));
    // A block number its formula gives counts as one typed.
    TipoRiga conFormula = riga({ { 1020, "P1" } });
    conFormula.FormulaSet(1050, QStringLiteral("3+4"));
    QVERIFY(!libro.parse(conFormula, QStringLiteral("10")).errDataInferioreDataBloccoConta);
    // Lifted again, or the rows of the next checks would be held back by the lock.
    dati.BloccoRegistrazioni_ActualDate.clear();

    // One day after the row. Being outside the period is reported with 1, and the amount still
    // posts, unlike with the lock.
    dati.DataInizio = QStringLiteral("20240116");
    m = libro.parse(riga({ { 1020, "P1" } }), QStringLiteral("10"));
    QVERIFY(m.errDataInferioreDataInizioConta);
    QCOMPARE(m.tipoErrore, 1);
    QVERIFY(m.GetImportoRegistraCC1(importo, divisa));
    dati.DataInizio.clear();
    // One day before the row, with the start date cleared so that only the end is checked.
    dati.DataFine = QStringLiteral("20240114");
    QVERIFY(libro.parse(riga({})).errDataSuperioreDataFineConta);
}

void TipoMovBaseTest::groupRowIsSkipped()
{
    Libro libro;
    QVERIFY(libro.valido());
    TipoRiga r = riga({ { 1111, "Q9" }, { 1020, "NONE" }, { 1038, "NONE" } });
    // Makes this a group row. Its date is still read, but its unknown VAT code, cost centre and
    // item must not be looked up, or each would raise an error.
    r.valore8 = 2;
    const TipoMovBase m = libro.parse(r, QStringLiteral("10"));
    QCOMPARE(m.csData, QStringLiteral("20240115"));
    QVERIFY(!m.errCodIvaAssente);
    QVERIFY(!m.cc1.errContoNonTrovato);
    QVERIFY(!m.item.errContoNonTrovato);
    QCOMPARE(m.tipoErrore, 0);
}

void TipoMovBaseTest::segmentedVatAccount()
{
    Libro libro;
    QVERIFY(libro.valido());
    // The text splits into the account 2200, the first-level segment A, which exists as ":A", and
    // the second-level Q, which does not and is reported as "::Q".
    TipoMovBase m = libro.parse(riga({ { 1114, "2200:A:Q" }, { 1117, "5" } }));
    QCOMPARE(m.contoIva.csConto, QStringLiteral("2200"));
    QCOMPARE(m.contoIva.csContoSenzaCommento, QStringLiteral("2200:A:Q"));
    QVERIFY(m.contoIva.errSegmentiNonTrovati);
    QCOMPARE(m.contoIva.listaSegmentiNonTrovati, QStringList { QStringLiteral("::Q") });
    QCOMPARE(m.tipoErrore, 2);

    // Now a minus also parts account and segment: "2200-A" is read as 2200 with the segment ":A".
    libro.motore->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = true;
    m = libro.parse(riga({ { 1114, "2200-A" }, { 1117, "5" } }));
    QCOMPARE(m.contoIva.csConto, QStringLiteral("2200"));
    QVERIFY(!m.contoIva.errSegmentiNonTrovati);
    QVERIFY(m.contoIva.registra);

    // A commented account keeps its inner id only.
    m = libro.parse(riga({ { 1114, "[2200-A]" } }));
    QCOMPARE(m.contoIva.csConto, QString());
    QCOMPARE(m.contoIva.csContoCommentato, QStringLiteral("2200"));
}

void TipoMovBaseTest::items()
{
    Libro libro;
    QVERIFY(libro.valido());
    // The minus belongs to the item and turns the quantity 2 into -2; the look-up uses "I1", row 0
    // of the items.
    TipoMovBase m = libro.parse(riga({ { 1038, "-I1" }, { 1035, "2" } }));
    QCOMPARE(m.item.csConto, QStringLiteral("I1"));
    QCOMPARE(m.item.csImporto, QStringLiteral("-2"));
    QCOMPARE(m.item.nrRigaConto, 0);
    m = libro.parse(riga({ { 1038, "I2" } }));
    QVERIFY(m.item.errContoNonUsare);
    QCOMPARE(m.tipoErrore, 2);
    m = libro.parse(riga({ { 1038, "I3" } }));
    QVERIFY(m.item.errContoNonTrovato);
}

void TipoMovBaseTest::assignedReference()
{
    Libro libro;
    QVERIFY(libro.valido());
    TipoMovBaseConto conto;
    // The last argument chooses between accounts, true, and categories, false. The account posts
    // although its second segment is unknown.
    conto.AssegnaConto(libro.motore, QStringLiteral("1000:A:Q"), true);
    QCOMPARE(conto.csConto, QStringLiteral("1000"));
    QCOMPARE(conto.nrTabConto, 100);
    QVERIFY(conto.registra);
    QCOMPARE(conto.listaSegmentiNonTrovati, QStringList { QStringLiteral("::Q") });
    TipoMovBaseConto disabilitato;
    disabilitato.AssegnaConto(libro.motore, QStringLiteral("3000"), true);
    QVERIFY(disabilitato.errContoNonUsare);
    QVERIFY(!disabilitato.registra);
    // A double-entry file has no categories to look in.
    TipoMovBaseConto categoria;
    // 1000 exists as an account, so finding it here would mean the wrong table was searched.
    categoria.AssegnaConto(libro.motore, QStringLiteral("1000"), false);
    QVERIFY(categoria.errContoNonTrovato);
    TipoMovBaseConto commentato;
    commentato.AssegnaConto(libro.motore, QStringLiteral("[1000]"), true);
    // A commented account is kept for display and is no error, but leaves the account itself empty
    // so that nothing posts.
    QCOMPARE(commentato.csConto, QString());
    QCOMPARE(commentato.csContoCommentato, QStringLiteral("1000"));
    QVERIFY(!commentato.errContoNonTrovato);
}

void TipoMovBaseTest::baseEngineParsesNothingOfItsOwn()
{
    Libro libro;
    QVERIFY(libro.valido());
    TipoRiga r = riga({ { 1111, "Q9" } });
    TipoMovBase m;
    // The call answers false but still has to empty the record and take over the row number, or a
    // caller would read the values of the row before.
    m.csCodIva = QStringLiteral("left over");
    const TabDatiPosition p(103, 1, 4, -1, TabDatiPosition::SourceNone);
    QVERIFY(!libro.motore->TipoMovBase_RiempiTipoMov(p, r, &m));
    QCOMPARE(m.csCodIva, QString());
    QCOMPARE(m.nrRiga, 4);
    // A null record is allowed and answered with false.
    QVERIFY(!libro.motore->TipoMovBase_RiempiTipoMov(p, r, nullptr));
}

void TipoMovBaseTest::messagesOfTheRow()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    TipoRiga r = libro.conIva(riga({ { 1111, "V8" } }), QStringLiteral("108.00"));
    // Disabled only now: the VAT above had to be calculated while the code was still in use.
    libro.motore->tabIvaCod->GetRigheMap(1)->CampoDatiSet(0, 1027, QStringLiteral("2"));
    // Account 2300 and both segments are unknown. The account gives one message and the two
    // segments share another, so with the disabled code there are three.
    r.CampoDatiSet(1114, QStringLiteral("2300:Q:R"));
    TipoMovBase m = libro.parse(r);
    m.nrRiga = 3;
    libro.motore->TipoMov_VisualizzaErrori(mov, m);
    QList<TipoMessaggio> lista = libro.messaggiDi(mov, 3);
    QCOMPARE(lista.size(), 3);
    // A disabled code shows only that, not the different values too.
    QCOMPARE(lista.at(0).testo, QString(ContaMsg(ContaMsg::errCodiceIvaNonUsare, -1)));
    QCOMPARE(lista.at(0).valore, QStringLiteral("V8"));
    QCOMPARE(lista.at(0).nrColonna, 1111);
    QCOMPARE(lista.at(1).testo, QString(ContaMsg(ContaMsg::errContoIvaNonTrovato, -1)));
    QCOMPARE(lista.at(1).valore, QStringLiteral("2300"));
    // Each missing segment is shown with the colons of its level, parted by a blank.
    QCOMPARE(lista.at(2).valore, QStringLiteral(":Q ::R"));
    QCOMPARE(lista.at(2).level, TipoMessaggio::Error);

    // Shown again, the row's earlier messages go first.
    libro.motore->datiBaseConta.DataInizio = QStringLiteral("20240201");
    m = libro.parse(riga({}));
    m.nrRiga = 3;
    libro.motore->TipoMov_VisualizzaErrori(mov, m);
    lista = libro.messaggiDi(mov, 3);
    // One message and not four: those of the first parse were taken away before the new one was
    // added.
    QCOMPARE(lista.size(), 1);
    QCOMPARE(m.tipoErrore, 1);
    // The message is shown as an error although the record counts the finding as 1.
    QCOMPARE(lista.at(0).level, TipoMessaggio::Error);
    QCOMPARE(lista.at(0).nrColonna, 1010);
    // Only the year is compared, whatever the order and signs in which the date is shown.
    QVERIFY(lista.at(0).valore.contains(QLatin1String("2024")));
}

void TipoMovBaseTest::protectedColumnsAndLockData()
{
    Libro libro;
    QVERIFY(libro.valido());
    TextDef motivo;
    const auto protetta = [&](int tabella, int colonna) {
        return libro.motore->ColonnaProtetta(
            TabDatiPosition(tabella, 1, 0, colonna, TabDatiPosition::SourceNone), motivo);
    };
    QVERIFY(protetta(103, 1035));
    QVERIFY(protetta(103, 1037));
    QVERIFY(!protetta(103, 1020));
    QVERIFY(protetta(107, 1012));
    // Protection goes by table as well as by column: 1035 is free in the accounts.
    QVERIFY(!protetta(100, 1035));

    TipoRiga r = riga({ { 1050, "3" }, { 1051, "h" }, { 1052, "10" }, { 1053, "l" } });
    // On a protected row the call refuses and leaves the four lock fields as they are.
    r.protezione = TipoRiga::Bloccata;
    QVERIFY(!libro.motore->ChangeNotifyTabMov_ModificaBlocco(r));
    QCOMPARE(r.CampoDatiGetString(1050), QStringLiteral("3"));
    r.protezione = TipoRiga::NonProtetta;
    // Once the protection is gone the lock data is emptied, and true tells that the row has
    // changed. A second call finds nothing to empty and answers false.
    QVERIFY(libro.motore->ChangeNotifyTabMov_ModificaBlocco(r));
    for (const int ncd : { 1050, 1051, 1052, 1053 })
        QCOMPARE(r.CampoDatiGetString(ncd), QString());
    QVERIFY(!libro.motore->ChangeNotifyTabMov_ModificaBlocco(r));
}

void TipoMovBaseTest::reusedRecordParsesLikeANewOne()
{
    Libro libro;
    QVERIFY(libro.valido());
    // The book hands out its engine by its base type; the full double-entry record can only be
    // filled through ContDoppia.
    auto* doppia = dynamic_cast<ContDoppia*>(libro.motore);
    QVERIFY(doppia);
    // Rows that fill different members: each parsed after each other one
    // into the same record gives what a new record gives.
    const TipoRiga righe[] = {
        libro.conIva(
            riga({ { 1111, "V8" }, { 1350, "1000" }, { 1351, "2200" }, { 1352, "108.00" },
                { 1020, "P1" }, { 1021, "-X" }, { 1022, "Z" }, { 1038, "-I1" }, { 1035, "2" } }),
            QStringLiteral("108.00")),
        riga({ { 1350, "NONE" }, { 1351, "[2001]" }, { 1352, "5" }, { 1020, "P9" }, { 1111, "Q9" },
            { 1038, "I2" }, { 1114, ":A:Q" } }),
        riga({ { 1350, "1000" }, { 1351, "2001" }, { 1352, "12.50" } }),
        riga({ { 1351, "3000" } }),
        TipoRiga(),
    };
    const int n = int(std::size(righe));
    // Five rows give 25 ordered pairs, a row after itself included. A member that one row sets and
    // the next does not reset shows up in some pair.
    for (int prima = 0; prima < n; ++prima) {
        for (int dopo = 0; dopo < n; ++dopo) {
            TipoMovDoppia nuovo;
            QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, righe[dopo], nuovo));
            // Filled twice, first with the earlier row, while nuovo has seen only the later one.
            // Any difference is a value left behind.
            TipoMovDoppia riusato;
            QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, righe[prima], riusato));
            QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, righe[dopo], riusato));
            QCOMPARE(recordText(riusato), recordText(nuovo));
        }
    }
    // The rows reach the members compared: the first fills every reference.
    TipoMovDoppia m;
    QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, righe[0], m));
    // Guards the test itself: if the first row failed to fill a reference, leftovers in it could
    // never show and the pairs would agree for no reason.
    for (const TipoMovBaseConto* c :
        { &m.contoIva, &m.item, &m.cc1, &m.cc2, &m.cc3, &m.contoDare, &m.contoAvere })
        QVERIFY2(!c->csConto.isEmpty() && c->nrRigaConto >= 0,
            qPrintable(partText(*c).join(QLatin1Char(' '))));
}

void TipoMovBaseTest::rowWithoutVatFieldsParsesAsReadingThem()
{
    Libro libro;
    QVERIFY(libro.valido());
    auto* doppia = dynamic_cast<ContDoppia*>(libro.motore);
    QVERIFY(doppia);
    // Without VAT in the book neither row would have its VAT fields read and the comparison would
    // prove nothing.
    QVERIFY(doppia->datiBaseConta.ConIva);
    // A row of a VAT book that holds no VAT field skips their reading; a
    // "0" in the VAT-greater-than-amount flag changes nothing but makes the
    // fill read them all. Both parse alike, into a new record and into one
    // that held a VAT row before.
    const TipoRiga conVat = libro.conIva(
        riga({ { 1111, "V8" }, { 1350, "1000" }, { 1351, "2200" }, { 1352, "108.00" } }),
        QStringLiteral("108.00"));
    const TipoRiga righe[] = {
        riga({ { 1350, "1000" }, { 1351, "2001" }, { 1352, "12.50" } }),
        riga({ { 1350, "1000" }, { 1352, "7" }, { 1020, "P1" }, { 1038, "I1" } }),
        riga({ { 1351, "NONE" }, { 1352, "-3" } }),
    };
    for (const TipoRiga& senza : righe) {
        TipoRiga letta = senza;
        // One VAT field is enough to make the fill read them, and the value 0 keeps the outcome
        // the same.
        letta.CampoDatiSet(1125, QStringLiteral("0"));
        for (const bool riusato : { false, true }) {
            TipoMovDoppia saltato;
            TipoMovDoppia lettoTutto;
            if (riusato) {
                QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, conVat, saltato));
                QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, conVat, lettoTutto));
                // The row before did leave a VAT account in the record, so there is something that
                // the skipping parse has to clear.
                QVERIFY(saltato.contoIva.nrRigaConto >= 0);
            }
            QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, senza, saltato));
            QVERIFY(doppia->TipoMov_RiempiTipoMov(posizioneMov, letta, lettoTutto));
            QCOMPARE(recordText(saltato), recordText(lettoTutto));
        }
    }
}

void TipoMovBaseTest::postedAmountsLentWhereTheAmountIs_data()
{
    QTest::addColumn<QString>("importo");
    QTest::addColumn<QString>("negato");
    QTest::addColumn<bool>("segnoNegativo");
    QTest::addColumn<bool>("prestato");
    QTest::addColumn<QString>("registra");
    QTest::addColumn<bool>("registraPrestato");
    // A debit posts the amount unchanged, so when that is lent the posted text can point at the
    // very same place.
    QTest::newRow("debit, lent") << "12.50" << "" << false << true << "12.50" << true;
    QTest::newRow("debit, own") << "12.50" << "" << false << false << "12.50" << false;
    QTest::newRow("credit, the row's negation, lent")
        << "12.50" << "-12.50" << true << true << "-12.50" << true;
    QTest::newRow("credit, the row's negation, own")
        << "12.50" << "-12.50" << true << false << "-12.50" << false;
    // The column still holds the negation of an earlier amount. It may not be lent, so "-12.50" is
    // made from the amount itself.
    QTest::newRow("credit, a stale negation")
        << "12.50" << "-12.00" << true << true << "-12.50" << false;
    // With no column to point at, the negated text is made and owned by the record.
    QTest::newRow("credit, no negation held") << "7" << "" << true << true << "-7" << false;
}

// A part's posted amounts point at the row where its amount does and the
// row holds them (the amount itself, or its negation in a posted column),
// and are made otherwise; the texts are the same either way.
void TipoMovBaseTest::postedAmountsLentWhereTheAmountIs()
{
    QFETCH(QString, importo);
    QFETCH(QString, negato);
    QFETCH(bool, segnoNegativo);
    QFETCH(bool, prestato);
    QFETCH(QString, registra);
    QFETCH(bool, registraPrestato);
    TipoMovBaseConto parte;
    parte.registra = true;
    parte.segnoNegativo = segnoNegativo;
    // Only points at importo, which is declared before parte and so outlives it.
    if (prestato)
        parte.csImporto.lend(importo);
    else
        parte.csImporto = importo;
    parte.csImportoDivisa.share(parte.csImporto);
    // A null pointer tells that the row holds no negation.
    parte.SetImportiRegistra(false, negato.isEmpty() ? nullptr : &negato);
    QCOMPARE(parte.csImportoRegistra.get(), registra);
    QCOMPARE(parte.csImportoDivisaRegistra.get(), registra);
    QCOMPARE(parte.csImportoRegistra.lent(), registraPrestato);
    QCOMPARE(parte.csImportoDivisaRegistra.lent(), registraPrestato);
    // One text for both, as without a second currency.
    QVERIFY(parte.csImportoDivisaRegistra.isSharedWith(parte.csImportoRegistra));
    // With true nothing is to be posted: the texts are emptied, and the pointer into the row must
    // go as well.
    parte.SetImportiRegistra(true, &negato);
    QVERIFY(parte.csImportoRegistra.isEmpty() && !parte.csImportoRegistra.lent());
}

// A copy or a move of a record holds the texts its parts were lent as its
// own: it outlives the row they lay in (the sanitizer sees a read of a
// freed text otherwise), which is how a recalculation keeps the postings it
// parsed.
void TipoMovBaseTest::copiesAndMovesOwnLentTexts()
{
    // Declared outside the block, so that they are still there when the texts of the row have been
    // freed.
    TipoMovDoppia copia;
    TipoMovDoppia mossa;
    QString importo;
    QString importoDivisa;
    {
        // On the heap, so that leaving the block really frees the texts. They are also built at
        // run time, since a literal would stay readable for ever and hide a stale pointer.
        auto riga = std::make_unique<QString[]>(2);
        riga[0] = QString::number(1234.5, 'f', 2);
        riga[1] = QLatin1Char('-') + riga[0];
        TipoMovDoppia m;
        m.contoDare.registra = m.contoAvere.registra = true;
        m.contoAvere.segnoNegativo = true;
        m.contoDare.csImporto.lend(riga[0]);
        m.contoAvere.csImporto.lend(riga[0]);
        m.csImportoRegContoCompleto.lend(riga[0]);
        for (TipoMovBaseConto* p : { &m.contoDare, &m.contoAvere })
            p->csImportoDivisa.share(p->csImporto);
        m.contoDare.SetImportiRegistra(false);
        // Two negations, one for the amount and one for the amount in currency; here both are the
        // same text.
        m.contoAvere.SetImportiRegistra(false, &riga[1], &riga[1]);
        // The precondition of what follows: if nothing were lent, copying would have nothing to
        // prove.
        QVERIFY(m.contoAvere.csImportoRegistra.lent());
        copia = m;
        // A second copy for taking the amounts out of a record about to go; m itself is moved in
        // the next line.
        TipoMovDoppia daMuovere = m;
        mossa = std::move(m);
        QVERIFY(std::move(daMuovere).GetImportoRegistraContoAvere(importo, importoDivisa));
        // A record that was moved from must not go on pointing at the row either.
        QVERIFY(!m.contoAvere.csImportoRegistra.lent());
        // Emptied before being freed, so a pointer left in a copy would already read the wrong
        // text in a build without a sanitizer.
        riga[0] = riga[1] = QString();
    }
    QCOMPARE(importo, QStringLiteral("-1234.50"));
    QCOMPARE(importoDivisa, QStringLiteral("-1234.50"));
    for (const TipoMovDoppia* r : { &copia, &mossa }) {
        QCOMPARE(r->contoDare.csImporto.get(), QStringLiteral("1234.50"));
        QCOMPARE(r->contoDare.csImportoDivisaRegistra.get(), QStringLiteral("1234.50"));
        QCOMPARE(r->contoAvere.csImportoRegistra.get(), QStringLiteral("-1234.50"));
        QCOMPARE(r->contoAvere.csImportoDivisaRegistra.get(), QStringLiteral("-1234.50"));
        QCOMPARE(r->csImportoRegContoCompleto.get(), QStringLiteral("1234.50"));
        QVERIFY(!r->contoDare.csImporto.lent() && !r->contoAvere.csImportoRegistra.lent());
    }
}

void TipoMovBaseTest::vatAccountFromKeptLookUps()
{
    Libro libro;
    QVERIFY(libro.valido());
    auto* doppia = dynamic_cast<ContDoppia*>(libro.motore);
    QVERIFY(doppia);
    // Field 1013 gives the account the class 3, which the first counter below looks for.
    LibroContabile::aggiungi(
        doppia->tabConti, { { 1011, QStringLiteral("4000") }, { 1013, QStringLiteral("3") } });
    // Found with a class, "do not use", unknown, segments found and missing,
    // commented, a minus, nothing: each with and without a VAT amount.
    const char* const testi[] = { "4000", "2001", "3000", "NONE", "2200:A", "2200:A:Q", "2200::B",
        ":A", "::Q", "[2200]", "[2200:A]", "[NONE]", "[", "-2001", "" };
    int conClasse = 0;
    int nonUsare = 0;
    int nonTrovati = 0;
    int segmentiMancanti = 0;
    for (const char* testo : testi) {
        for (const QString& importo : { QString(), QStringLiteral("5.00") }) {
            // Makes a new part for each way of reading, so that none starts from what another has
            // filled in.
            const auto parte = [&] {
                TipoMovBaseConto p;
                p.csContoTesto = QLatin1String(testo);
                p.csImporto = importo;
                return p;
            };
            const QByteArray caso = QByteArray(testo) + ' ' + importo.toLatin1();
            TipoMovBaseConto base = parte();
            // The qualified name bypasses ContDoppia's own version and gives the result that the
            // other ways are measured against.
            doppia->ContBase::TipoMovBase_LeggiContoIva(base);
            TipoMovBaseConto solo = parte();
            doppia->TipoMovBase_LeggiContoIva(solo);
            QVERIFY2(partText(solo) == partText(base), caso.constData());
            // Looked up for the first time in the pass, then kept.
            ContDoppia::AccountLookupsKept tenuti(*doppia);
            // The first round has to look the account up, the second can use what was kept. The
            // keeper is made anew for each case, so no case profits from another.
            for (int volta = 0; volta < 2; ++volta) {
                TipoMovBaseConto tenuto = parte();
                doppia->TipoMovBase_LeggiContoIva(tenuto);
                QVERIFY2(partText(tenuto) == partText(base), caso.constData());
            }
            // A comparison adds 1 when true, so the counters tell how often each kind of result
            // came up.
            conClasse += base.classeBilancio == 3;
            nonUsare += base.errContoNonUsare;
            nonTrovati += base.errContoNonTrovato;
            segmentiMancanti += base.errSegmentiNonTrovati;
        }
    }
    // "4000" is tried with and without an amount, which makes two, and "3000" likewise. The counts
    // show that the texts reached the different outcomes and did not merely agree on nothing.
    QCOMPARE(conClasse, 2);
    QCOMPARE(nonUsare, 2);
    QVERIFY(nonTrovati >= 4);
    QVERIFY(segmentiMancanti >= 4);
}

void TipoMovBaseTest::recalculationSaysWhatEachRowSays()
{
    Libro libro;
    QVERIFY(libro.valido());
    ContBase* motore = libro.motore;
    LibroContabile::aggiungi(
        motore->tabConti, { { 1011, QStringLiteral("4000") }, { 1013, QStringLiteral("3") } });
    // Codes whose VAT account is each kind of account text.
    const char* const conti[] = { "4000", "3000", "NONE", "2200:A:Q", "[2200]", "2200:A" };
    // C0 to C5, one for each account text above, all at 8.00.
    for (int i = 0; i < int(std::size(conti)); ++i)
        LibroContabile::aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("C%1").arg(i) }, { 1016, QStringLiteral("8.00") },
                { 1017, QLatin1String(conti[i]) } });
    KDTabDati* mov = motore->tabMov;
    LibroContabile::svuota(mov);
    // Each account text again after others, the look-up kept from its first.
    for (const char* codice : { "C%1", "C%1", "-C%1" })
        for (int i = 0; i < int(std::size(conti)); ++i)
            LibroContabile::aggiungi(mov,
                { { 1010, QStringLiteral("20240301") }, { 1350, QStringLiteral("1000") },
                    { 1351, QStringLiteral("2001") }, { 1111, QString::fromLatin1(codice).arg(i) },
                    { 1352, QStringLiteral("108.00") } });
    motore->RicalcolaTutto();
    // Twice the VAT in, once out; "do not use" posts nothing.
    QCOMPARE(libro.cella(motore->tabConti, 10, 1025), QStringLiteral("8.00"));
    // Row 9 is account 3000, which must not be used, so its balance stays empty.
    QCOMPARE(libro.cella(motore->tabConti, 9, 1025), QString());
    // Gathers the messages of the transactions table only, each as row number, text and value, so
    // the comparison also notices a change of order.
    const auto messaggi = [&] {
        QStringList testi;
        for (const TipoMessaggio& m : libro.messaggi.GetListaMessaggi())
            if (m.dataUnit == mov)
                testi << QString::number(m.nrRiga) + QLatin1Char(' ') + m.testo + QLatin1Char(' ')
                        + m.valore;
        return testi;
    };
    const QStringList dalRicalcolo = messaggi();
    // Makes sure there were messages at all; two empty lists would be equal.
    QVERIFY(dalRicalcolo.size() >= 8);
    // Cleared so that the list then holds just what the single rows say, one after another,
    // without the look-ups of a full recalculation.
    libro.messaggi.ClearList();
    for (int r = 0; r < mov->GetNrRighe(); ++r)
        motore->ChangeNotifyRigaAfter(103, r, TabDatiPosition::SourceRicalcola);
    QCOMPARE(messaggi(), dalRicalcolo);
}

// A code whose amount is the VAT leaves the row without a net amount; a
// cost centre posting that amount, or the record lent the texts of the
// row's fields, then holds an empty text of its own, not one of the fill's
// own field list, which is gone once the fill returns.
void TipoMovBaseTest::costCentreAmountOfAFieldTheRowLacks_data()
{
    QTest::addColumn<int>("usaImporto");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("balance");
    // Three rows post 8.00 each, so the balance of the cost centre is 24.00.
    QTest::newRow("the row's amount") << 0 << "8.00" << "24.00";
    QTest::newRow("with VAT") << 1 << "8.00" << "24.00";
    // The net amount is asked for and the row has none, so each row posts an empty text and the
    // balance stays empty.
    QTest::newRow("without VAT, absent") << 2 << "" << "";
}

void TipoMovBaseTest::costCentreAmountOfAFieldTheRowLacks()
{
    QFETCH(int, usaImporto);
    QFETCH(QString, posted);
    QFETCH(QString, balance);
    Libro libro;
    QVERIFY(libro.valido());
    ContBase* motore = libro.motore;
    // The 2 in field 1018 makes the whole amount count as VAT: of 8.00 nothing is left as net.
    LibroContabile::aggiungi(motore->tabIvaCod,
        { { 1011, QStringLiteral("T2") }, { 1016, QStringLiteral("8.00") },
            { 1017, QStringLiteral("2001") }, { 1018, QStringLiteral("2") } });

    const TipoRiga r = libro.conIva(
        riga({ { 1350, "1000" }, { 1351, "2200" }, { 1111, "T2" }, { 1352, "8.00" } }),
        QStringLiteral("8.00"));
    // Field 1122 is the net amount. The test only makes sense if the calculation really left it
    // out of the row.
    QVERIFY(!r.IsCampoDatiUsed(1122));
    const ContCampo tenuti = r.contDati;
    TipoMovBase m;
    m.AzzeraValori(0);
    // Lets the record point at the row's texts in place of copying them, which is where a wrong
    // pointer could arise.
    m.lendRowTexts = true;
    // On the heap and freed before the record is read, so a text pointing into this field list
    // would be caught by the sanitizer.
    auto campi = std::make_unique<TipoMovBase::RowFields>(r.contDati);
    m.Riempi_Inizio(r, *campi, motore);
    campi.reset();
    QVERIFY(m.csImportoRegContoSenzaIva.isEmpty());

    // Chooses which of the row's amounts the first cost centre posts when there is VAT.
    motore->datiBaseConta.CC1_RegIva_usaImporto = usaImporto;
    KDTabDati* mov = motore->tabMov;
    LibroContabile::svuota(mov);
    for (int i = 0; i < 3; ++i)
        LibroContabile::aggiungi(mov,
            { { 1010, QStringLiteral("20240301") }, { 1350, QStringLiteral("1000") },
                { 1351, QStringLiteral("2200") }, { 1111, QStringLiteral("T2") },
                { 1352, QStringLiteral("8.00") }, { 1020, QStringLiteral("P1") } });
    motore->RicalcolaTutto();
    QString v1207;
    // Field 1207 of the first row holds the amount posted for its cost centre.
    mov->CampoDatiGet(0, 1207, v1207);
    QCOMPARE(v1207, posted);
    // Row 5 of the accounts is ".P1", the cost centre of all three rows.
    QCOMPARE(libro.cella(motore->tabConti, 5, 1025), balance);
}

KIVARA_REGISTER_TEST(TipoMovBaseTest)
#include "tst_tipomovbase.moc"
