#include "devtools/testunit/base/smartfill_test.h"

#include "base/commands/smartfillbase.h"
#include "base/models/kivpairmodel.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"

#include <QTest>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int T_MAX = 21;
constexpr int T_DISABLE = 1;

using Settings = std::function<void(ParamAddToListBox&)>;

struct Search
{
    QString testo;
    Settings settings;
    int count;
    // Key 0, value 0, key 1, value 1 of the proposals, as far as a case names
    // them; a value the case does not name is not compared.
    QVector<std::optional<QString>> expected;
};

// Each search on a fresh request over the fixture; the count first, then
// key 0, value 0, key 1, value 1 as far as the case lists them.
void runSearches(const QList<Search>& searches, const Settings& common = Settings())
{
    const RigaList rigalist = TestSmartFillBase::TrovaRighe_CreaRighe();
    KivPairModel listaCc;
    int nr = 0;
    for (const Search& search : searches) {
        ++nr;
        const QByteArray where = QByteArray::number(nr) + " " + search.testo.toUtf8();
        auto request = std::make_unique<ParamAddToListBox>(&rigalist, search.testo, 1, 2);
        if (common)
            common(*request);
        if (search.settings)
            search.settings(*request);
        SmartFillBase::TrovaRighe(*request, listaCc);
        if (!QTest::qCompare(listaCc.rowCount(), search.count, "rowCount()", where.constData(),
                __FILE__, __LINE__))
            return;
        for (int i = 0; i < search.expected.size(); ++i) {
            if (!search.expected.at(i))
                continue;
            const QString got = i % 2 == 0 ? listaCc.kivGetKey(i / 2) : listaCc.kivGetValue(i / 2);
            if (!QTest::qCompare(
                    got, *search.expected.at(i), "proposal", where.constData(), __FILE__, __LINE__))
                return;
        }
    }
}

} // namespace

RigaList TestSmartFillBase::TrovaRighe_CreaRighe()
{
    static const char* const righe[][2] = { { "1001", "Banca Reiffeisen" }, { "1000", "Cassa" },
        { "1002", "Banca UBS" }, { "1101", "Clienti" }, { "1200", "Disable account" },
        { "2000", "Creditori" }, { ".CC1", "Conto cc1" }, { ".CC1-2", "Conto cc1-2" },
        { ",CC2", "Conto cc2" }, { ",CC2-2", "Conto cc2-2" }, { ";CC3", "Conto cc2" },
        { ";CC3-2", "Conto cc3-2" }, { ":", "Titolo segmento 1" }, { ":S11", "Segmento 1-1" },
        { ":S12", "Segmento 1-2" }, { "::", "Titolo segmento 2" }, { "::S21", "Segmento 2-1 " },
        { "::S22", "Segmento 2-2" }, { ":::", "Titolo segmento 3" }, { ":::S31", "Segmento 3-1" },
        { ":::S32", "Segmento 3-2" } };
    RigaList rigalist;
    TipoRiga riga;
    for (const auto& r : righe) {
        riga.CampoDatiSet(1, QString::fromUtf8(r[0]));
        riga.CampoDatiSet(2, QString::fromUtf8(r[1]));
        const bool disabled = qstrcmp(r[0], "1200") == 0;
        if (disabled)
            riga.CampoDatiSet(3, QStringLiteral("1"));
        rigalist.AddRiga(riga, true);
        if (disabled)
            riga = TipoRiga();
    }
    return rigalist;
}

void TestSmartFillBase::testGetNextValoreAlphaNum()
{
    const QPair<QString, QString> cases[] = { { "", "" }, { "ZZZ", "ZZZ1" }, { "2", "3" },
        { "99", "100" }, { "009", "010" }, { "B8", "B9" }, { "N0.003", "N0.004" }, { "-1", "-2" } };
    for (const auto& c : cases)
        QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(c.first), c.second);
}

void TestSmartFillBase::testGetNextValoreAlphaNum_RigaList()
{
    RigaList rigalist;
    TipoRiga riga;
    for (const char* valore : { "12", "15", "V01", "B-2", "c.01", "c.02" }) {
        riga.CampoDatiSet(1, QString::fromUtf8(valore));
        rigalist.AddRiga(riga, false);
    }
    const QPair<QString, QString> cases[] = { { QString(), "16" }, { "V", "V02" }, { "V3", "V02" },
        { "B-", "B-3" }, { "c.", "c.03" }, { "c000", "c1" }, { "c", "c1" } };
    for (const auto& c : cases)
        QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(rigalist, 1, c.first), c.second);
}

void TestSmartFillBase::testKeysExclude()
{
    runSearches(
        { { QString(), [](ParamAddToListBox& p) { p.chiaviEscluse.insert(QStringLiteral("1001")); },
            T_MAX - 1, {} } });
}

void TestSmartFillBase::testTrovaRighe_Generale()
{
    const auto whole = [](ParamAddToListBox& p) { p.tutteLeRighe = true; };
    runSearches({ { QString(), nullptr, T_MAX, {} },
        { QString(), whole, T_MAX, { ",CC2", "Conto cc2", ",CC2-2", "Conto cc2-2" } },
        { QString(),
            [](ParamAddToListBox& p) {
                p.tutteLeRighe = true;
                p.ordinaSuChiave = false;
            },
            T_MAX, { "1001", "Banca Reiffeisen", "1000", "Cassa" } },
        { QStringLiteral(""),
            [](ParamAddToListBox& p) {
                p.tutteLeRighe = true;
                p.ordinaSuChiave = true;
            },
            T_MAX, { ",CC2", "Conto cc2", ",CC2-2", "Conto cc2-2" } },
        { QString(),
            [](ParamAddToListBox& p) {
                p.tutteLeRighe = true;
                p.ncdDisabilitato = 3;
            },
            T_MAX - T_DISABLE, {} },
        { QString(),
            [](ParamAddToListBox& p) {
                p.tutteLeRighe = true;
                p.maxElementi = 10;
            },
            10, {} },
        { "1", whole, T_MAX, {} }, { "2", whole, T_MAX, {} },
        { "2",
            [](ParamAddToListBox& p) {
                p.tutteLeRighe = true;
                p.ncdDisabilitato = 3;
            },
            T_MAX - T_DISABLE, {} },
        { "2",
            [](ParamAddToListBox& p) {
                p.tutteLeRighe = true;
                p.maxElementi = 10;
            },
            1, {} },
        { QString(), [](ParamAddToListBox& p) { p.ncdDisabilitato = 3; }, T_MAX - T_DISABLE, {} },
        { QString(),
            [](ParamAddToListBox& p) {
                p.ncdDisabilitato = 3;
                p.maxElementi = 10;
            },
            10, {} },
        { "1", nullptr, 5, {} },
        { "1", [](ParamAddToListBox& p) { p.ncdDisabilitato = 3; }, 5 - T_DISABLE, {} },
        { "1", [](ParamAddToListBox& p) { p.maxElementi = 4; }, 4, {} }, { "2", nullptr, 1, {} } });
}

void TestSmartFillBase::testTrovaRighe_CentroCosto()
{
    const auto dash = [](ParamAddToListBox& p) { p.prefissoChiave = QStringLiteral("-"); };
    runSearches({ { QString(), nullptr, 2, {} },
                    { "CC1", nullptr, 2, { "CC1", "Conto cc1", "CC1-2", "Conto cc1-2" } },
                    { "cc1-2", nullptr, 1, { "CC1-2", "Conto cc1-2" } }, { "S", nullptr, 0, {} },
                    { "-", dash, 1, {} }, { "-CC1", dash, 0, {} },
                    { QStringLiteral(""), dash, 2, { "-CC1", std::nullopt, "-CC1-2" } },
                    { "CC1", dash, 2, { "-CC1", std::nullopt, "-CC1-2" } },
                    { "cc1-2", dash, 1, { "-CC1-2", std::nullopt, "" } } },
        [](ParamAddToListBox& p) { p.caratteriLivello = QStringLiteral("."); });
}

void TestSmartFillBase::testTrovaRighe_ContiNormali()
{
    runSearches({ { QString(), nullptr, 6, {} },
                    { "1", [](ParamAddToListBox& p) { p.maxElementi = 4; }, 4, {} },
                    { "2", nullptr, 1, {} }, { "000", nullptr, 0, {} }, { "00", nullptr, 0, {} },
                    { "anca", nullptr, 2, {} }, { "reif", nullptr, 1, {} } },
        [](ParamAddToListBox& p) { p.primiCaratteriEsclusi = QStringLiteral(".,;:"); });
}

void TestSmartFillBase::testTrovaRighe_Segmenti()
{
    const auto level = [](int n) { return [n](ParamAddToListBox& p) { p.livello = n; }; };
    runSearches(
        { { QString(), nullptr, 2, { "S11", "Segmento 1-1", "S12", "Segmento 1-2" } },
            { QString(), level(0), 12, {} }, { QString(), level(1), 2, {} },
            { "S1", level(1), 2, {} }, { "S11", level(1), 1, {} }, { QString(), level(2), 2, {} },
            { "S2", level(2), 2, {} }, { "S21", level(2), 1, {} }, { QString(), level(3), 2, {} },
            { "S3", level(3), 2, {} }, { "S32", level(3), 1, {} }, { "segm", level(3), 2, {} },
            { "egm", level(3), 2, {} }, { "segmento 3", level(3), 2, {} },
            { "3-2", level(3), 1, {} }, { QString(), level(4), 0, {} } },
        [](ParamAddToListBox& p) { p.caratteriLivello = QStringLiteral(":"); });
}

void TestSmartFillBase::testScomponiValoreAlphaNum()
{
    struct Case
    {
        const char* valore;
        const char* prefix;
        qint64 number;
    };
    const Case cases[]
        = { { "", "", -1 }, { "KIVARA", "KIVARA", -1 }, { "1", "", 1 }, { "004123", "", 4123 },
              { "B90", "B", 90 }, { "9000-001", "9000-", 1 }, { "0041.23", "0041.", 23 } };
    for (const Case& c : cases) {
        const QPair<QString, qint64> parti
            = SmartFillBase::ScomponiValoreAlphaNum(QString::fromUtf8(c.valore));
        QCOMPARE(parti.first, QString::fromUtf8(c.prefix));
        QCOMPARE(parti.second, c.number);
    }
}

KIVARA_REGISTER_SELFTEST(TestSmartFillBase)
