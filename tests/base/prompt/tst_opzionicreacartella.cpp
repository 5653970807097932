#include "base/document/datibasecartella.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/languagedll.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An engine that keeps its own currency decimals and flags.
class AccountingLikeAction : public KivAction
{
public:
    AccountingLikeAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
        : KivAction(cartella, opzioni)
    {
    }
    void GetOpzioniCreazione(OpzioniCreaCartella& opzioni) const override
    {
        opzioni.decimaliDivisa = 6;
        opzioni.conTabBudget = true;
    }
};

} // namespace

class OpzioniCreaCartellaTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ImpostazioniBase> m_settings;
    ScopedManagers m_managers;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutSettingsKeepsDefaults();
    void fromSettings();
    void settingsForceSomeFlagsOnly();
    void languageOfNewFile_data();
    void languageOfNewFile();
    void writeBack_data();
    void writeBack();
    void fromDocument_data();
    void fromDocument();
    void fromNoDocument();
    void engineCompletesOptions();
};

void OpzioniCreaCartellaTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(!compileTranslation(m_dir->path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"),
        tsModuleInfo(QStringLiteral("de_DE"), QString()))
                 .isEmpty());
}

void OpzioniCreaCartellaTest::init()
{
    LanguageDll::ReleaseInstance();
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(
        m_dir->filePath(QStringLiteral("kiv8000de.qm"))));
    m_settings = std::make_unique<ImpostazioniBase>();
    m_settings->LangNewFile = QLocale(QStringLiteral("de_DE"));
    m_managers.set(m_settings.get());
}

void OpzioniCreaCartellaTest::cleanup()
{
    m_managers.restore();
    m_settings.reset();
    LanguageDll::ReleaseInstance();
}

void OpzioniCreaCartellaTest::withoutSettingsKeepsDefaults()
{
    ImpostazioniBase* const noSettings = nullptr;
    m_managers.set(noSettings);
    const OpzioniCreaCartella o(CartellaAppDes(100, 110, 100));
    QCOMPARE(o.tipo.GetSelectionValue(), QStringLiteral("100.110.100"));
    QCOMPARE(o.decimaliImporto, 2);
    QCOMPARE(o.decimaliDivisa, 2);
    QCOMPARE(o.nazioneNr, 0);
    QCOMPARE(o.tipoArrotondamento, 0);
    QCOMPARE(o.lingua, QLocale());
    QVERIFY(!o.conIndirizziInTabConti);
    QVERIFY(o.conCentriDiCosto);
    QVERIFY(o.utenteModificaIvaImportoBaseIs);
    QVERIFY(!o.conDivisa2);
    // Writing back without a settings object is harmless.
    o.SetValoriInImpostazioniBase();
}

void OpzioniCreaCartellaTest::fromSettings()
{
    m_settings->DecimalAmount = 3;
    m_settings->DecimalAmountCurrency = 4;
    m_settings->Round05Up = CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4;
    m_settings->CountryNewFile = 756;
    m_settings->NewFilesWithAddressInTabAccounts = true;
    m_settings->NewFilesWithCostCenters = false;
    m_settings->NewFilesWithCurrency2 = true;

    const OpzioniCreaCartella o(CartellaAppDes(100, 130, 100));
    QCOMPARE(o.tipo.GetSelectionValue(), QStringLiteral("100.130.100"));
    QCOMPARE(o.decimaliImporto, 3);
    QCOMPARE(o.decimaliDivisa, 4);
    // The settings' own round type is kept as it is when read.
    QCOMPARE(o.tipoArrotondamento, int(CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4));
    QCOMPARE(o.nazioneNr, 756);
    QCOMPARE(o.lingua.name(), QStringLiteral("de_DE"));
    QVERIFY(o.conIndirizziInTabConti);
    QVERIFY(!o.conCentriDiCosto);
    QVERIFY(o.conDivisa2);
}

void OpzioniCreaCartellaTest::settingsForceSomeFlagsOnly()
{
    OpzioniCreaCartella o;
    o.utenteModificaIvaImportoBaseIs = false;
    o.conColonneDatev = true;
    o.conTabBudget = true;
    o.conTabArticoli = true;
    o.conContiMinuscolo = true;
    o.conColonneQuantita = true;
    o.InizializzaDaImpostazioniBase();
    QVERIFY(o.utenteModificaIvaImportoBaseIs);
    QVERIFY(!o.conColonneDatev);
    QVERIFY(!o.conTabBudget);
    // The settings do not remember these.
    QVERIFY(o.conTabArticoli);
    QVERIFY(o.conContiMinuscolo);
    QVERIFY(o.conColonneQuantita);
}

void OpzioniCreaCartellaTest::languageOfNewFile_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");

    QTest::newRow("translated") << QStringLiteral("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("no translation") << QStringLiteral("fr_FR") << QStringLiteral("en_US");
    QTest::newRow("built-in") << QStringLiteral("en_US") << QStringLiteral("en_US");
}

void OpzioniCreaCartellaTest::languageOfNewFile()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);

    m_settings->LangNewFile = QLocale(setting);
    const OpzioniCreaCartella o(CartellaAppDes(100, 100, 100));
    QCOMPARE(o.lingua.name(), expected);
}

void OpzioniCreaCartellaTest::writeBack_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("stored");

    QTest::newRow("half even v4") << 0 << 2;
    QTest::newRow("half up v4") << 1 << 3;
    QTest::newRow("half even") << 2 << 2;
    QTest::newRow("half up") << 3 << 3;
}

void OpzioniCreaCartellaTest::writeBack()
{
    QFETCH(int, tipo);
    QFETCH(int, stored);

    OpzioniCreaCartella o(CartellaAppDes(100, 100, 100));
    o.decimaliImporto = 4;
    o.decimaliDivisa = 1;
    o.tipoArrotondamento = tipo;
    o.lingua = QLocale(QStringLiteral("it_IT"));
    o.nazioneNr = 380;
    o.conIndirizziInTabConti = false;
    o.conCentriDiCosto = false;
    o.conDivisa2 = true;
    o.SetValoriInImpostazioniBase();

    QCOMPARE(m_settings->DecimalAmount, 4);
    QCOMPARE(m_settings->DecimalAmountCurrency, 1);
    QCOMPARE(m_settings->Round05Up, stored);
    QCOMPARE(m_settings->LangNewFile.name(), QStringLiteral("it_IT"));
    QCOMPARE(m_settings->CountryNewFile, 380);
    QVERIFY(!m_settings->NewFilesWithAddressInTabAccounts);
    QVERIFY(!m_settings->NewFilesWithCostCenters);
    QVERIFY(m_settings->NewFilesWithCurrency2);
    // The option itself keeps its own round type.
    QCOMPARE(o.tipoArrotondamento, tipo);
}

void OpzioniCreaCartellaTest::fromDocument_data()
{
    QTest::addColumn<int>("tipoDocumento");
    QTest::addColumn<int>("mantieni");
    QTest::addColumn<int>("expected");

    QTest::newRow("converted") << 1 << 0 << 3;
    QTest::newRow("kept") << 1 << 1 << 1;
    QTest::newRow("bit 0 only") << 1 << 2 << 3;
    QTest::newRow("bit 0 among others") << 0 << 3 << 0;
    QTest::newRow("plain type") << 2 << 0 << 2;
}

void OpzioniCreaCartellaTest::fromDocument()
{
    QFETCH(int, tipoDocumento);
    QFETCH(int, mantieni);
    QFETCH(int, expected);

    OpzioniCreaCartella creazione(CartellaAppDes(100, 110, 100));
    creazione.decimaliImporto = 3;
    creazione.decimaliDivisa = 5;
    creazione.tipoArrotondamento = tipoDocumento;
    creazione.nazioneNr = 756;
    creazione.lingua = QLocale(QStringLiteral("de_DE"));
    KivCartella cartella(creazione);
    cartella.GetDatiBase().SetTipo(CartellaAppDes(100, 110, 100));
    cartella.GetDatiBase().SetLangCurrent(QLocale(QStringLiteral("it_CH")));
    // Settings that differ from the document, so a missed copy shows.
    m_settings->DecimalAmount = 2;
    m_settings->CountryNewFile = 1;
    m_settings->LangNewFile = QLocale(QStringLiteral("en_US"));

    const OpzioniCreaCartella o(&cartella, mantieni);
    QCOMPARE(o.tipo.GetSelectionValue(), QStringLiteral("100.110.100"));
    QCOMPARE(o.decimaliImporto, 3);
    QCOMPARE(o.decimaliDivisa, 3);
    QCOMPARE(o.tipoArrotondamento, expected);
    QCOMPARE(o.nazioneNr, 756);
    QCOMPARE(o.lingua.name(), QStringLiteral("it_CH"));
}

void OpzioniCreaCartellaTest::fromNoDocument()
{
    m_settings->DecimalAmount = 4;
    m_settings->Round05Up = CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4;
    const OpzioniCreaCartella o(nullptr, 0);
    QCOMPARE(o.tipo.GetSelectionValue(), QStringLiteral(".."));
    QCOMPARE(o.decimaliImporto, 4);
    QCOMPARE(o.tipoArrotondamento, int(CArrotonda::ARROT_HALF_EVEN));
}

void OpzioniCreaCartellaTest::engineCompletesOptions()
{
    OpzioniCreaCartella creazione(CartellaAppDes(100, 110, 100));
    creazione.decimaliImporto = 3;
    creazione.tipoArrotondamento = 1;
    KivCartella cartella(creazione);
    cartella.SetKivAction(new AccountingLikeAction(&cartella, creazione));

    OpzioniCreaCartella o;
    cartella.GetOpzioniCreazione(o);
    QCOMPARE(o.decimaliImporto, 3);
    QCOMPARE(o.decimaliDivisa, 6);
    QVERIFY(o.conTabBudget);
    // Only the constructor turns the rounding type into its plain form.
    QCOMPARE(o.tipoArrotondamento, 1);
    QCOMPARE(OpzioniCreaCartella(&cartella, 0).decimaliDivisa, 6);
}

KIVARA_REGISTER_TEST(OpzioniCreaCartellaTest)

#include "tst_opzionicreacartella.moc"
