#include "base/values/contcampo.h"
#include "base/values/testiripetuti.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/hashcalcola.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {
// "ncd=value" for every entry in ascending field order, empty entries included.
QStringList entries(const ContCampo& campi)
{
    QStringList out;
    for (const ContCampo::Voce campo : campi)
        out << QString::number(campo.ncd) + QLatin1Char('=') + campo.valore;
    return out;
}

QVector<ContCampo::Rif> pointersTo(const QVector<ContCampo::Campo>& campi)
{
    QVector<ContCampo::Rif> out;
    for (const ContCampo::Campo& campo : campi)
        out.append({ campo.ncd, &campo.valore });
    return out;
}
} // namespace

class ContCampoTest : public QObject
{
    Q_OBJECT

private slots:
    void setAndGet();
    void copies();
    void sequenceNumberTravelsWithTheMap();
    void everyWriteKeepsTheSequenceNumber();
    void writesMatchAModel();
    void severalFieldsInOneWalk_data();
    void severalFieldsInOneWalk();
    void sortedWrites_data();
    void sortedWrites();
    void sortedWritesMatchSingleWrites();
    void builtFields();
    void copiedFields();
    void copiedFieldsRefillTheirMap();
    void literalTextsOfOneShapeStayApart();
    void mapsMadeAlikeKeepTheirOwnTexts();
    void convFromString_data();
    void convFromString();
    void convToString();
    void xml();
    void typedValues();
    void numberWrite_data();
    void numberWrite();
    void moveAndQueries();
    void quotedRoundTrip_data();
    void quotedRoundTrip();
    void utf16Payload_data();
    void utf16Payload();
    void utf16LongTextAndRoundTrip();
    void utf16RepeatedTextsShared();
    void utf16FieldsOfTheSameTextShare_data();
    void utf16FieldsOfTheSameTextShare();
    void utf16SharedTextsTakeWrites();
    void repeatedTextsTellEveryCharacterApart();
    void repeatedTextsOutlastTextsMetOnce();
    void repeatedTextsShareTheirHash();
    void repeatedTextsKeptForGood();
    void version300_data();
    void version300();
    void hashFeedsValuesOnly();
};

void ContCampoTest::setAndGet()
{
    ContCampo campi;
    QCOMPARE(campi.QueryMaxNcdUsed(), 0);
    for (int ncd : { 0, -1, 32701 })
        campi.CampoDatiSet(ncd, QStringLiteral("x"));
    QVERIFY(campi.isEmpty());
    campi.CampoDatiSet(32700, QStringLiteral("last"));
    campi.CampoDatiSet(5, QStringLiteral("five"));
    QCOMPARE(campi.QueryMaxNcdUsed(), 32700);
    QString value = QStringLiteral("stale");
    campi.CampoDatiGet(32700, value);
    QCOMPARE(value, QStringLiteral("last"));
    campi.CampoDatiGet(4, value);
    QCOMPARE(value, QString());
    campi.CampoDatiGet(32701, value);
    QCOMPARE(value, QString());
    campi.CampoDatiSet(32700, QString());
    QCOMPARE(campi.QueryMaxNcdUsed(), 5);
    QCOMPARE(campi.count(), 1);
}

void ContCampoTest::copies()
{
    ContCampo a;
    a.CampoDatiSet(1, QStringLiteral("a"));
    ContCampo b(a);
    b.CampoDatiSet(1, QStringLiteral("b"));
    QCOMPARE(a.CampoDatiGetString(1), QStringLiteral("a"));
    ContCampo c;
    c.CampoDatiSet(9, QStringLiteral("gone"));
    c = a;
    QCOMPARE(entries(c), QStringList { "1=a" });
    c.clear();
    QVERIFY(c.isEmpty());

    // Room made in a shared copy is its own: writes there leave the original.
    ContCampo d(a);
    d.reserve(d.count() + 8);
    d.CampoDatiSet(5, QStringLiteral("e"));
    d.CampoDatiSet(2, QStringLiteral("d"));
    QCOMPARE(entries(d), (QStringList { "1=a", "2=d", "5=e" }));
    QCOMPARE(entries(a), QStringList { "1=a" });
}

void ContCampoTest::sequenceNumberTravelsWithTheMap()
{
    QCOMPARE(ContCampo().nrSequenza(), -1);
    ContCampo vuota;
    vuota.SetNrSequenza(4);
    QCOMPARE(vuota.nrSequenza(), 4);
    QVERIFY(vuota.isEmpty());

    ContCampo a;
    a.CampoDatiSet(1, QStringLiteral("a"));
    a.SetNrSequenza(7);
    ContCampo b(a);
    QCOMPARE(b.nrSequenza(), 7);
    ContCampo c;
    c.CampoDatiSet(2, QStringLiteral("c"));
    c = a;
    QCOMPARE(c.nrSequenza(), 7);
    // A number set on a copy is that copy's own, as a field written there is.
    b.SetNrSequenza(3);
    QCOMPARE(a.nrSequenza(), 7);
    QCOMPARE(b.nrSequenza(), 3);
    QCOMPARE(entries(b), QStringList { "1=a" });
    ContCampo vuotaCopia(vuota);
    vuotaCopia.SetNrSequenza(-1);
    QCOMPARE(vuota.nrSequenza(), 4);
    QCOMPARE(vuotaCopia.nrSequenza(), -1);
    // Maps of the same fields are the same whatever their numbers.
    QVERIFY(a.ContentIsSame(b));
    QVERIFY(vuota.ContentIsSame(ContCampo()));
    c.clear();
    QVERIFY(c.isEmpty());
    QCOMPARE(c.nrSequenza(), 7);
}

// Every write that rebuilds, grows, shrinks or empties the map's storage,
// on a map of its own and on one shared with a copy: the number stays, and
// the copy's stays its own.
void ContCampoTest::everyWriteKeepsTheSequenceNumber()
{
    const QVector<ContCampo::Campo> campi { { 2, QStringLiteral("x") },
        { 9, QStringLiteral("y") } };
    const QVector<ContCampo::Rif> rif = pointersTo(campi);
    const QString vuoto;
    const ContCampo::Rif togli[] = { { 1, &vuoto }, { 3, &vuoto } };
    const std::vector<std::pair<const char*, std::function<void(ContCampo&)>>> scritture {
        { "field added", [](ContCampo& m) { m.CampoDatiSet(40, QStringLiteral("n")); } },
        { "fields added past the room",
            [](ContCampo& m) {
                for (int ncd = 10; ncd < 30; ++ncd)
                    m.CampoDatiSet(ncd, QStringLiteral("n"));
            } },
        { "field replaced", [](ContCampo& m) { m.CampoDatiSet(1, QStringLiteral("r")); } },
        { "field removed", [](ContCampo& m) { m.CampoDatiVuota(3); } },
        { "all fields removed", [](ContCampo& m) { m.CampoDatiVuotaTutti(1, 100); } },
        { "room", [](ContCampo& m) { m.reserve(30); } },
        { "room given back",
            [](ContCampo& m) {
                m.reserve(30);
                m.squeeze();
            } },
        { "emptied room given back",
            [](ContCampo& m) {
                m.CampoDatiVuotaTutti(1, 100);
                m.squeeze();
            } },
        { "cleared", [](ContCampo& m) { m.clear(); } },
        { "built", [&](ContCampo& m) { m.SetCampiPronti(QVector<ContCampo::Campo>(campi)); } },
        { "built empty", [](ContCampo& m) { m.SetCampiPronti({}); } },
        { "copied in", [&](ContCampo& m) { m.SetCampiCopia(rif.cbegin(), rif.cend(), 2); } },
        { "copied in, nothing",
            [&](ContCampo& m) { m.SetCampiCopia(rif.cbegin(), rif.cbegin()); } },
        { "sorted writes", [&](ContCampo& m) { m.CampoDatiSetSorted(rif.cbegin(), rif.cend()); } },
        { "sorted removals", [&](ContCampo& m) { m.CampoDatiSetSorted(togli, togli + 2); } },
        { "separated text",
            [](ContCampo& m) { m.ConvFromString(QStringLiteral("p;q"), ';', false); } },
        { "oldest byte form",
            [](ContCampo& m) { m.ConvFromContCampoVer300(QByteArray("\x01\x02z")); } },
        { "moved away and back",
            [](ContCampo& m) {
                ContCampo altra(std::move(m));
                m = std::move(altra);
            } },
    };
    for (const bool condivisa : { false, true }) {
        for (const auto& [nome, scrivi] : scritture) {
            ContCampo mappa;
            mappa.CampoDatiSet(1, QStringLiteral("a"));
            mappa.CampoDatiSet(3, QStringLiteral("c"));
            mappa.SetNrSequenza(5);
            ContCampo copia;
            if (condivisa)
                copia = mappa;
            scrivi(mappa);
            QVERIFY2(mappa.nrSequenza() == 5, nome);
            mappa.SetNrSequenza(6);
            QVERIFY2(mappa.nrSequenza() == 6, nome);
            QVERIFY2(copia.nrSequenza() == (condivisa ? 5 : -1), nome);
            if (condivisa)
                QVERIFY2((entries(copia) == QStringList { "1=a", "3=c" }), nome);
        }
    }
}

void ContCampoTest::severalFieldsInOneWalk_data()
{
    QTest::addColumn<QVector<int>>("ncds");
    QTest::addColumn<QStringList>("expected");
    // The map holds 2=b, 5=e, 9=i; "-" for a field absent.
    QTest::newRow("all present") << QVector<int> { 2, 5, 9 } << QStringList { "b", "e", "i" };
    QTest::newRow("absent between, before and after")
        << QVector<int> { 1, 2, 3, 9, 10, 32700 } << QStringList { "-", "b", "-", "i", "-", "-" };
    QTest::newRow("none asked") << QVector<int>() << QStringList();
}

void ContCampoTest::severalFieldsInOneWalk()
{
    QFETCH(QVector<int>, ncds);
    QFETCH(QStringList, expected);
    const auto testi = [](const QVector<const QString*>& letti) {
        QStringList out;
        for (const QString* t : letti)
            out << (t ? *t : QStringLiteral("-"));
        return out;
    };
    ContCampo campi;
    QVector<const QString*> letti(ncds.size(), nullptr);
    campi.find(ncds.cbegin(), ncds.cend(), letti.data());
    QStringList assenti;
    for (int k = 0; k < ncds.size(); ++k)
        assenti << QStringLiteral("-");
    QCOMPARE(testi(letti), assenti);
    campi.CampoDatiSet(9, QStringLiteral("i"));
    campi.CampoDatiSet(2, QStringLiteral("b"));
    campi.CampoDatiSet(5, QStringLiteral("e"));
    campi.find(ncds.cbegin(), ncds.cend(), letti.data());
    QCOMPARE(testi(letti), expected);
    // The texts in place: no copy was made.
    if (!ncds.isEmpty() && ncds.first() == 2)
        QCOMPARE(letti.first(), campi.find(2));
    // Absent fields can read as a text the caller gives.
    const QString nessuno = QStringLiteral("-");
    QVector<const QString*> conAssente(ncds.size(), nullptr);
    campi.find(ncds.cbegin(), ncds.cend(), conAssente.data(), &nessuno);
    QStringList letto;
    for (const QString* t : conAssente)
        letto << *t;
    QCOMPARE(letto, expected);

    // Slots of absent fields are cleared, whatever they held.
    const QString vecchio = QStringLiteral("old");
    QVector<const QString*> intervallo(6, &vecchio);
    campi.findRange(4, 9, intervallo.data());
    QCOMPARE(testi(intervallo), (QStringList { "-", "e", "-", "-", "-", "i" }));
}

// Writes of every kind, in any order, against a plain map of the same
// fields: texts taken from the map written to, maps that share their
// storage with copies, maps with room and maps without.
void ContCampoTest::writesMatchAModel()
{
    QRandomGenerator rng(11);
    const auto model = [](const std::map<int, QString>& m) {
        QStringList out;
        for (const auto& [ncd, valore] : m)
            out << QString::number(ncd) + QLatin1Char('=') + valore;
        return out;
    };
    for (int round = 0; round < 40; ++round) {
        ContCampo campi;
        std::map<int, QString> atteso;
        // Named, so that a text of the map itself is passed as it lies.
        const QString vuoto;
        // Texts several fields name at once, as a journal line's amount.
        const QString comuni[] = { QStringLiteral("7480.68"), QStringLiteral("1121"),
            QStringLiteral("Account 35") };
        for (int step = 0; step < 200; ++step) {
            const int ncd = 1 + int(rng.bounded(60));
            switch (rng.bounded(9)) {
            case 0: {
                // A text of this very map, moved or freed as the map grows.
                const QString* altro = campi.find(1 + int(rng.bounded(60)));
                const QString valore = altro ? *altro : QString();
                campi.CampoDatiSet(ncd, altro ? *altro : vuoto);
                if (valore.isEmpty())
                    atteso.erase(ncd);
                else
                    atteso[ncd] = valore;
                break;
            }
            case 1: {
                const int fino = ncd + int(rng.bounded(10));
                campi.CampoDatiVuotaTutti(ncd, fino);
                atteso.erase(atteso.lower_bound(ncd), atteso.upper_bound(fino));
                break;
            }
            case 2: {
                // A copy keeps what it was given whatever the map does next.
                const ContCampo copia(campi);
                const QStringList prima = model(atteso);
                campi.CampoDatiSet(ncd, QStringLiteral("c%1").arg(step));
                atteso[ncd] = QStringLiteral("c%1").arg(step);
                QCOMPARE(entries(copia), prima);
                break;
            }
            case 3:
                if (rng.bounded(2))
                    campi.squeeze();
                else
                    campi.reserve(campi.count() + int(rng.bounded(8)));
                break;
            case 4: {
                ContCampo spostata(std::move(campi));
                campi = std::move(spostata);
                break;
            }
            case 5: {
                // The same, a new, an empty or this map's own text, into a
                // map that a copy may share; true exactly when it changed.
                const ContCampo copia(rng.bounded(2) ? campi : ContCampo());
                const QString* altro = campi.find(1 + int(rng.bounded(60)));
                const auto presente = atteso.find(ncd);
                const QString attuale = presente != atteso.end() ? presente->second : QString();
                const QString nuovo = QStringLiteral("d%1").arg(step);
                const QString* valori[] = { &attuale, &nuovo, altro };
                const QString* valore = valori[rng.bounded(3)];
                const QString testo = valore ? *valore : QString();
                QCOMPARE(campi.CampoDatiSetIfDifferent(ncd, valore ? *valore : vuoto),
                    testo != attuale);
                if (testo.isEmpty())
                    atteso.erase(ncd);
                else
                    atteso[ncd] = testo;
                break;
            }
            case 6: {
                // Refilled by copies without room: shared texts, this map's
                // own texts and a copy that must keep what it shares.
                std::vector<ContCampo::Rif> scelti;
                std::map<int, QString> nuovo;
                for (int n = 1 + int(rng.bounded(3)); n <= 60; n += 1 + int(rng.bounded(4))) {
                    const QString* proprio = campi.find(n);
                    const QString* testo
                        = proprio && rng.bounded(3) == 0 ? proprio : &comuni[rng.bounded(3)];
                    scelti.push_back({ n, testo });
                    nuovo[n] = *testo;
                }
                const ContCampo copia(rng.bounded(2) ? campi : ContCampo());
                const QStringList prima = entries(copia);
                campi.SetCampiCopia(scelti.data(), scelti.data() + scelti.size());
                atteso = nuovo;
                QCOMPARE(entries(copia), prima);
                break;
            }
            default:
                if (rng.bounded(5) == 0) {
                    campi.CampoDatiVuota(ncd);
                    atteso.erase(ncd);
                } else {
                    campi.CampoDatiSet(ncd, QString::number(step));
                    atteso[ncd] = QString::number(step);
                }
            }
            QCOMPARE(entries(campi), model(atteso));
        }
        QCOMPARE(campi.count(), int(atteso.size()));
        QCOMPARE(campi.QueryMaxNcdUsed(), atteso.empty() ? 0 : atteso.rbegin()->first);
    }
}

void ContCampoTest::sortedWrites_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("after");
    const QStringList row { "3=c", "10=j", "20=t" };
    QTest::newRow("appended") << row << QStringList { "21=u", "30=x" }
                              << QStringList { "3=c", "10=j", "20=t", "21=u", "30=x" };
    QTest::newRow("interleaved and replaced")
        << row << QStringList { "1=a", "10=J", "15=o", "40=z" }
        << QStringList { "1=a", "3=c", "10=J", "15=o", "20=t", "40=z" };
    QTest::newRow("empty text of an absent field")
        << row << QStringList { "5=", "25=y" } << QStringList { "3=c", "10=j", "20=t", "25=y" };
    QTest::newRow("empty text removes") << row << QStringList { "2=b", "10=", "30=x" }
                                        << QStringList { "2=b", "3=c", "20=t", "30=x" };
    QTest::newRow("invalid numbers ignored") << row << QStringList { "0=n", "4=d", "32701=n" }
                                             << QStringList { "3=c", "4=d", "10=j", "20=t" };
    QTest::newRow("empty map") << QStringList() << QStringList { "7=g", "8=" }
                               << QStringList { "7=g" };
}

void ContCampoTest::sortedWrites()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, after);
    const auto parse = [](const QStringList& list) {
        QVector<ContCampo::Campo> out;
        for (const QString& entry : list)
            out.append({ entry.section(QLatin1Char('='), 0, 0).toInt(),
                entry.section(QLatin1Char('='), 1) });
        return out;
    };
    ContCampo original;
    for (const ContCampo::Campo& campo : parse(before))
        original.CampoDatiSet(campo.ncd, campo.valore);
    const QVector<ContCampo::Campo> batch = parse(fields);
    const QVector<ContCampo::Rif> writes = pointersTo(batch);
    // Written in a shared copy, with and without spare room, and in a map
    // that owns its storage and has room already.
    for (const int spare : { 0, 12 }) {
        ContCampo copy(original);
        copy.CampoDatiSetSorted(writes.cbegin(), writes.cend(), spare);
        QCOMPARE(entries(copy), after);
        QCOMPARE(entries(original), before);
    }
    ContCampo own;
    own.reserve(before.size() + batch.size());
    for (const ContCampo::Campo& campo : parse(before))
        own.CampoDatiSet(campo.ncd, campo.valore);
    own.CampoDatiSetSorted(writes.cbegin(), writes.cend());
    QCOMPARE(entries(own), after);
}

void ContCampoTest::sortedWritesMatchSingleWrites()
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 300; ++round) {
        ContCampo single;
        const int present = int(rng.bounded(12));
        for (int i = 0; i < present; ++i)
            single.CampoDatiSet(1 + int(rng.bounded(40)), QString::number(rng.bounded(100)));
        if (rng.bounded(2))
            single.reserve(single.count() + int(rng.bounded(20)));
        ContCampo batched(single);
        // Merged into a copy of its own with room, in place, or into a
        // shared one, copied first.
        if (rng.bounded(2))
            batched.reserve(batched.count() + int(rng.bounded(20)));
        QVector<ContCampo::Campo> batch;
        for (int ncd = 1; ncd <= 40; ++ncd) {
            if (rng.bounded(4) != 0)
                continue;
            const QString value = rng.bounded(3) == 0 ? QString() : QStringLiteral("v%1").arg(ncd);
            batch.append({ ncd, value });
        }
        const QVector<ContCampo::Rif> writes = pointersTo(batch);
        const QStringList before = entries(single);
        batched.CampoDatiSetSorted(writes.cbegin(), writes.cend(), int(rng.bounded(4)));
        QCOMPARE(entries(single), before);
        for (const ContCampo::Campo& campo : batch)
            single.CampoDatiSet(campo.ncd, campo.valore);
        QCOMPARE(entries(batched), entries(single));
    }
}

// A map takes over fields built whole in place of its own; a list it
// shares stays as it was when the map is written afterwards.
void ContCampoTest::builtFields()
{
    const QVector<ContCampo::Campo> shared { { 2, QStringLiteral("b") }, { 7, QStringLiteral("g") },
        { 30, QStringLiteral("x") } };
    ContCampo built;
    built.CampoDatiSet(3, QStringLiteral("old"));
    built.CampoDatiSet(40, QStringLiteral("old"));
    const ContCampo before(built);
    built.SetCampiPronti(QVector<ContCampo::Campo>(shared));
    QCOMPARE(entries(built), (QStringList { "2=b", "7=g", "30=x" }));
    QCOMPARE(entries(before), (QStringList { "3=old", "40=old" }));
    built.CampoDatiSet(7, QStringLiteral("G"));
    built.CampoDatiSet(35, QStringLiteral("later"));
    QCOMPARE(entries(built), (QStringList { "2=b", "7=G", "30=x", "35=later" }));
    QCOMPARE(shared.at(1).valore, QStringLiteral("g"));
    QCOMPARE(shared.size(), 3);
}

// Fields copied from other maps keep their texts, an empty one included,
// leave their sources as they were and take later writes like any map.
void ContCampoTest::copiedFields()
{
    ContCampo a;
    a.ConvFromString(QStringLiteral("x;"), QLatin1Char(';'), false);
    ContCampo b;
    b.CampoDatiSet(5, QStringLiteral("b5"));
    const ContCampo::Rif scelti[] = { { a.begin()->ncd, &a.begin()->valore },
        { a.begin()[1].ncd, &a.begin()[1].valore }, { b.begin()->ncd, &b.begin()->valore } };
    ContCampo copy;
    copy.CampoDatiSet(7, QStringLiteral("old"));
    copy.SetCampiCopia(std::begin(scelti), std::end(scelti), 3);
    QCOMPARE(entries(copy), (QStringList { "1=x", "2=", "5=b5" }));
    QCOMPARE(copy.count(), 3);
    QCOMPARE(entries(a), (QStringList { "1=x", "2=" }));
    QCOMPARE(entries(b), (QStringList { "5=b5" }));
    copy.CampoDatiSet(3, QStringLiteral("later"));
    a.CampoDatiSet(1, QStringLiteral("changed"));
    QCOMPARE(entries(copy), (QStringList { "1=x", "2=", "3=later", "5=b5" }));
    ContCampo empty;
    empty.SetCampiCopia(std::begin(scelti), std::begin(scelti));
    QVERIFY(empty.isEmpty());

    // Fields naming one text hold it once, and every way of reading, comparing
    // and writing them sees each field's own value.
    const QString importo = QStringLiteral("7480.68");
    const QString conto = QStringLiteral("1121");
    const ContCampo::Rif condivisi[] = { { 1010, &conto }, { 2015, &conto }, { 2016, &conto },
        { 2024, &importo }, { 2030, &importo }, { 2035, &importo } };
    ContCampo riga;
    riga.SetCampiCopia(std::begin(condivisi), std::end(condivisi));
    QCOMPARE(&*riga.find(2015), &*riga.find(1010));
    QCOMPARE(&*riga.find(2035), &*riga.find(2024));
    const QStringList letti
        = { "1010=1121", "2015=1121", "2016=1121", "2024=7480.68", "2030=7480.68", "2035=7480.68" };
    QCOMPARE(entries(riga), letti);
    const QString* tre[3];
    const int ncds[] = { 2016, 2024, 2031 };
    riga.find(std::begin(ncds), std::end(ncds), tre);
    QCOMPARE(*tre[0], conto);
    QCOMPARE(*tre[1], importo);
    QVERIFY(!tre[2]);
    ContCampo uguale;
    for (const ContCampo::Rif& c : condivisi)
        uguale.CampoDatiSet(c.ncd, *c.valore);
    QVERIFY(riga.ContentIsSame(uguale));
    QVERIFY(uguale.ContentIsSame(riga));
    // Writes naming texts of the map itself, each a block of shared texts
    // made anew by the write.
    const QString niente;
    for (int modo = 0; modo < 5; ++modo) {
        ContCampo propria;
        propria.SetCampiCopia(std::begin(condivisi), std::end(condivisi));
        const QString* suo = propria.find(2024);
        const QString* altro = propria.find(2015);
        if (modo == 0) {
            propria.CampoDatiSet(1010, *suo);
        } else if (modo == 1) {
            QVERIFY(propria.CampoDatiSetIfDifferent(1010, *suo));
        } else if (modo == 2) {
            const ContCampo::Rif scritto[] = { { 1010, suo }, { 2040, suo } };
            propria.CampoDatiSetSorted(std::begin(scritto), std::end(scritto));
        } else if (modo == 3) {
            // A removal among them writes field by field.
            const ContCampo::Rif scritto[]
                = { { 1010, suo }, { 2016, &niente }, { 2040, suo }, { 2041, altro } };
            propria.CampoDatiSetSorted(std::begin(scritto), std::end(scritto));
            QCOMPARE(propria.CampoDatiGetString(2016), QString());
            QCOMPARE(propria.CampoDatiGetString(2041), conto);
        } else {
            // An ordinary map with room merges in place, moving its texts.
            propria.reserve(propria.count() + 4);
            suo = propria.find(2024);
            altro = propria.find(2015);
            const ContCampo::Rif scritto[] = { { 1010, suo }, { 2020, altro }, { 2040, suo } };
            propria.CampoDatiSetSorted(std::begin(scritto), std::end(scritto));
            QCOMPARE(propria.CampoDatiGetString(2020), conto);
        }
        QCOMPARE(propria.CampoDatiGetString(1010), importo);
        QCOMPARE(propria.CampoDatiGetString(2024), importo);
        QCOMPARE(propria.CampoDatiGetString(2040), modo >= 2 ? importo : QString());
    }
    // A separated line that is one of the map's own texts.
    ContCampo riletta;
    riletta.CampoDatiSet(1, QStringLiteral("a;b;c"));
    riletta.ConvFromString(*riletta.find(1), QLatin1Char(';'), false);
    QCOMPARE(entries(riletta), (QStringList { "1=a", "2=b", "3=c" }));
    const ContCampo prima = riga;
    riga.squeeze();
    riga.CampoDatiSet(2030, QStringLiteral("-7480.68"));
    riga.CampoDatiVuota(2015);
    riga.SetNrSequenza(4);
    const QStringList scritti
        = { "1010=1121", "2016=1121", "2024=7480.68", "2030=-7480.68", "2035=7480.68" };
    QCOMPARE(entries(riga), scritti);
    QCOMPARE(riga.nrSequenza(), 4);
    QCOMPARE(entries(prima), letti);

    // Maps of a few shapes made in turn, as a journal's lines, each keep
    // their own texts, whichever is written or freed first.
    std::vector<ContCampo> righe;
    std::vector<QStringList> attese;
    for (int i = 0; i < 12; ++i) {
        const QString conto = QString::number(1000 + i);
        const QString importo = QString::number(i) + QStringLiteral(".50");
        const int forma = i % 3;
        std::vector<ContCampo::Rif> campi { { 1010, &conto }, { 2015, &conto },
            { 2024, &importo }, { 2030 + forma, &importo } };
        if (forma == 2)
            campi.push_back({ 2100, &conto });
        ContCampo m;
        m.SetCampiCopia(campi.data(), campi.data() + campi.size());
        QStringList e;
        for (const ContCampo::Rif& c : campi)
            e << QString::number(c.ncd) + QLatin1Char('=') + *c.valore;
        righe.push_back(m);
        attese.push_back(e);
    }
    righe[4].CampoDatiSet(2024, QStringLiteral("changed"));
    attese[4][2] = QStringLiteral("2024=changed");
    righe.erase(righe.begin() + 7);
    attese.erase(attese.begin() + 7);
    for (size_t i = 0; i < righe.size(); ++i)
        QCOMPARE(entries(righe[i]), attese[i]);
}

// Maps of one shape that name different literal texts (a line's kinds and
// flags) read each its own, however they are copied, read and written.
void ContCampoTest::literalTextsOfOneShapeStayApart()
{
    const QString literals[] = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("C") };
    std::vector<ContCampo> righe;
    std::vector<QStringList> attese;
    for (int i = 0; i < 6; ++i) {
        const QString importo = QString::number(i) + QStringLiteral(".25");
        const QString& tipo = literals[i % 3];
        const QString& altro = literals[(i + 1) % 3];
        const ContCampo::Rif campi[] = { { 2007, &tipo }, { 2008, &tipo }, { 2010, &altro },
            { 2024, &importo }, { 2030, &importo } };
        ContCampo m;
        m.SetCampiCopia(std::begin(campi), std::end(campi));
        QCOMPARE(&*m.find(2008), &*m.find(2007));
        QStringList e;
        for (const ContCampo::Rif& c : campi)
            e << QString::number(c.ncd) + QLatin1Char('=') + *c.valore;
        QCOMPARE(entries(m), e);
        righe.push_back(m);
        attese.push_back(e);
    }
    // A literal lies once, in the shape the maps share.
    QCOMPARE(righe[0].find(2010), righe[3].find(2010));
    // The first map and a copy of it go; the others keep their texts.
    const ContCampo copia = righe[3];
    righe.erase(righe.begin());
    attese.erase(attese.begin());
    for (size_t i = 0; i < righe.size(); ++i)
        QCOMPARE(entries(righe[i]), attese[i]);
    QVERIFY(copia.ContentIsSame(righe[2]));
    const int ncds[] = { 2008, 2010, 2024 };
    const QString* letti[3];
    righe[1].find(std::begin(ncds), std::end(ncds), letti);
    QCOMPARE(*letti[0], literals[2]);
    QCOMPARE(*letti[1], literals[0]);
    QCOMPARE(*letti[2], QStringLiteral("2.25"));

    // Writes naming a literal of the map itself, which the write makes anew.
    for (int modo = 0; modo < 3; ++modo) {
        ContCampo propria = righe[0];
        const QString* suo = propria.find(2010);
        if (modo == 0) {
            propria.CampoDatiSet(2040, *suo);
        } else if (modo == 1) {
            QVERIFY(propria.CampoDatiSetIfDifferent(2040, *suo));
        } else {
            const ContCampo::Rif scritto[] = { { 2007, suo }, { 2040, suo } };
            propria.CampoDatiSetSorted(std::begin(scritto), std::end(scritto));
        }
        QCOMPARE(propria.CampoDatiGetString(2040), literals[2]);
        QCOMPARE(propria.CampoDatiGetString(2008), literals[1]);
        QCOMPARE(propria.CampoDatiGetString(2007), modo == 2 ? literals[2] : literals[1]);
        QCOMPARE(entries(righe[0]), attese[0]);
    }
    // A map whose every text is a literal.
    const ContCampo::Rif soli[] = { { 1, &literals[0] }, { 2, &literals[0] }, { 3, &literals[1] } };
    ContCampo letterale;
    letterale.SetCampiCopia(std::begin(soli), std::end(soli));
    QCOMPARE(entries(letterale), (QStringList { "1=1", "2=1", "3=2" }));
    letterale.CampoDatiSet(2, QStringLiteral("x"));
    QCOMPARE(entries(letterale), (QStringList { "1=1", "2=x", "3=2" }));
}

// Maps made after a model, each naming some of the model's texts (the rows
// of one account card), read their own values, after the model and the texts
// they were made from are gone, and whichever is written or freed first.
void ContCampoTest::mapsMadeAlikeKeepTheirOwnTexts()
{
    std::vector<ContCampo> righe;
    std::vector<QStringList> attese;
    {
        // Texts of their own, as a book's are: not literals.
        const QString conto = QString::fromLatin1("1020");
        const QString nome = QString::fromLatin1("Bank");
        auto modello = std::make_unique<ContCampo>();
        const ContCampo::Rif primi[] = { { 1010, &conto }, { 1012, &nome }, { 2015, &conto },
            { 2018, &nome } };
        modello->SetCampiCopia(std::begin(primi), std::end(primi));
        for (int i = 0; i < 8; ++i) {
            const QString importo = QString::number(i) + QStringLiteral(".10");
            // Half the maps name the account where the model names its name,
            // one names another account: the texts count, not the fields.
            const QString altro = QString::fromLatin1("1030");
            const QString& secondo = i == 5 ? altro : i % 2 ? conto : nome;
            const ContCampo::Rif campi[] = { { 1010, &conto }, { 1012, &secondo },
                { 2015, &conto }, { 2018, &secondo }, { 2024, &importo }, { 2030, &importo } };
            ContCampo m;
            m.SetCampiCopiaSimili(std::begin(campi), std::end(campi), *modello);
            QCOMPARE(&*m.find(2015), &*m.find(1010));
            QStringList e;
            for (const ContCampo::Rif& c : campi)
                e << QString::number(c.ncd) + QLatin1Char('=') + *c.valore;
            righe.push_back(m);
            attese.push_back(e);
            if (i == 3)
                modello.reset();
            if (!modello)
                modello = std::make_unique<ContCampo>(righe.front());
        }
    }
    righe[6].CampoDatiSet(2018, QStringLiteral("changed"));
    attese[6][3] = QStringLiteral("2018=changed");
    righe.erase(righe.begin());
    attese.erase(attese.begin());
    for (size_t i = 0; i < righe.size(); ++i)
        QCOMPARE(entries(righe[i]), attese[i]);
    ContCampo uguale;
    for (const QString& e : qAsConst(attese[2]))
        uguale.CampoDatiSet(e.section(QLatin1Char('='), 0, 0).toInt(),
            e.section(QLatin1Char('='), 1));
    QVERIFY(righe[2].ContentIsSame(uguale));
    QVERIFY(uguale.ContentIsSame(righe[2]));
    // The texts in common lie once, in the shape the maps share.
    QCOMPARE(righe[1].find(2015), righe[3].find(2015));
    QCOMPARE(righe[0].find(1012), righe[2].find(2018));
    const QString* letti[2];
    const int ncds[] = { 1012, 2030 };
    righe[4].find(std::begin(ncds), std::end(ncds), letti);
    QCOMPARE(*letti[0], QStringLiteral("1030"));
    QCOMPARE(*letti[1], QStringLiteral("5.10"));
    // A write naming a text the map shares with its model.
    ContCampo scritta = righe[3];
    scritta.CampoDatiSet(2040, *scritta.find(2015));
    QCOMPARE(scritta.CampoDatiGetString(2040), QStringLiteral("1020"));
}

// A map refilled by copies keeps what a fresh copy would hold, whether it
// holds fewer or more fields, the same texts or others, texts of its own in
// another order, or shares its storage with a copy that must not change.
void ContCampoTest::copiedFieldsRefillTheirMap()
{
    ContCampo sorgente;
    sorgente.ConvFromString(QStringLiteral("a;b;c;d"), QLatin1Char(';'), false);
    const auto rif = [](const ContCampo& m, int i, int ncd = 0) {
        return ContCampo::Rif { ncd ? ncd : m.begin()[i].ncd, &m.begin()[i].valore };
    };
    const ContCampo::Rif tutti[] = { rif(sorgente, 0), rif(sorgente, 1), rif(sorgente, 2),
        rif(sorgente, 3) };
    ContCampo mappa;
    mappa.SetCampiCopia(std::begin(tutti), std::end(tutti), 1);
    // The same texts again, then fewer, then more within the room, then
    // beyond it.
    mappa.SetCampiCopia(std::begin(tutti), std::end(tutti), 1);
    QCOMPARE(entries(mappa), (QStringList { "1=a", "2=b", "3=c", "4=d" }));
    QVERIFY(mappa.begin()[2].valore.isSharedWith(sorgente.begin()[2].valore));
    const ContCampo::Rif meno[] = { rif(sorgente, 1, 2), rif(sorgente, 3, 9) };
    mappa.SetCampiCopia(std::begin(meno), std::end(meno));
    QCOMPARE(entries(mappa), (QStringList { "2=b", "9=d" }));
    const QString altro = QStringLiteral("x");
    const ContCampo::Rif diPiu[] = { rif(sorgente, 0), { 2, &altro }, rif(sorgente, 2),
        rif(sorgente, 3), { 7, &altro } };
    mappa.SetCampiCopia(std::begin(diPiu), std::end(diPiu));
    QCOMPARE(entries(mappa), (QStringList { "1=a", "2=x", "3=c", "4=d", "7=x" }));
    // A field gone from among them, and one come back: the others keep
    // their texts.
    const ContCampo::Rif senza[] = { rif(sorgente, 0), rif(sorgente, 2), rif(sorgente, 3) };
    mappa.SetCampiCopia(std::begin(senza), std::end(senza));
    QCOMPARE(entries(mappa), (QStringList { "1=a", "3=c", "4=d" }));
    mappa.SetCampiCopia(std::begin(tutti), std::end(tutti));
    QCOMPARE(entries(mappa), (QStringList { "1=a", "2=b", "3=c", "4=d" }));
    QVERIFY(mappa.begin()[3].valore.isSharedWith(sorgente.begin()[3].valore));
    const ContCampo::Rif troppi[] = { rif(sorgente, 0), rif(sorgente, 1), rif(sorgente, 2),
        rif(sorgente, 3), { 5, &altro }, { 6, &altro } };
    mappa.SetCampiCopia(std::begin(troppi), std::end(troppi));
    QCOMPARE(entries(mappa), (QStringList { "1=a", "2=b", "3=c", "4=d", "5=x", "6=x" }));
    QCOMPARE(entries(sorgente), (QStringList { "1=a", "2=b", "3=c", "4=d" }));

    // Its own texts, each read before any is replaced.
    const ContCampo::Rif propri[] = { rif(mappa, 3, 1), rif(mappa, 0, 2), rif(mappa, 4, 3) };
    mappa.SetCampiCopia(std::begin(propri), std::end(propri));
    QCOMPARE(entries(mappa), (QStringList { "1=d", "2=a", "3=x" }));

    // A copy sharing the storage keeps its fields.
    const ContCampo copia = mappa;
    mappa.SetCampiCopia(std::begin(meno), std::end(meno), 2);
    QCOMPARE(entries(mappa), (QStringList { "2=b", "9=d" }));
    QCOMPARE(entries(copia), (QStringList { "1=d", "2=a", "3=x" }));
    // Nothing named leaves the map empty.
    mappa.SetCampiCopia(std::begin(meno), std::begin(meno));
    QVERIFY(mappa.isEmpty());
    QCOMPARE(mappa.count(), 0);
}

void ContCampoTest::convFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("written");
    QTest::newRow("empty") << "" << false << QStringList() << "";
    QTest::newRow("trailing separator keeps the column")
        << "a;b;" << false << QStringList { "1=a", "2=b", "3=" } << "a;b;";
    QTest::newRow("empty parts") << ";;c" << false << QStringList { "3=c" } << ";;c";
    QTest::newRow("quoted separator")
        << "\"x;y\";z" << true << QStringList { "1=x;y", "2=z" } << "\"x;y\";z";
    QTest::newRow("escaped quote") << "a\\\"b" << true << QStringList { "1=a\"b" } << "\"a\\\"b\"";
    // As spreadsheet programs write a quote inside a quoted value.
    QTest::newRow("doubled quote inside quotes")
        << "\"say \"\"hi\"\"\";b" << true << QStringList { "1=say \"hi\"", "2=b" }
        << "\"say \\\"hi\\\"\";b";
    QTest::newRow("two quotes are an empty value")
        << "\"\";x" << true << QStringList { "2=x" } << ";x";
    QTest::newRow("quotes are plain without the option")
        << "\"x;y\"" << false << QStringList { "1=\"x", "2=y\"" } << "\"x;y\"";
    QTest::newRow("blanks kept") << " a ; b " << false << QStringList { "1= a ", "2= b " }
                                 << " a ; b ";
}

void ContCampoTest::convFromString()
{
    QFETCH(QString, text);
    QFETCH(bool, quotes);
    QFETCH(QStringList, expected);
    QFETCH(QString, written);
    ContCampo campi;
    campi.CampoDatiSet(20, QStringLiteral("replaced"));
    campi.ConvFromString(text, QLatin1Char(';'), quotes);
    QCOMPARE(entries(campi), expected);
    QString out = QStringLiteral("stale");
    campi.ConvToString(out, QLatin1Char(';'), quotes, 0);
    QCOMPARE(out, written);
}

void ContCampoTest::convToString()
{
    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("a"));
    campi.CampoDatiSet(3, QStringLiteral("c"));
    QString out;
    campi.ConvToString(out, QLatin1Char(';'), false, 0);
    QCOMPARE(out, QStringLiteral("a;;c"));
    campi.ConvToString(out, QLatin1Char(';'), false, 5);
    QCOMPARE(out, QStringLiteral("a;;c;;"));
    campi.CampoDatiSet(2, QStringLiteral("x\ty"));
    campi.ConvToString(out, QLatin1Char('\t'), true, 2);
    QCOMPARE(out, QStringLiteral("a\t\"x\ty\"\tc"));
    campi.ConvToString(out, QLatin1Char('\t'), false, 2);
    QCOMPARE(out, QStringLiteral("a\tx\ty\tc"));
}

void ContCampoTest::xml()
{
    QCOMPARE(ContCampo().ToXml().toElement().tagName(), QStringLiteral("ContCampo"));
    QVERIFY(!ContCampo().ToXml().hasChildNodes());

    ContCampo campi;
    campi.CampoDatiSet(12, QStringLiteral("<b>&amp; twelve</b>"));
    campi.CampoDatiSet(2, QStringLiteral("two"));
    const QDomNode xml = campi.ToXml();
    const QDomElement first = xml.firstChildElement(QStringLiteral("cc"));
    QCOMPARE(first.firstChildElement(QStringLiteral("nrColonna")).text(), QStringLiteral("2"));
    QCOMPARE(first.firstChildElement(QStringLiteral("valore")).text(), QStringLiteral("two"));
    QCOMPARE(xml.childNodes().count(), 2);

    // Read back through a parent that holds the element: a merge, not a replacement.
    QDomDocument doc;
    QDomElement parent = doc.createElement(QStringLiteral("record"));
    doc.appendChild(parent);
    parent.appendChild(doc.importNode(xml, true));
    ContCampo read;
    read.CampoDatiSet(2, QStringLiteral("overwritten"));
    read.CampoDatiSet(30, QStringLiteral("kept"));
    read.FromXml(parent);
    QCOMPARE(entries(read), (QStringList { "2=two", "12=<b>&amp; twelve</b>", "30=kept" }));

    read.FromXml(QDomNode());
    QCOMPARE(read.count(), 3);

    QDomDocument odd;
    QVERIFY(odd.setContent(QStringLiteral(
        "<ContCampo><cc><nrColonna>30</nrColonna></cc><cc><valore>no number</valore></cc>"
        "<cc><nrColonna>0</nrColonna><valore>zero</valore></cc>"
        "<cc><nrColonna>32701</nrColonna><valore>high</valore></cc>"
        "<cc><nrColonna>x</nrColonna><valore>bad</valore></cc></ContCampo>")));
    read.FromXml(odd.documentElement());
    QCOMPARE(entries(read), (QStringList { "2=two", "12=<b>&amp; twelve</b>" }));
}

void ContCampoTest::typedValues()
{
    ContCampo campi;
    campi.CampoDatiSetInt(5, -7);
    QCOMPARE(campi.CampoDatiGetString(5), QStringLiteral("-7"));
    QCOMPARE(campi.CampoDatiGetInt(5), -7);
    campi.CampoDatiSetInt(5, 0);
    QVERIFY(!campi.Ncds().contains(5));
    campi.CampoDatiSetBool(6, true);
    QCOMPARE(campi.CampoDatiGetString(6), QStringLiteral("1"));
    campi.CampoDatiSetBool(6, false);
    QVERIFY(!campi.Ncds().contains(6));
    campi.CampoDatiSet(7, QStringLiteral("0"));
    QVERIFY(campi.CampoDatiGetBool(7));
    QVERIFY(!campi.CampoDatiGetBool(8));
    campi.CampoDatiSet(8, QStringLiteral("12.5abc"));
    QCOMPARE(campi.CampoDatiGetInt(8), 12);
    QCOMPARE(campi.CampoDatiGetd(8), 12.5);
    campi.CampoDatiSet(9, QStringLiteral("-3.25"));
    QCOMPARE(campi.CampoDatiGetDecimal(9).GetAsQString(), QStringLiteral("-3.25"));
    QVERIFY(campi.CampoDatiGetDecimal(10).IsZero());
    QVERIFY(campi.AssertValue(10, QString()));
    QVERIFY(campi.AssertValue(9, QStringLiteral("-3.25")));
    QVERIFY(!campi.AssertValue(9, QStringLiteral("-3.250")));

    QVERIFY(campi.CampoDatiSetIfDifferent(9, QStringLiteral("4")));
    QVERIFY(!campi.CampoDatiSetIfDifferent(9, QStringLiteral("4")));
    QVERIFY(!campi.CampoDatiSetIfDifferent(0, QStringLiteral("4")));
    QVERIFY(!campi.CampoDatiSetIfDifferent(10, QString()));

    ContCampo other;
    other.CampoDatiSet(9, QStringLiteral("copied"));
    campi.CampoDatiSetCopy(9, other);
    campi.CampoDatiSetCopy(8, other);
    QCOMPARE(campi.CampoDatiGetString(9), QStringLiteral("copied"));
    QVERIFY(!campi.Ncds().contains(8));

    // Every setter ignores field numbers out of range, every getter reads empty.
    for (int ncd : { 0, -1, 32701 }) {
        ContCampo bad;
        bad.CampoDatiSetInt(ncd, 3);
        bad.CampoDatiSetBool(ncd, true);
        bad.CampoDatiSetNumber(ncd, QStringLiteral("1"), CArrotonda(2, 3), tipoScriviSostituisci);
        QVERIFY(bad.isEmpty());
        QCOMPARE(bad.CampoDatiGetInt(ncd), 0);
        QVERIFY(!bad.CampoDatiGetBool(ncd));
    }
}

void ContCampoTest::numberWrite_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replace rounds") << "9"
                                    << "1.005" << 0 << "1.01";
    QTest::newRow("replace by zero removes") << "9"
                                             << "0" << 0 << "";
    QTest::newRow("replace by a value rounding to zero removes") << "9"
                                                                 << "0.004" << 0 << "";
    QTest::newRow("add") << "5"
                         << "2.5" << 1 << "7.50";
    QTest::newRow("add to an empty field") << ""
                                           << "-1" << 1 << "-1.00";
    QTest::newRow("add to zero removes") << "5"
                                         << "-5" << 1 << "";
    QTest::newRow("tiny addition to empty stores nothing") << ""
                                                           << "0.004" << 1 << "";
    QTest::newRow("subtract") << "5"
                              << "7" << 2 << "-2.00";
    QTest::newRow("subtract to zero removes") << "5"
                                              << "5" << 2 << "";
    QTest::newRow("remove whatever the number") << "5"
                                                << "3" << 3 << "";
    QTest::newRow("other mode rewrites rounded") << "2.345"
                                                 << "100" << 9 << "2.35";
}

void ContCampoTest::numberWrite()
{
    QFETCH(QString, present);
    QFETCH(QString, number);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    ContCampo campi;
    campi.CampoDatiSet(4, present);
    campi.CampoDatiSetNumber(
        4, number, CArrotonda(2, CArrotonda::ARROT_HALF_UP), static_cast<tipoScrivi>(mode));
    QCOMPARE(campi.CampoDatiGetString(4), expected);
    QCOMPARE(campi.Ncds().contains(4), !expected.isEmpty());
}

void ContCampoTest::moveAndQueries()
{
    ContCampo campi;
    campi.CampoDatiSet(4, QStringLiteral("x"));
    campi.CampoDatiCambiaNcd(3, 4);
    QVERIFY(campi.isEmpty());

    campi.CampoDatiSet(3, QStringLiteral("moved"));
    campi.CampoDatiSet(4, QStringLiteral("over"));
    campi.CampoDatiCambiaNcd(3, 4);
    QCOMPARE(entries(campi), QStringList { "4=moved" });
    for (const auto& pair : { qMakePair(4, 4), qMakePair(0, 4), qMakePair(4, 32701) }) {
        campi.CampoDatiCambiaNcd(pair.first, pair.second);
        QCOMPARE(entries(campi), QStringList { "4=moved" });
    }

    campi.CampoDatiSet(10, QStringLiteral("Ten"));
    campi.CampoDatiSet(20, QStringLiteral("twenty"));
    campi.CampoDatiSet(30, QStringLiteral("thirty"));
    QVERIFY(campi.IsCampoDatiUsed(0, 0, 30));
    QVERIFY(!campi.IsCampoDatiUsed(1, 2, 0));
    QCOMPARE(campi.GetNcd_FindExact(QStringLiteral("twenty")), 20);
    QCOMPARE(campi.GetNcd_FindExact(QStringLiteral("ten")), 0);
    QCOMPARE(campi.GetNcd_FindExact(QString()), 0);
    QCOMPARE(campi.GetNcd_FindExactUpperCase(QStringLiteral("tEN")), 10);

    QList<int> seen;
    for (int ncd = campi.GetNcd_Next(0); ncd != 0; ncd = campi.GetNcd_Next(ncd))
        seen << ncd;
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, (QList<int> { 4, 10, 20, 30 }));
    QCOMPARE(campi.GetNcd_Next(5), 0);
    QCOMPARE(ContCampo().GetNcd_Next(0), 0);

    ContCampo same = campi;
    QVERIFY(same.ContentIsSame(campi));
    same.CampoDatiSet(31, QStringLiteral("extra"));
    QVERIFY(!same.ContentIsSame(campi));
    QVERIFY(!campi.ContentIsSame(same));
    same.CampoDatiVuota(31);
    same.CampoDatiSet(30, QStringLiteral("Thirty"));
    QVERIFY(!same.ContentIsSame(campi));

    campi.CampoDatiVuotaTutti(10, 20);
    QCOMPARE(entries(campi), (QStringList { "4=moved", "30=thirty" }));
}

void ContCampoTest::quotedRoundTrip_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::newRow("quote without separator") << QStringList { "say \"hi\"", "b" };
    QTest::newRow("quote and separator") << QStringList { "a;\"b\"", "c" };
    QTest::newRow("only a quote") << QStringList { "\"", "", "x" };
    QTest::newRow("backslashes") << QStringList { "a\\", "b\\\"c", "d;e\\" };
    QTest::newRow("separator inside") << QStringList { "x;y", "z" };
}

// A value written with quotes comes back as it was, quotes included.
void ContCampoTest::quotedRoundTrip()
{
    QFETCH(QStringList, values);
    ContCampo campi;
    for (int i = 0; i < values.size(); ++i)
        campi.CampoDatiSet(i + 1, values.at(i));
    QString text;
    campi.ConvToString(text, QLatin1Char(';'), true, values.size());
    ContCampo read;
    read.ConvFromString(text, QLatin1Char(';'), true);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(read.CampoDatiGetString(i + 1), values.at(i));
    QCOMPARE(read.QueryMaxNcdUsed(), values.size());
}

void ContCampoTest::utf16Payload_data()
{
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QList<int>() << true << QStringList { "9=kept" };
    QTest::newRow("two fields") << QList<int> { 1, 2, 0, 'a', 'b', 7, 1, 0, 'c' } << true
                                << QStringList { "1=ab", "7=c", "9=kept" };
    QTest::newRow("later entry wins, zero length removes")
        << QList<int> { 1, 1, 0, 'a', 1, 1, 0, 'b', 9, 0, 0 } << true << QStringList { "1=b" };
    QTest::newRow("a later empty entry removes a field set before")
        << QList<int> { 8, 1, 0, 'a', 9, 1, 0, 'b', 8, 0, 0 } << true << QStringList { "9=b" };
    QTest::newRow("field numbers out of range skipped with their text") << QList<int> { 0, 1, 0,
        'x', 32701, 2, 0, 'y', 'z', 2, 1, 0, 'q' } << true << QStringList { "2=q", "9=kept" };
    QTest::newRow("an empty entry past the fields before is left out")
        << QList<int> { 1, 1, 0, 'a', 5, 0, 0, 7, 1, 0, 'a' } << true
        << QStringList { "1=a", "7=a", "9=kept" };
    // More fields than one block of shared texts holds, half of them
    // naming the same text, read whole all the same.
    QList<int> many;
    QStringList manyRead;
    for (int ncd = 10; ncd < 90; ++ncd) {
        const QChar c = QLatin1Char(ncd % 2 ? 'x' : char('a' + ncd % 26));
        many << ncd << 1 << 0 << c.unicode();
        manyRead << QStringLiteral("%1=%2").arg(ncd).arg(c);
    }
    manyRead.insert(0, QStringLiteral("9=kept"));
    QTest::newRow("eighty fields") << many << true << manyRead;
    QTest::newRow("one extra unit")
        << QList<int> { 1, 1, 0, 'a', 5 } << false << QStringList { "1=a", "9=kept" };
    QTest::newRow("two extra units")
        << QList<int> { 1, 1, 0, 'a', 5, 1 } << false << QStringList { "1=a", "9=kept" };
    QTest::newRow("length past the end keeps earlier fields")
        << QList<int> { 1, 1, 0, 'a', 2, 5, 0, 'b' } << false << QStringList { "1=a", "9=kept" };
    QTest::newRow("high length word past the end")
        << QList<int> { 3, 0, 0xFFFF, 'x' } << false << QStringList { "9=kept" };
    QTest::newRow("largest length")
        << QList<int> { 3, 0xFFFF, 0xFFFF } << false << QStringList { "9=kept" };
}

void ContCampoTest::utf16Payload()
{
    QFETCH(QList<int>, units);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    // An exact-size heap copy lets the address sanitizer catch any read past the end.
    std::vector<unsigned short> payload(units.begin(), units.end());
    ContCampo campi;
    campi.CampoDatiSet(9, QStringLiteral("kept"));
    QCOMPARE(
        campi.SetFromUtf16(payload.empty() ? nullptr : payload.data(), unsigned(payload.size())),
        ok);
    QCOMPARE(entries(campi), expected);
    // A map read from a file starts empty, as here.
    ContCampo read;
    QCOMPARE(read.SetFromUtf16(payload.empty() ? nullptr : payload.data(), unsigned(payload.size())), ok);
    QStringList fromEmpty = expected;
    fromEmpty.removeOne(QStringLiteral("9=kept"));
    QCOMPARE(entries(read), fromEmpty);
}

// Maps read through one table of repeated texts hold what a plain read
// holds, the short equal texts shared between them from the second on (the
// first leaves only its characters in the table); a text that takes the
// slot of another leaves the other's readers as they were.
void ContCampoTest::utf16RepeatedTextsShared()
{
    const QString longText(40, QLatin1Char('d'));
    ContCampo source;
    source.CampoDatiSet(1, QStringLiteral("20260315"));
    source.CampoDatiSet(2, QStringLiteral("1000"));
    source.CampoDatiSet(3, longText);
    int length = 0;
    std::unique_ptr<unsigned short[]> units(source.toUtf16(length));
    TestiRipetuti ripetuti;
    ContCampo once;
    ContCampo first;
    ContCampo second;
    QVERIFY(once.SetFromUtf16(units.get(), unsigned(length), &ripetuti));
    QVERIFY(first.SetFromUtf16(units.get(), unsigned(length), &ripetuti));
    QVERIFY(second.SetFromUtf16(units.get(), unsigned(length), &ripetuti));
    QVERIFY(first.find(1)->isSharedWith(*second.find(1)));
    QVERIFY(first.find(2)->isSharedWith(*second.find(2)));
    QVERIFY(!first.find(3)->isSharedWith(*second.find(3)));
    // Many other texts pass through the table, taking the slots.
    for (int i = 0; i < 20000; ++i) {
        const QString other = QString::number(i);
        QCOMPARE(ripetuti.testo(other.constData(), other.size()), other);
    }
    ContCampo third;
    QVERIFY(third.SetFromUtf16(units.get(), unsigned(length), &ripetuti));
    ContCampo plain;
    QVERIFY(plain.SetFromUtf16(units.get(), unsigned(length)));
    for (const ContCampo* read : { &once, &first, &second, &third })
        QVERIFY(read->ContentIsSame(plain));
    QVERIFY(ripetuti.testo(nullptr, 0).isEmpty());
}

void ContCampoTest::utf16FieldsOfTheSameTextShare_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("read");
    // Fields of the payload sharing their text with an earlier field.
    QTest::addColumn<QList<int>>("shared");
    QTest::newRow("an amount and its columns")
        << QStringList() << QStringList { "1352=1234.56", "1353=1234.56", "1354=1234.56" }
        << QList<int> { 1353, 1354 };
    QTest::newRow("an amount repeated further on")
        << QStringList()
        << QStringList { "1010=20260101", "1011=1000", "1352=7363.48", "1353=7363.48",
               "1356=Account 24", "1400=7363.48", "1402=-7363.48" }
        << QList<int> { 1353, 1400 };
    QTest::newRow("same length, last character apart")
        << QStringList() << QStringList { "1=1234.56", "2=1234.57", "3=1234.57" }
        << QList<int> { 3 };
    QTest::newRow("same length, first character apart")
        << QStringList() << QStringList { "1=x234", "2=y234" } << QList<int>();
    // Texts alike in length, first and last character: one character
    // inside tells them apart at each length a row's texts are compared by,
    // and texts alike in all are shared at those lengths.
    QStringList apart;
    QStringList alike;
    QList<int> alikeShared;
    int ncd = 1;
    for (const int length : { 3, 6, 8, 9, 12, 16, 17, 20 }) {
        const QString text = QLatin1Char('a') + QString(length - 2, QLatin1Char('5')) + 'z';
        apart << QStringLiteral("%1=%2").arg(ncd++).arg(text);
        for (const int at : { 1, length / 2, length - 2 }) {
            QString other = text;
            other[at] = QLatin1Char('6');
            if (!apart.contains(QStringLiteral("%1=%2").arg(ncd - 1).arg(other)))
                apart << QStringLiteral("%1=%2").arg(ncd++).arg(other);
        }
        alike << QStringLiteral("%1=%2").arg(ncd).arg(text)
              << QStringLiteral("%1=%2").arg(ncd + 1).arg(text);
        alikeShared << ncd + 1;
        ncd += 2;
    }
    QTest::newRow("same length, first and last character, apart inside")
        << QStringList() << apart << QList<int>();
    QTest::newRow("same texts of every length") << QStringList() << alike << alikeShared;
    QTest::newRow("a prefix is no repeat")
        << QStringList() << QStringList { "1=12", "2=123", "3=1" } << QList<int>();
    QTest::newRow("an empty field in between")
        << QStringList() << QStringList { "1=same", "2=", "3=same" } << QList<int> { 3 };
    QTest::newRow("a long text") << QStringList()
                                 << QStringList { "1=" + QString(40, 'd'), "2=" + QString(40, 'd') }
                                 << QList<int> { 2 };
    // Read field by field: only the field before is looked at.
    QTest::newRow("out of order")
        << QStringList() << QStringList { "5=same", "2=same", "7=same" } << QList<int> { 2 };
    // The first fields go in among those held, which may move the block.
    QTest::newRow("into a map holding fields")
        << QStringList { "1=x", "9=kept" }
        << QStringList { "5=same", "6=same", "10=same", "11=same" } << QList<int> { 11 };
}

// The payload of fields written as "ncd=text", an empty field kept in it.
static std::vector<unsigned short> utf16Of(const QStringList& fields)
{
    std::vector<unsigned short> units;
    for (const QString& t : fields) {
        const int uguale = t.indexOf(QLatin1Char('='));
        const QString testo = t.mid(uguale + 1);
        units.push_back(ushort(t.left(uguale).toInt()));
        units.push_back(ushort(testo.size()));
        units.push_back(0);
        for (const QChar c : testo)
            units.push_back(c.unicode());
    }
    return units;
}

// A field holding the text of an earlier field shares it, whatever the
// table of repeated texts keeps; every field reads as it was written.
void ContCampoTest::utf16FieldsOfTheSameTextShare()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, read);
    QFETCH(QList<int>, shared);
    const auto fill = [](ContCampo& campi, const QStringList& testi) {
        for (const QString& t : testi) {
            const int uguale = t.indexOf(QLatin1Char('='));
            campi.CampoDatiSet(t.left(uguale).toInt(), t.mid(uguale + 1));
        }
    };
    const std::vector<unsigned short> units = utf16Of(read);
    ContCampo expected;
    fill(expected, before);
    fill(expected, read);
    const auto ncdOf = [&read](int i) {
        return read.at(i).left(read.at(i).indexOf(QLatin1Char('='))).toInt();
    };
    for (const bool withTable : { false, true }) {
        TestiRipetuti ripetuti;
        ContCampo campi;
        fill(campi, before);
        QVERIFY(campi.SetFromUtf16(
            units.data(), unsigned(units.size()), withTable ? &ripetuti : nullptr));
        QCOMPARE(entries(campi), entries(expected));
        QVERIFY(campi.ContentIsSame(expected));
        for (int i = 1; i < read.size(); ++i) {
            const QString* testo = campi.find(ncdOf(i));
            bool condivisi = false;
            for (int j = 0; j < i; ++j) {
                const QString* prima = campi.find(ncdOf(j));
                condivisi = condivisi || (testo && prima && testo->isSharedWith(*prima));
            }
            // The table may share a short text too; a long one only here.
            if (shared.contains(ncdOf(i)))
                QVERIFY2(condivisi, qPrintable(read.at(i)));
            else if (!withTable || (testo && testo->size() > 16))
                QVERIFY2(!condivisi, qPrintable(read.at(i)));
        }
    }
}

// Maps read with fields sharing their texts, two of the same shape, take
// every kind of write as any map does, each field on its own and the other
// map untouched; what they write out is what was read.
void ContCampoTest::utf16SharedTextsTakeWrites()
{
    const QStringList row { "1010=20260101", "1011=1000", "1012=Doc 1000 invoice 31080",
        "1350=1024", "1351=1014", "1352=7363.48", "1353=7363.48", "1354=7363.48",
        "1356=Account 24", "1357=Account 14", "1400=7363.48", "1402=-7363.48" };
    const std::vector<unsigned short> units = utf16Of(row);
    TestiRipetuti ripetuti;
    ContCampo first;
    ContCampo second;
    QVERIFY(first.SetFromUtf16(units.data(), unsigned(units.size()), &ripetuti));
    QVERIFY(second.SetFromUtf16(units.data(), unsigned(units.size()), &ripetuti));
    QStringList expected;
    for (const QString& t : row)
        expected << t;
    QCOMPARE(entries(first), expected);
    int length = 0;
    std::unique_ptr<unsigned short[]> written(first.toUtf16(length));
    QCOMPARE(std::vector<unsigned short>(written.get(), written.get() + length), units);

    QVERIFY(first.CampoDatiSetIfDifferent(1353, QStringLiteral("1.00")));
    first.CampoDatiVuota(1352);
    first.CampoDatiSet(1355, QStringLiteral("new"));
    ContCampo copy = first;
    copy.CampoDatiSet(1400, QStringLiteral("9"));
    QCOMPARE(first.CampoDatiGetString(1353), QStringLiteral("1.00"));
    QCOMPARE(first.CampoDatiGetString(1352), QString());
    QCOMPARE(first.CampoDatiGetString(1354), QStringLiteral("7363.48"));
    QCOMPARE(first.CampoDatiGetString(1355), QStringLiteral("new"));
    QCOMPARE(first.CampoDatiGetString(1400), QStringLiteral("7363.48"));
    QCOMPARE(copy.CampoDatiGetString(1400), QStringLiteral("9"));
    QCOMPARE(first.count(), row.size());
    QCOMPARE(entries(second), expected);
}

// A short text is given back only for the very same characters: texts of
// every length the table keeps, differing in one character anywhere (in its
// low or its high byte), each get their own.
void ContCampoTest::repeatedTextsTellEveryCharacterApart()
{
    TestiRipetuti ripetuti;
    for (int n = 1; n <= 17; ++n) {
        QString base;
        for (int i = 0; i < n; ++i)
            base.append(QChar(u'0' + i % 10));
        for (int at = 0; at < n; ++at) {
            for (const char16_t other : { u'x', char16_t(base.at(at).unicode() + 0x100) }) {
                QString changed = base;
                changed[at] = QChar(other);
                QCOMPARE(ripetuti.testo(base.constData(), n), base);
                QCOMPARE(ripetuti.testo(changed.constData(), n), changed);
                const QString again = ripetuti.testo(changed.constData(), n);
                QCOMPARE(again, changed);
                QVERIFY(again.isSharedWith(ripetuti.testo(changed.constData(), n)) == (n <= 16));
            }
        }
    }
}

// A book's rows each hold texts of their own between the ones they repeat:
// however many pass through, a text met twice is still given back shared,
// but for the few whose hash meets another repeated text's.
void ContCampoTest::repeatedTextsOutlastTextsMetOnce()
{
    TestiRipetuti ripetuti;
    QStringList conti;
    for (int i = 0; i < 200; ++i)
        conti.append(QString::number(1000 + i));
    QList<QString> primi;
    for (const QString& conto : conti) {
        ripetuti.testo(conto.constData(), conto.size());
        primi.append(ripetuti.testo(conto.constData(), conto.size()));
    }
    int guardati = 0;
    int persi = 0;
    for (int riga = 0; riga < 100000; ++riga) {
        const QString proprio = QString::number(riga * 7919 + 13) + QLatin1String(".25");
        QCOMPARE(ripetuti.testo(proprio.constData(), proprio.size()), proprio);
        if (riga % 100 == 0) {
            const int i = (riga / 100) % conti.size();
            const QString& conto = conti.at(i);
            const QString dato = ripetuti.testo(conto.constData(), conto.size());
            QCOMPARE(dato, conto);
            ++guardati;
            persi += dato.isSharedWith(primi.at(i)) ? 0 : 1;
        }
    }
    // Were the texts met once to push them out, nearly all would be lost.
    QVERIFY2(persi * 20 <= guardati,
        qPrintable(QStringLiteral("%1 of %2 lost").arg(persi).arg(guardati)));
}

// A thousand dates and accounts, many of them two to a hash, met in turn
// between texts of the rows' own: each is given back as the text it was
// the time before, but for those of three or more to a hash.
void ContCampoTest::repeatedTextsShareTheirHash()
{
    TestiRipetuti ripetuti;
    QStringList mille;
    for (int i = 0; i < 500; ++i) {
        mille.append(QString::number(20260000 + i));
        mille.append(QStringLiteral("Account %1").arg(i));
    }
    QHash<QString, QString> prima;
    int guardati = 0;
    int persi = 0;
    for (int giro = 0; giro < 20; ++giro) {
        for (int i = 0; i < mille.size(); ++i) {
            const QString proprio = QString::number(giro * 100003 + i * 7) + QLatin1String(".5");
            QCOMPARE(ripetuti.testo(proprio.constData(), proprio.size()), proprio);
            const QString& testo = mille.at((i * 7 + giro) % mille.size());
            const QString dato = ripetuti.testo(testo.constData(), testo.size());
            QCOMPARE(dato, testo);
            if (giro >= 2) {
                ++guardati;
                persi += dato.isSharedWith(prima.value(testo)) ? 0 : 1;
            }
            prima.insert(testo, dato);
        }
    }
    // Two to a hash both stay; one in ten or more lost tells they do not.
    QVERIFY2(persi * 10 <= guardati,
        qPrintable(QStringLiteral("%1 of %2 lost").arg(persi).arg(guardati)));
}

// A text met again is kept for good, once for every reader, and handed out
// uncounted: any write to a copy of it, in a string or a map, makes a text
// of its own and leaves the kept one and its other holders as they were; it
// is no literal.
void ContCampoTest::repeatedTextsKeptForGood()
{
    TestiRipetuti ripetuti;
    const QString conto = QStringLiteral("1020");
    const QString prima = ripetuti.testo(conto.constData(), conto.size());
    const QString kept = ripetuti.testo(conto.constData(), conto.size());
    QVERIFY(!TestiRipetuti::tenuto(prima));
    QVERIFY(TestiRipetuti::tenuto(kept));
    QVERIFY(!TestiRipetuti::tenuto(QStringLiteral("1020")));
    QCOMPARE(kept, conto);
    QCOMPARE(kept.constData()[kept.size()], QChar());
    QString scritto = kept;
    scritto[0] = QLatin1Char('9');
    QString aggiunto = kept;
    aggiunto += QLatin1String("-x");
    QString tolto = kept;
    tolto.chop(1);
    tolto.squeeze();
    QCOMPARE(scritto, QStringLiteral("9020"));
    QCOMPARE(aggiunto, QStringLiteral("1020-x"));
    QCOMPARE(tolto, QStringLiteral("102"));
    QCOMPARE(kept, conto);
    const QString again = ripetuti.testo(conto.constData(), conto.size());
    QVERIFY(again.isSharedWith(kept));
    QCOMPARE(again, conto);
    // Another reader, as for the book opened again, finds the same.
    TestiRipetuti altro;
    altro.testo(conto.constData(), conto.size());
    QVERIFY(altro.testo(conto.constData(), conto.size()).isSharedWith(kept));
    // A text a pass keeps by hand is the same one, of any length; a literal
    // and the empty text stay as they are.
    QVERIFY(TestiRipetuti::tieni(QString(conto.constData(), conto.size())).isSharedWith(kept));
    const QString lungo = QStringLiteral("a text longer than sixteen");
    const QString lungoTenuto = TestiRipetuti::tieni(QString(lungo.constData(), lungo.size()));
    QVERIFY(TestiRipetuti::tenuto(lungoTenuto));
    QCOMPARE(lungoTenuto, lungo);
    QVERIFY(TestiRipetuti::tieni(lungo).isSharedWith(lungo));
    QVERIFY(TestiRipetuti::tieni(QString()).isNull());
    // One longer than the store's piece, as a cell may hold, stays ordinary.
    for (const int n : { 32800, 40000, 70000 }) {
        const QString enorme(n, QLatin1Char('9'));
        const QString tenutoEnorme = TestiRipetuti::tieni(QString(enorme.constData(), n));
        QCOMPARE(tenutoEnorme, enorme);
        QVERIFY(!TestiRipetuti::tenuto(tenutoEnorme));
    }

    const std::vector<unsigned short> units = utf16Of({ "1=1020", "2=1020", "3=own" });
    ContCampo first;
    ContCampo second;
    QVERIFY(first.SetFromUtf16(units.data(), unsigned(units.size()), &ripetuti));
    QVERIFY(second.SetFromUtf16(units.data(), unsigned(units.size()), &ripetuti));
    QVERIFY(first.find(1)->isSharedWith(kept));
    first.CampoDatiSet(2, QStringLiteral("1021"));
    const ContCampo::Rif campi[] = { { 1, first.find(1) }, { 2, second.find(2) } };
    ContCampo copia;
    copia.SetCampiCopia(std::begin(campi), std::end(campi));
    copia.CampoDatiSet(1, QStringLiteral("x"));
    QCOMPARE(entries(first), (QStringList { "1=1020", "2=1021", "3=own" }));
    QCOMPARE(entries(second), (QStringList { "1=1020", "2=1020", "3=own" }));
    QCOMPARE(entries(copia), (QStringList { "1=x", "2=1020" }));
}

void ContCampoTest::utf16LongTextAndRoundTrip()
{
    ContCampo campi;
    int length = -1;
    unsigned short* buffer = campi.toUtf16(length);
    QCOMPARE(length, 0);
    QCOMPARE(buffer[0], static_cast<unsigned short>(0));
    delete[] buffer;

    const QString longText(70000, QLatin1Char('w'));
    // The empty entry a separated text leaves (field 3) is written with length 0.
    campi.ConvFromString(QStringLiteral("x;y;"), QLatin1Char(';'), false);
    campi.CampoDatiVuota(1);
    campi.CampoDatiSet(32700, longText);
    campi.CampoDatiSet(2, QString::fromUtf8("\xc3\xa8\xf0\x9f\x98\x80"));
    buffer = campi.toUtf16(length);
    QCOMPARE(length, 3 + 70000 + 3 + 3 + 3);
    QCOMPARE(buffer[length], static_cast<unsigned short>(0));
    for (int p = 0; p < length;) {
        if (buffer[p] == 32700) {
            QCOMPARE(buffer[p + 1], static_cast<unsigned short>(4464));
            QCOMPARE(buffer[p + 2], static_cast<unsigned short>(1));
        }
        p += 3 + buffer[p + 1] + (buffer[p + 2] << 16);
    }
    ContCampo read;
    read.CampoDatiSet(3, QStringLiteral("removed by the empty entry"));
    QVERIFY(read.SetFromUtf16(buffer, unsigned(length)));
    delete[] buffer;
    QCOMPARE(read.CampoDatiGetString(32700), longText);
    QCOMPARE(read.CampoDatiGetString(2), campi.CampoDatiGetString(2));
    QCOMPARE(read.count(), 2);
}

void ContCampoTest::version300_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("low and high codes") << QByteArray("\x01\x02"
                                                      "AB"
                                                      "\x01\x81"
                                                      "C")
                                        << QStringList { "1=AB", "512=C" };
    QTest::newRow("text before the first marker dropped")
        << QByteArray("xy\x01\x03z") << QStringList { "2=z" };
    QTest::newRow("marker as last byte keeps the field") << QByteArray("\x01\x02"
                                                                       "AB"
                                                                       "\x01")
                                                         << QStringList { "1=AB" };
    QTest::newRow("code 128 and 255") << QByteArray("\x01\x80"
                                                    "a"
                                                    "\x01\xff"
                                                    "b")
                                      << QStringList { "127=a", "638=b" };
    QTest::newRow("Latin-1 text") << QByteArray("\x01\x02\xe9") << QStringList { "1=\u00e9" };
    QTest::newRow("field 0 dropped") << QByteArray("\x01\x01zero") << QStringList();
}

void ContCampoTest::version300()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    ContCampo campi;
    campi.CampoDatiSet(40, QStringLiteral("cleared"));
    campi.ConvFromContCampoVer300(bytes);
    QCOMPARE(entries(campi), expected);
}

void ContCampoTest::hashFeedsValuesOnly()
{
    ContCampo one;
    one.CampoDatiSet(1, QStringLiteral("ab"));
    ContCampo two;
    two.CampoDatiSet(3, QStringLiteral("b"));
    two.CampoDatiSet(2, QStringLiteral("a"));
    ContCampo swapped;
    swapped.CampoDatiSet(2, QStringLiteral("b"));
    swapped.CampoDatiSet(3, QStringLiteral("a"));
    auto digest = [](const ContCampo& campi) {
        HashCalcola hash(HashCalcola::HashTipoDati, QCryptographicHash::Sha256);
        campi.HashAddData(hash);
        return hash.resultAsString();
    };
    QCOMPARE(digest(one), digest(two));
    QVERIFY(digest(two) != digest(swapped));
}

KIVARA_REGISTER_TEST(ContCampoTest)

#include "tst_contcampo.moc"
