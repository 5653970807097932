#include "base/values/contcampo.h"
#include "base/values/fieldlist.h"
#include "devtools/testregistry.h"

#include <QTest>

#include <iterator>

namespace {

using Lista = FieldList<2, 5, 6, 40, 41, 100>;

// The numbers of the list whose text the walk found elsewhere than the map's
// own search does (the same text in place, or null for both).
template <int... Ncds> QList<int> differences(const FieldList<Ncds...>& campi, const ContCampo& map)
{
    QList<int> diverse;
    ((campi.template find<Ncds>() != map.find(Ncds) ? diverse.append(Ncds) : void()), ...);
    ((campi.template text<Ncds>() != map.CampoDatiGetString(Ncds) ? diverse.append(-Ncds) : void()),
        ...);
    return diverse;
}

} // namespace

class FieldListTest : public QObject
{
    Q_OBJECT

private slots:
    void walkFindsWhatEachSearchFinds_data();
    void walkFindsWhatEachSearchFinds();
};

void FieldListTest::walkFindsWhatEachSearchFinds_data()
{
    QTest::addColumn<int>("shape");
    QTest::newRow("empty map") << 0;
    QTest::newRow("fields around the list") << 1;
    QTest::newRow("none of the list") << 2;
    QTest::newRow("empty entries") << 3;
    QTest::newRow("shared texts") << 4;
}

void FieldListTest::walkFindsWhatEachSearchFinds()
{
    QFETCH(int, shape);
    ContCampo map;
    switch (shape) {
    case 1:
        // Fields before the first number, between, on the last and beyond.
        for (const int ncd : { 1, 2, 3, 6, 39, 41, 99, 100, 101, 32700 })
            map.CampoDatiSet(ncd, QStringLiteral("v%1").arg(ncd));
        break;
    case 2:
        for (const int ncd : { 1, 3, 4, 7, 42, 99, 101 })
            map.CampoDatiSet(ncd, QStringLiteral("x"));
        break;
    case 3:
        // A separated line keeps a trailing empty entry: present, empty.
        map.ConvFromString(QStringLiteral("a;b;;d;e;"), QLatin1Char(';'), false);
        QVERIFY(map.find(6) && map.find(6)->isEmpty());
        break;
    case 4: {
        // A block built whole without room holds the texts its fields share
        // once, behind a schema of its own.
        const QString comune = QStringLiteral("1000");
        const QString altro = QStringLiteral("25.50");
        const ContCampo::Rif rif[]
            = { { 2, &comune }, { 5, &altro }, { 6, &altro }, { 41, &comune }, { 100, &altro } };
        map.SetCampiCopia(std::begin(rif), std::end(rif));
        QCOMPARE(map.count(), 5);
        break;
    }
    default:
        break;
    }
    const Lista campi(map);
    QCOMPARE(differences(campi, map), QList<int>());
}

KIVARA_REGISTER_TEST(FieldListTest)

#include "tst_fieldlist.moc"
