/*
 * Checks the arithmetic of style numbers, where a size of 80, 100, 120 or 140, ten times the
 * points, is added to 1024 for bold and 2048 for italic. Size 0 is the default and means 10
 * points. Tables of numbers run through the static calls of StileRiga, then through the short
 * code, font and choice list made from a style. StileModifica comes last: it collects requested
 * changes and applies them to a number in one go. Where a number is rebuilt, an unknown size falls
 * back to 0 while bold and italic survive.
 */
#include "base/services/impostazionibase.h"
#include "base/tables/stilemodifica.h"
#include "base/tables/stileriga.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QFont>
#include <QTest>

#include <limits>

namespace {
enum class Op {
    PointSize,
    TipoStile,
    Rettifica,
    Abbina,
    SetBold,
    SetItalic,
    SetTipo,
};

// Lets one table drive calls of different shapes. For the on/off operations b counts as a flag,
// and those with a single argument ignore it. The -1 at the end matches no expected value in the
// table, so an operation without a case would fail its row.
int apply(Op op, int a, int b)
{
    switch (op) {
    case Op::PointSize:
        return StileRiga::StileGetPointSize(a);
    case Op::TipoStile:
        return StileRiga::StileNrGetTipoStile(a);
    case Op::Rettifica:
        return StileRiga::StileNrRettificaNumeroStile(a);
    case Op::Abbina:
        return StileRiga::AbbinaStili(a, b);
    case Op::SetBold:
        return StileRiga::StileSetBold(a, b != 0);
    case Op::SetItalic:
        return StileRiga::StileSetItalic(a, b != 0);
    case Op::SetTipo:
        return StileRiga::StileSetTipo(a, b);
    }
    return -1;
}

// "style|text" for every entry of a choice list.
QStringList entries(const ListaContCampo& lista)
{
    QStringList out;
    ContCampo campi;
    QString text;
    for (int i = 0; i < lista.count(); ++i) {
        lista.GetContCampoAtIndex(i, campi);
        campi.CampoDatiGet(3, text);
        // The first part is empty for an entry without a return value, which is how the default
        // style shows up as "|Default style".
        out << lista.GetReturnValueAtIndex(i) + QLatin1Char('|') + text;
    }
    return out;
}
} // namespace

// Needed before Op can be a test column. It stands outside the unnamed namespace because it
// specialises a Qt template that lives in the global one.
Q_DECLARE_METATYPE(Op)

class StileRigaTest : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void create_data();
    void create();
    void shortCode_data();
    void shortCode();
    void font_data();
    void font();
    void fontFamilyFromSettings();
    void choiceList();
    void modifica_data();
    void modifica();
};

void StileRigaTest::operations_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("points of style 0") << Op::PointSize << 0 << 0 << 10;
    QTest::newRow("points of 100") << Op::PointSize << 100 << 0 << 10;
    QTest::newRow("points of invalid 99") << Op::PointSize << 99 << 0 << 10;
    QTest::newRow("points of 80") << Op::PointSize << 80 << 0 << 8;
    QTest::newRow("points of 120") << Op::PointSize << 120 << 0 << 12;
    // 1164 is 140 plus 1024, and 3152 in the next row is 80 plus 3072, both flags together.
    QTest::newRow("points of 140 bold") << Op::PointSize << 1164 << 0 << 14;
    QTest::newRow("points of 80 bold italic") << Op::PointSize << 3152 << 0 << 8;

    QTest::newRow("size of invalid 99") << Op::TipoStile << 99 << 0 << 0;
    QTest::newRow("size of 100 bold") << Op::TipoStile << 1124 << 0 << 100;
    QTest::newRow("size of 80 italic") << Op::TipoStile << 2128 << 0 << 80;
    // Bit 4096 is neither bold nor italic, so it stays in the size part: 4216 is no known size and
    // gives 0, not 120.
    QTest::newRow("size with a stray bit") << Op::TipoStile << 4096 + 120 << 0 << 0;
    QTest::newRow("size of a negative number") << Op::TipoStile << -1 << 0 << 0;

    QTest::newRow("rectify keeps valid style") << Op::Rettifica << 3212 << 0 << 3212;
    QTest::newRow("rectify drops stray bits") << Op::Rettifica << 4096 + 1024 << 0 << 1024;
    // Only the size is lost: 99 is dropped and the italic 2048 remains.
    QTest::newRow("rectify drops invalid size") << Op::Rettifica << 99 + 2048 << 0 << 2048;

    // Combining joins the flags of both styles: 2048 with 1144 gives 120 plus 3072. The size comes
    // from the first style unless that has no valid one, as the rows for 80 with 140 and 99 with
    // 120 show.
    QTest::newRow("combine italic with 120 bold") << Op::Abbina << 2048 << 1144 << 3192;
    QTest::newRow("combine first size wins") << Op::Abbina << 80 << 140 << 80;
    QTest::newRow("combine invalid first size") << Op::Abbina << 99 << 120 << 120;
    QTest::newRow("combine bold and italic") << Op::Abbina << 1024 << 2048 << 3072;
    QTest::newRow("combine two plain") << Op::Abbina << 0 << 0 << 0;

    QTest::newRow("set bold on 120 italic") << Op::SetBold << 2168 << 1 << 3192;
    QTest::newRow("clear bold keeps italic") << Op::SetBold << 3192 << 0 << 2168;
    // Changing a flag also rectifies the number: 4236 is no valid size, so only the new 1024 is
    // left.
    QTest::newRow("set bold drops stray bits") << Op::SetBold << 4096 + 140 << 1 << 1024;
    QTest::newRow("set italic on 120 bold") << Op::SetItalic << 1144 << 1 << 3192;
    QTest::newRow("clear italic keeps bold") << Op::SetItalic << 3192 << 0 << 1144;
    QTest::newRow("set size keeps bold and italic") << Op::SetTipo << 3072 << 80 << 3152;
    // An invalid new size does not keep the old one: 140 is gone and only bold remains.
    QTest::newRow("set invalid size") << Op::SetTipo << 1164 << 75 << 1024;
    QTest::newRow("set size drops stray bits") << Op::SetTipo << 4096 << 120 << 120;
}

void StileRigaTest::operations()
{
    QFETCH(Op, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(apply(op, a, b), expected);
}

void StileRigaTest::create_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("expected");

    QTest::newRow("invalid size bold") << 90 << true << false << 1024;
    QTest::newRow("plain default") << 0 << false << false << 0;
    QTest::newRow("12 italic") << 120 << false << true << 2168;
    QTest::newRow("14 bold italic") << 140 << true << true << 3212;
    // The size argument must be a bare size. With 1024 mixed in it is unknown as a whole, so
    // neither the 80 nor the bold gets through.
    QTest::newRow("size with bits given") << 1024 + 80 << false << false << 0;
}

void StileRigaTest::create()
{
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, expected);
    const int style = StileRiga::StileNrCreate(size, bold, italic);
    QCOMPARE(style, expected);
    QCOMPARE(StileRiga::IsStileNrBold(style), bold);
    QCOMPARE(StileRiga::IsStileNrItalic(style), italic);
    QCOMPARE(StileRiga::StileNrGetDefaultBold(), 1024);
}

void StileRigaTest::shortCode_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default style") << 0 << QString();
    QTest::newRow("invalid size only") << 99 << QString();
    QTest::newRow("8 points") << 80 << QStringLiteral("s8");
    QTest::newRow("12 points") << 120 << QStringLiteral("s12");
    QTest::newRow("14 bold") << 1164 << QStringLiteral("s14b");
    // With a flag set, the default size is written as 0; without flags the default style gives an
    // empty code.
    QTest::newRow("default size bold") << 1024 << QStringLiteral("s0b");
    QTest::newRow("invalid size italic") << 99 + 2048 << QStringLiteral("s0i");
    QTest::newRow("10 bold italic") << 3172 << QStringLiteral("s10bi");
}

void StileRigaTest::shortCode()
{
    QFETCH(int, style);
    QFETCH(QString, expected);
    QCOMPARE(StileRiga::StileGetTipoStile(style), expected);
}

void StileRigaTest::font_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    QTest::newRow("14 at 100%") << 140 << 100 << 14 << false << false;
    // 8 * 5 / 100 is 0 in whole numbers, which is no usable size, so the font falls back to 10
    // points. The negative zoom, which works out at -6, ends the same way.
    QTest::newRow("8 at 5% is 10") << 80 << 5 << 10 << false << false;
    QTest::newRow("default at 150%") << 0 << 150 << 15 << false << false;
    QTest::newRow("12 bold at 75% truncates") << 1144 << 75 << 9 << true << false;
    QTest::newRow("8 italic at 125%") << 2128 << 125 << 10 << false << true;
    QTest::newRow("14 bold italic at 200%") << 3212 << 200 << 28 << true << true;
    QTest::newRow("negative zoom") << 120 << -50 << 10 << false << false;
    // 14 * 2147483647 is 30064771058, too large for 32 bits, so the product needs a wider type
    // before the division by 100. The quotient is cut to 300647710.
    QTest::newRow("absurd zoom") << 140 << std::numeric_limits<int>::max() << 300647710 << false
                                 << false;
}

void StileRigaTest::font()
{
    QFETCH(int, style);
    QFETCH(int, zoom);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    const QFont font = StileRiga::GetFont(style, zoom);
    QCOMPARE(font.pointSize(), points);
    // On the weight scale used here 50 is normal and 75 is bold.
    QCOMPARE(font.weight(), bold ? 75 : 50);
    QCOMPARE(font.italic(), italic);
}

void StileRigaTest::fontFamilyFromSettings()
{
    ImpostazioniBase settings;
    settings.FontName = QStringLiteral("Courier");
    ScopedManagers managers;
    managers.set(&settings);
    // The font is built while the settings are registered and checked after they are restored, so
    // a failing check cannot skip the restore.
    const QFont font = StileRiga::GetFont(120, 100);
    managers.restore();
    QCOMPARE(font.family(), QStringLiteral("Courier"));
    QCOMPARE(font.pointSize(), 12);
}

void StileRigaTest::choiceList()
{
    const QStringList sized = entries(StileRiga::CreaListaSceltaStili(false));
    // Four sizes times plain, bold, italic and both; the default size is left out.
    QCOMPARE(sized.size(), 16);
    const QStringList expectedStart = {
        QStringLiteral("80|8 points"),
        QStringLiteral("1104|8 points bold"),
        QStringLiteral("2128|8 points italic"),
        QStringLiteral("3152|8 points bold italic"),
        QStringLiteral("100|10 points"),
    };
    QCOMPARE(sized.mid(0, 5), expectedStart);
    QCOMPARE(sized.last(), QStringLiteral("3212|14 points bold italic"));
    // Each offered number must already be in rectified form, so that choosing it and rectifying it
    // later gives the same style.
    for (const QString& entry : sized) {
        const int style = entry.section(QLatin1Char('|'), 0, 0).toInt();
        QCOMPARE(StileRiga::StileNrRettificaNumeroStile(style), style);
        QVERIFY(StileRiga::StileNrGetTipoStile(style) != 0);
    }

    const QStringList all = entries(StileRiga::CreaListaSceltaStili(true));
    QCOMPARE(all.size(), 17);
    // The default entry has no field 1 at all.
    QCOMPARE(all.first(), QStringLiteral("|Default style"));
    QCOMPARE(all.mid(1), sized);
}

void StileRigaTest::modifica_data()
{
    // -1 leaves bold or italic alone; a size or number of -1 is not requested.
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("italic");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("expected");

    // With no request the number passes through as it is, stray bit and invalid size included;
    // rectifying happens only when something is changed.
    QTest::newRow("nothing requested") << -1 << -1 << -1 << -1 << 99 + 4096 << 99 + 4096;
    QTest::newRow("bold on 120 italic") << 1 << -1 << -1 << -1 << 2168 << 3192;
    QTest::newRow("invalid size on 140 bold") << -1 << -1 << 75 << -1 << 1164 << 1024;
    QTest::newRow("size keeps bold italic") << -1 << -1 << 120 << -1 << 3152 << 3192;
    QTest::newRow("italic drops invalid size") << -1 << 1 << -1 << -1 << 99 << 2048;
    QTest::newRow("clear both") << 0 << 0 << -1 << -1 << 3212 << 140;
    QTest::newRow("number replaces input") << -1 << -1 << -1 << 140 << 1024 << 140;
    // A requested number of 0 does not reset the style; the input stays.
    QTest::newRow("number 0 keeps input") << -1 << -1 << -1 << 0 << 1164 << 1164;
    // The test calls SetItalic before SetStileNr, yet italic ends up on top of the new number:
    // 1164 plus 2048 is 3212. Applica therefore puts the number in first, whatever the order of
    // the calls.
    QTest::newRow("number then italic") << -1 << 1 << -1 << 1164 << 0 << 3212;
    QTest::newRow("size and bold together") << 0 << -1 << 120 << -1 << 3152 << 2168;
}

void StileRigaTest::modifica()
{
    QFETCH(int, bold);
    QFETCH(int, italic);
    QFETCH(int, size);
    QFETCH(int, number);
    QFETCH(int, input);
    QFETCH(int, expected);

    StileModifica modifica;
    // Leaving a setter uncalled is what "not requested" means here; a 0 does call it and asks for
    // the flag to be cleared.
    if (bold >= 0)
        modifica.SetBold(bold == 1);
    if (italic >= 0)
        modifica.SetItalic(italic == 1);
    if (size >= 0)
        modifica.SetTipo(size);
    if (number >= 0)
        modifica.SetStileNr(number);
    QCOMPARE(modifica.Applica(input), expected);
}

KIVARA_REGISTER_TEST(StileRigaTest)

#include "tst_stileriga.moc"
