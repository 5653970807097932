/*
 * Applies changed accounting properties through ContBase::SetDatiBase and checks what follows from
 * them: the full-recalculation flag, the cached rows of the previous year, the undo operations and
 * the currency texts in the column headers. Each test builds its own document with contabilita,
 * copies the engine's datiBaseConta, alters the copy and passes it back with the document's own
 * base data. The third argument is either an undo container that SetDatiBase fills or nullptr when
 * no undo is wanted. Results are read from the engine, the system keys and the tables of the same
 * document.
 */
#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"

#include <QTest>

#include <memory>

namespace {

// The engine is attached before CreateAllDataUnits runs, and both get the same options. A failed
// creation gives nullptr, so callers check the pointer before they use it.
std::unique_ptr<KivCartella> contabilita(int numero = 110)
{
    OpzioniCreaCartella o(CartellaAppDes(100, numero, 100));
    // The language is fixed because the header test compares against English texts such as "Basic
    // Currency".
    o.lingua = QLocale(QLocale::English);
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    if (!cartella->CreateAllDataUnits(o))
        return nullptr;
    return cartella;
}

} // namespace

class ContBaseDatiBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void changesThatAskForAFullRecalculation_data();
    void changesThatAskForAFullRecalculation();
    void previousYearCacheFollowsItsSetting();
    void undoKeepsOnlyThePropertiesSections();
    void currencyChangeRefreshesTheHeaders();
};

void ContBaseDatiBaseTest::changesThatAskForAFullRecalculation_data()
{
    // campo names the single field the test alters. A value that matches no branch there leaves
    // the accounting data as it was.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("ricalcola");
    QTest::newRow("VAT account") << "ContoIva" << true;
    QTest::newRow("VAT rounding") << "RoundingIva" << true;
    QTest::newRow("cost centre 2 amount") << "CC2" << true;
    QTest::newRow("cost centre sign") << "segno" << true;
    QTest::newRow("only the headers") << "" << false;
    QTest::newRow("the currency") << "DivisaBase" << false;
}

void ContBaseDatiBaseTest::changesThatAskForAFullRecalculation()
{
    QFETCH(QString, campo);
    const auto cartella = contabilita();
    QVERIFY(cartella);
    auto* conta = dynamic_cast<ContBase*>(cartella->GetKivAction());
    QVERIFY(conta);
    // With the flag cleared here, a modified document at the end can only be the work of
    // SetDatiBase.
    cartella->SetModified(false);
    DatiBaseConta nuovi = conta->datiBaseConta;
    // The copy starts with the flag off, so a true result must come from SetDatiBase comparing old
    // and new fields, not from the value passed in.
    nuovi.DeveRicalcolareTutto = false;
    if (campo == QLatin1String("ContoIva"))
        nuovi.ContoIva = QStringLiteral("2200");
    else if (campo == QLatin1String("RoundingIva"))
        nuovi.RoundingIva = QStringLiteral("0.05");
    else if (campo == QLatin1String("CC2"))
        nuovi.CC2_RegIva_usaImporto = 2;
    else if (campo == QLatin1String("segno"))
        nuovi.segnoCCisSegnoImporto = !nuovi.segnoCCisSegnoImporto;
    else if (campo == QLatin1String("DivisaBase"))
        nuovi.DivisaBase = QStringLiteral("EUR");
    DatiBaseCartella dati = cartella->GetDatiBase();
    // The header text changes in every row, so the document must count as modified even when no
    // accounting field differs.
    dati.intestazione1 = QStringLiteral("Company");
    conta->SetDatiBase(dati, nuovi, nullptr);
    QTEST(conta->datiBaseConta.DeveRicalcolareTutto, "ricalcola");
    QVERIFY(cartella->IsModified());
    QCOMPARE(cartella->GetDatiBase().intestazione1, QStringLiteral("Company"));
    // The keys hold the new values.
    QString valore;
    cartella->SysKey_GetValue(valore, QStringLiteral("CONTADATIBASE"),
        QStringLiteral("CONTAVALORI"), QStringLiteral("DeveRicalcolareTutto"));
    // The key is read as text and must be non-empty exactly when the engine's flag is true, which
    // shows that keys and fields agree.
    QCOMPARE(!valore.isEmpty(), conta->datiBaseConta.DeveRicalcolareTutto);
}

void ContBaseDatiBaseTest::previousYearCacheFollowsItsSetting()
{
    const auto cartella = contabilita();
    QVERIFY(cartella);
    auto* conta = dynamic_cast<ContBase*>(cartella->GetKivAction());
    QVERIFY(conta);
    // This row is only a marker: its count tells whether SetDatiBase emptied the list.
    conta->listaMovAnnoPrec.AddRiga(TipoRiga(), true);
    DatiBaseConta nuovi = conta->datiBaseConta;
    // A change of another field must keep the marker row; the flip of RiprendiDesMovAnnoPrec
    // further down must drop it.
    nuovi.DataInizio = QStringLiteral("20240101");
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, nullptr);
    QCOMPARE(conta->listaMovAnnoPrec.count(), 1);
    nuovi.RiprendiDesMovAnnoPrec = !nuovi.RiprendiDesMovAnnoPrec;
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, nullptr);
    QCOMPARE(conta->listaMovAnnoPrec.count(), 0);
    // The document type's flags stay the engine's.
    nuovi.ConIva = !conta->datiBaseConta.ConIva;
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, nullptr);
    // nuovi.ConIva is the opposite of the engine's flag. If the engine had false, nuovi carries
    // true, and the engine must still have false, which equals !true.
    QCOMPARE(conta->datiBaseConta.ConIva, !nuovi.ConIva);
}

void ContBaseDatiBaseTest::undoKeepsOnlyThePropertiesSections()
{
    const auto cartella = contabilita();
    QVERIFY(cartella);
    auto* conta = dynamic_cast<ContBase*>(cartella->GetKivAction());
    QVERIFY(conta);
    // The field is written directly, not through the keys, yet CHF is what the saved operation
    // must hold as the old value.
    conta->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    ContenitoreUndo comando(cartella.get(), AppText(AppText::UNDO_MODIFICADATIBASE, -1));
    DatiBaseConta nuovi = conta->datiBaseConta;
    nuovi.DivisaBase = QStringLiteral("EUR");
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, &comando);
    // The keys first, then one operation per table whose headers changed.
    QVERIFY(comando.count() > 1);
    // Index 0 is the operation with the system keys, so the saved view lists start at 1.
    for (int i = 1; i < comando.count(); ++i)
        QVERIFY(comando.at(i)->visteListSalvata);
    const OperazioneUndo* operazione = comando.at(0);
    QCOMPARE(operazione->GetTipo(), TipoOpUndo::Other);
    QVERIFY(operazione->sysKeySalvate);
    const RigaList& salvate = *operazione->sysKeySalvate;
    const QString chiave = QStringLiteral("CONTADATIBASE");
    QString valore;
    QVERIFY(salvate.SysKey_GetValue(
        valore, chiave, QStringLiteral("DIVISA"), QStringLiteral("DivisaBase")));
    QCOMPARE(valore, QStringLiteral("CHF"));
    // The lambda refers to keys owned by an operation inside comando, so it is usable only while
    // comando lives.
    const auto presente = [&salvate](const char* k1, const char* k2, const char* k3) {
        return salvate.SysKey_IsKeySet(
            QLatin1String(k1), QLatin1String(k2), QLatin1String(k3), QString());
    };
    QVERIFY(presente("CONTADATIBASE", "PERIODOCONTA", "DataInizio"));
    QVERIFY(presente("CONTADATIBASE", "VARIA", "ContoIva"));
    QVERIFY(presente("CONTADATIBASE", "CLIENTI", ""));
    QVERIFY(presente("CONTADATIBASE", "FORNITORI", ""));
    QVERIFY(presente("CARTELLA", "DATIBASECARTELLA", "Intestazione1"));
    // These must be missing from the saved copy, so the operation carries no old value for
    // creation settings, the recalculation flag or these other sections.
    QVERIFY(!presente("CONTADATIBASE", "CREAZIONE", "ConCentriDiCosto"));
    QVERIFY(!presente("CONTADATIBASE", "CONTAVALORI", "DeveRicalcolareTutto"));
    QVERIFY(!presente("CONTADATIBASE", "SCHEDACONTOTUTTE", ""));
    QVERIFY(!presente("CONTADATIBASE", "GIORNALE", ""));
}

// Amount columns show their currency in the second header line: the base
// currency, the second currency marked "*", or the catalogue's name of each
// when none is set; the transaction amount shows the base currency only.
void ContBaseDatiBaseTest::currencyChangeRefreshesTheHeaders()
{
    const auto cartella = contabilita(130);
    QVERIFY(cartella);
    // The history needs room for the command that is handed over below and undone at the end.
    cartella->GetStoriaUndo().SetNrMaxUndo(20);
    auto* conta = dynamic_cast<ContBase*>(cartella->GetKivAction());
    QVERIFY(conta);
    KDTabDati* conti = cartella->GetTabDati(100);
    KDTabDati* movimenti = cartella->GetTabDati(103);
    QVERIFY(conti && movimenti);
    // The column is looked up again at each call, so the text returned is the current one even
    // after a refresh.
    const auto header = [](KDTabDati* tabella, int ncd) {
        return tabella->GetVisteList().GetVista(1).GetColonnaByNcd(ncd).GetIntestazione2();
    };

    DatiBaseConta nuovi = conta->datiBaseConta;
    nuovi.DivisaBase = QStringLiteral("CHF");
    nuovi.Divisa2 = QStringLiteral("EUR");
    // The unique_ptr keeps the command until the history gets it; a comparison that fails before
    // then returns early and still frees it.
    auto comando = std::make_unique<ContenitoreUndo>(
        cartella.get(), AppText(AppText::UNDO_MODIFICADATIBASE, -1));
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, comando.get());
    QCOMPARE(header(conti, 1026), QStringLiteral("CHF"));
    QCOMPARE(header(conti, 1056), QStringLiteral("EUR*"));
    QCOMPARE(header(conti, 1054), QStringLiteral("CHF"));
    QCOMPARE(header(movimenti, 1352), QStringLiteral("CHF"));
    QCOMPARE(header(movimenti, 1115), QStringLiteral("CHF"));
    QCOMPARE(cartella->GetTabDati(150)
                 ->GetVisteList()
                 .GetVista(1)
                 .GetColonnaByNcd(1025)
                 .GetIntestazione2(),
        QStringLiteral("CHF"));
    // After release() comando is empty. The later changes pass nullptr, so this is the one command
    // the test puts in the history.
    cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());

    nuovi.DivisaBase.clear();
    nuovi.Divisa2.clear();
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, nullptr);
    QCOMPARE(header(conti, 1026), QStringLiteral("Basic Currency"));
    QCOMPARE(header(conti, 1056), QStringLiteral("Currency 2"));
    QCOMPARE(header(movimenti, 1352), QString());

    // Only the currencies refresh the headers.
    conti->GetVisteList().SetColonnaIntestazione2(1026, QStringLiteral("mine"));
    // The text "mine" was set by hand as a marker. A new VAT account alone must not overwrite it.
    nuovi.ContoIva = QStringLiteral("2200");
    conta->SetDatiBase(cartella->GetDatiBase(), nuovi, nullptr);
    QCOMPARE(header(conti, 1026), QStringLiteral("mine"));

    // The command undone is the change to CHF and EUR, so the headers must go back to a state
    // before CHF, although two unrecorded changes came after it.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QVERIFY(header(conti, 1026) != QStringLiteral("CHF"));
    QCOMPARE(header(movimenti, 1352), QString());
}

KIVARA_REGISTER_TEST(ContBaseDatiBaseTest)
#include "tst_contbase_datibase.moc"
