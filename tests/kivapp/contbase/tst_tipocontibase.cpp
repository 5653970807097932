/*
 * Pins down how account ids and references are read: the kind told by the leading characters, the
 * bracketed and cost-centre spellings, the look-up across accounts and categories, missing
 * segments and the errors of an accounts row. The static functions of TipoContiBase work on bare
 * strings; the rest runs on a LibroContabile book, whose motore does the look-ups and the parse.
 * Each test makes its own data, so none relies on another having run. The last test covers the
 * catalogues of messages and texts.
 */
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QTest>

// Account ids and references: their kinds, commented and cost-centre forms,
// the look-ups of the engine base and the parse of an accounts row.
class TipoContiBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void kindOfId_data();
    void kindOfId();
    void referenceForms();
    void lookUpFindsCategoriesFirst();
    void missingSegmentsListed();
    void accountRowErrors();
    void messagesCarryTheirKeys();
};

// Kinds are compared as plain integers, so renumbering them breaks these rows. A segment without a
// name has two forms that must stay apart: ":{}" is 6, while colons alone are 7.
void TipoContiBaseTest::kindOfId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("tipo");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("account") << "1000" << 1;
    QTest::newRow("cost centre 1") << ".P1" << 2;
    QTest::newRow("cost centre 2") << ",P2" << 3;
    QTest::newRow("cost centre 3") << ";P3" << 4;
    QTest::newRow("segment") << ":A" << 5;
    QTest::newRow("empty segment") << ":{}" << 6;
    QTest::newRow("colons only") << "::" << 7;
}

void TipoContiBaseTest::kindOfId()
{
    QFETCH(QString, id);
    QFETCH(int, tipo);
    QCOMPARE(int(TipoContiBase::GetTipoConto(id)), tipo);
}

void TipoContiBaseTest::referenceForms()
{
    QCOMPARE(int(TipoContiBase::GetTipoGruppo(QString())), 8);
    QCOMPARE(int(TipoContiBase::GetTipoGruppo(QStringLiteral("10"))), 9);
    QCOMPARE(int(TipoContiBase::GetTipoGruppo(QStringLiteral("#1"))), 10);
    QCOMPARE(int(TipoContiBase::GetTipoGruppo(QStringLiteral("#H1"))), 11);
    // The level is the number of leading colons, so "::B" is on level 2.
    QCOMPARE(TipoContiBase::GetNrLivelloSegmento(QStringLiteral("::B")), 2);

    // The text is rewritten in place. The result tells whether there was a leading minus, not
    // whether the text changed: "P1" returns false and still becomes ".P1".
    QString t = QStringLiteral("-[P1]");
    QVERIFY(TipoContiBase::ContabilitaTrasformaInCC(t, QLatin1Char('.')));
    QCOMPARE(t, QStringLiteral(".P1"));
    t = QStringLiteral("P1");
    QVERIFY(!TipoContiBase::ContabilitaTrasformaInCC(t, QLatin1Char('.')));
    QCOMPARE(t, QStringLiteral(".P1"));
    // A null QChar asks for no mark, so only the minus goes.
    t = QStringLiteral("-V8");
    QVERIFY(TipoContiBase::ContabilitaTrasformaInCC(t, QChar()));
    QCOMPARE(t, QStringLiteral("V8"));

    // The way back to the posting form: the brackets and both marks, "." and ",", give way to one
    // minus. A minus with no id behind it gives an empty text.
    QCOMPARE(TipoContiBase::TrasformaContoCCperRegistrazione(QStringLiteral("[.,P1]"), true),
        QStringLiteral("-P1"));
    QCOMPARE(TipoContiBase::TrasformaContoCCperRegistrazione(QStringLiteral("-"), true), QString());
    // Both pairs of brackets come off, but a text that does not open with a bracket stays as it
    // is, its closing one included.
    QCOMPARE(
        TipoContiBase::ContoCommentato_Estrai(QStringLiteral("[[1000]]")), QStringLiteral("1000"));
    QCOMPARE(
        TipoContiBase::ContoCommentato_Estrai(QStringLiteral("1000]")), QStringLiteral("1000]"));
    QCOMPARE(TipoContiBase::ContoCommentato_Rimuovi(QStringLiteral("[1000]")), QString());
    QCOMPARE(
        TipoContiBase::ContoCommentato_Crea(QStringLiteral("[1000")), QStringLiteral("[1000]"));
    QCOMPARE(TipoContiBase::ContoDiversi_GetContoNormale(QStringLiteral("[*]")), QString());
    QCOMPARE(TipoContiBase::ContoDiversi_GetContoNormale(QStringLiteral("[1000]")),
        QStringLiteral("1000"));
    // The flag decides about the minus: "10-20" passes with false and is refused with true, while
    // "&&" and "?" are refused even with false.
    QVERIFY(!TipoContiBase::IdContieneCaratteriNonValidi(QStringLiteral("10-20"), false));
    QVERIFY(TipoContiBase::IdContieneCaratteriNonValidi(QStringLiteral("10-20"), true));
    QVERIFY(TipoContiBase::IdContieneCaratteriNonValidi(QStringLiteral("10&&20"), false));
    QVERIFY(TipoContiBase::IdContieneCaratteriNonValidi(QStringLiteral("1?"), false));
}

void TipoContiBaseTest::lookUpFindsCategoriesFirst()
{
    // Income and expense with VAT: accounts and categories.
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(110, 110, 130);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    QVERIFY(m->tabConti);
    QVERIFY(m->tabCategorie);
    // The same id goes into both tables, so the look-up has to choose. The table number shows the
    // choice, since a row number alone could fit either table.
    LibroContabile::aggiungi(m->tabConti, { { 1011, QStringLiteral("3000") } });
    const int categoria
        = LibroContabile::aggiungi(m->tabCategorie, { { 1011, QStringLiteral("3000") } });
    int tabella = 0;
    int riga = -1;
    QVERIFY(m->TrovaContoTabContoID(QStringLiteral("3000"), tabella, riga));
    QCOMPARE(tabella, 101);
    QCOMPARE(riga, categoria);
    // A failed look-up overwrites both outputs, 0 for the table and -1 for the row, so nothing of
    // the earlier hit on "3000" is left.
    QVERIFY(!m->TrovaContoTabContoID(QStringLiteral("4000"), tabella, riga));
    QCOMPARE(tabella, 0);
    QCOMPARE(riga, -1);
    // The starting "x" shows that a refused read empties the output instead of leaving it alone.
    QString valore = QStringLiteral("x");
    QVERIFY(!m->CampoDatiGetTabConto(102, 0, 1011, valore));
    QCOMPARE(valore, QString());
}

void TipoContiBaseTest::missingSegmentsListed()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    LibroContabile::aggiungi(m->tabConti, { { 1011, QStringLiteral("1000") } });
    LibroContabile::aggiungi(m->tabConti, { { 1011, QStringLiteral(":A") } });
    QStringList mancanti;
    // True means that something is missing. ":A" exists on level 1; "B" comes after a second
    // colon, so it is sought, and reported, as "::B".
    QVERIFY(m->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("1000:A:B"), mancanti));
    QCOMPARE(mancanti, QStringList { QStringLiteral("::B") });
    mancanti.clear();
    // Empty parts are not missing segments, so colons with nothing after them pass.
    QVERIFY(!m->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("1000::"), mancanti));
    // The empty-part symbol is never an existing segment.
    LibroContabile::aggiungi(m->tabConti, { { 1011, QStringLiteral(":{}") } });
    QVERIFY(m->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("1000:{}"), mancanti));
    QCOMPARE(mancanti, QStringList { QStringLiteral(":{}") });

    // With the minus as separator "1000-A" is split like "1000:A", and the segment ":A" is found.
    m->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = true;
    mancanti.clear();
    QVERIFY(!m->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("1000-A"), mancanti));
}

void TipoContiBaseTest::accountRowErrors()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* conti = libro.motore->tabConti;
    LibroContabile::svuota(conti);
    // The rows are all added before the first parse, because the errors of one row depend on
    // others: "abc" is already a duplicate on account of the later "ABC".
    const int abc = LibroContabile::aggiungi(conti, { { 1011, QStringLiteral("abc") } });
    const int ABC = LibroContabile::aggiungi(conti, { { 1011, QStringLiteral("ABC") } });
    const int gruppo = LibroContabile::aggiungi(
        conti, { { 1010, QStringLiteral("G1") }, { 1014, QStringLiteral("G1") } });
    const int apertura = LibroContabile::aggiungi(conti, { { 1024, QStringLiteral("100") } });
    const int vietato = LibroContabile::aggiungi(
        conti, { { 1011, QStringLiteral("1*") }, { 1014, QStringLiteral("NONE") } });
    const int buono = LibroContabile::aggiungi(
        conti, { { 1011, QStringLiteral(".P1") }, { 1014, QStringLiteral("G1") } });

    // The parse takes two steps on one fresh record: Inizio gets the row, Fine only the record, so
    // Inizio has to come first.
    const auto parse = [&](int r) {
        TipoRiga riga;
        conti->RigaGet(r, riga);
        TipoContiBase record;
        libro.motore->TipoConti_RiempiTipoConti_Inizio(conti, r, riga, record);
        libro.motore->TipoConti_RiempiTipoConti_Fine(record);
        return record;
    };
    // Ids are compared without regard to case, and both rows of the pair are marked, not just the
    // second.
    QVERIFY(parse(abc).errContoDoppio);
    QVERIFY(parse(ABC).errContoDoppio);
    // The row defines G1 and names G1 as its group. The group is therefore found, and only the
    // equality is an error.
    const TipoContiBase g = parse(gruppo);
    QVERIFY(g.errGruppoEGrUguale);
    QVERIFY(!g.errGruppoNonTrovato);
    QCOMPARE(g.tipoErrore, 2);
    QVERIFY(parse(apertura).errAperturaSenzaConto);
    const TipoContiBase v = parse(vietato);
    QVERIFY(v.errIdContoConCaratteriNonAmmessi);
    QVERIFY(v.errGruppoNonTrovato);
    const TipoContiBase b = parse(buono);
    // The leading dot of ".P1" makes it cost centre 1, and nrRigaGr leads to the row that defines
    // G1.
    QVERIFY(b.centroCosto1);
    QCOMPARE(b.nrRigaGr, gruppo);
    QCOMPARE(b.tipoErrore, 0);

    // Without an engine kind of its own the base parses nothing.
    TipoRiga riga;
    conti->RigaGet(abc, riga);
    TipoContiBase record;
    // A value from before shows that the record is reset even when the call returns false: the id
    // is emptied and the row number set.
    record.csConto = QStringLiteral("left over");
    QVERIFY(!libro.motore->TipoContiBase_RiempiTipoConti(conti, abc, riga, &record));
    QCOMPARE(record.csConto, QString());
    QCOMPARE(record.nrRiga, abc);
    QVERIFY(!libro.motore->TipoContiBase_RiempiTipoConti(conti, abc, riga, nullptr));
}

void TipoContiBaseTest::messagesCarryTheirKeys()
{
    // Two ids may share one English text and still differ in their help ids, so a text does not
    // identify its message.
    const ContaMsg conto(ContaMsg::errContoNonTrovato, -1);
    QCOMPARE(conto.source(), QStringLiteral("Account not found"));
    QCOMPARE(conto.helpId(), QStringLiteral("ContaMsg::errContoNonTrovato"));
    QCOMPARE(ContaMsg(ContaMsg::CONTONONTR, -1).source(), conto.source());
    QVERIFY(ContaMsg(ContaMsg::CONTONONTR, -1).helpId() != conto.helpId());
    QCOMPARE(ContaMsg(ContaMsg::SBLOCCO_CONTINUA, -1).helpId(), QString());
    QCOMPARE(ContaMsg(ContaMsg::FILEANNOPREC_LETTURA, -1).helpId(), QString());
    QCOMPARE(ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1).helpId(),
        QStringLiteral("ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa"));
    // Numbers without a text, 96 and -1 here, make an empty message.
    QVERIFY(ContaMsg(ContaMsg::TextId(96), -1).isEmpty());
    QVERIFY(ContaMsg(ContaMsg::TextId(-1), -1).isEmpty());
    QCOMPARE(ContaMsg(ContaMsg::BLOCCO_NONVALIDO, -1).source(),
        QStringLiteral("Lock unvalid starting from lock number %1"));

    // Texts are used as they stand, parts untrimmed, and carry no help id.
    const TipoNomeCampoCrea dovuta(ContaText(ContaText::CD_IVACOD_DOVUTA, -1), nullptr);
    QCOMPARE(dovuta.GetDescrizione(), QStringLiteral(" Due VAT/Sales tax"));
    QCOMPARE(TipoNomeCampoCrea(ContaText(ContaText::MOV_NOMEVISTA_IVAPARZ, -1), nullptr)
                 .GetNomeCampoXML(),
        QStringLiteral("PatialVat"));
    QVERIFY(ContaText(ContaText::TXT_IVACOD_SPIEGA_IMPORTOBASEIS, -1)
                .source()
                .contains(QLatin1String("VAT/Sales tax,  1=")));
    QCOMPARE(ContaText(ContaText::DOCUMENTFILE_USERDEFINEDFUNCTIONS_BUDGET, -1).source(),
        QStringLiteral("_budget.js"));
    QCOMPARE(ContaText(ContaText::CAPTION_GIORNALE, -1).helpId(), QString());
    // The catalogue ends at 423.
    for (const int id : { 424, 425 }) {
        QVERIFY(ContaText(ContaText::TextId(id), -1).isEmpty());
        QCOMPARE(ContaText(ContaText::TextId(id), -1).id(), QString());
    }
}

KIVARA_REGISTER_TEST(TipoContiBaseTest)
#include "tst_tipocontibase.moc"
