/*
 * Checks what the static functions of Pr2App hand out: folders by number, icons and pixmaps, drawn
 * shapes, toolbar sizes, web addresses and a few build values. No Pr2App object is created here,
 * so initTestCase sets the organisation, the program name and the system settings path that the
 * folder results depend on, and cleanupTestCase puts the two names back. Functions ending in _data
 * fill a table, and the test of the same name runs once per row. The expected folders are put
 * together from Qt's own paths, so the tables hold on any machine.
 */
#include "base/app/pr2app.h"
#include "devtools/testregistry.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class Pr2AppResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void standardDirectories_data();
    void standardDirectories();
    void userFoldersMadeOnDemand();
    void everyFolderEndsWithSlash();
    void icons();
    void pixmaps();
    void simpleShapes_data();
    void simpleShapes();
    void circleBounds();
    void toolbarSize_data();
    void toolbarSize();
    void webAddresses_data();
    void webAddresses();
    void buildFacts();

private:
    // Stands in for the machine-wide settings folder. It lives as long as the test object, so the
    // path given to QSettings stays valid through the tests, and Qt removes the folder afterwards.
    QTemporaryDir m_systemSettings;
    // The names found at the start. They are global to the process, so other test classes run in
    // it would see any change left behind.
    QString m_savedOrganization;
    QString m_savedApplication;
};

// Qt Test calls this before the _data functions, so the tables already see the new names:
// AppDataLocation contains both organisation and application name.
void Pr2AppResourcesTest::initTestCase()
{
    QVERIFY(m_systemSettings.isValid());
    // The names and the system settings folder that the application object sets.
    m_savedOrganization = QCoreApplication::organizationName();
    m_savedApplication = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Kivara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kivara"));
    // A new path counts only for QSettings objects created after this call, so it has to come
    // before the first folder is asked for.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_systemSettings.path());
}

void Pr2AppResourcesTest::cleanupTestCase()
{
    QCoreApplication::setOrganizationName(m_savedOrganization);
    QCoreApplication::setApplicationName(m_savedApplication);
}

// One row per folder number, with the number repeated in the row name so that a failure shows
// which one went wrong. The number is what callers pass, so a row must not be renumbered.
void Pr2AppResourcesTest::standardDirectories_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    const QString program = QCoreApplication::applicationDirPath();
    // The Qt location already ends in organisation and application, here "Kivara/Kivara", so only
    // the version part is added.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QLatin1String("/8.0/");
    const QString system = m_systemSettings.path() + QLatin1String("/Kivara/8.0/");

    QTest::newRow("0 program") << 0 << program + QLatin1Char('/');
    // The one folder without a closing slash; everyFolderEndsWithSlash makes the same exception.
    QTest::newRow("1 resources, no slash") << 1 << program;
    QTest::newRow("2 examples") << 2 << program + QLatin1String("/Examples/");
    QTest::newRow("3 doc") << 3 << program + QLatin1String("/Doc/");
    QTest::newRow("4 shipped add-ons") << 4 << program + QLatin1String("/Apps/");
    QTest::newRow("5 all users' add-ons") << 5 << system + QLatin1String("Apps/");
    QTest::newRow("6 user's add-ons") << 6 << user + QLatin1String("Apps/");
    QTest::newRow("7 shipped filters") << 7 << program + QLatin1String("/Filters/");
    QTest::newRow("8 all users' filters") << 8 << system + QLatin1String("Filters/");
    QTest::newRow("9 user's filters") << 9 << user + QLatin1String("Filters/");
    QTest::newRow("10 fonts") << 10 << program + QLatin1String("/Fonts/");
    QTest::newRow("11 web pages") << 11 << program + QLatin1String("/WWW/");
    QTest::newRow("12 user's web pages") << 12 << user + QLatin1String("WWW/");
    QTest::newRow("13 translations") << 13 << program + QLatin1String("/Lang/");
    // Number 14 answers "/" just as the unknown numbers 25 and -1 do, so callers cannot tell them
    // apart by the result.
    QTest::newRow("14 unused") << 14 << "/";
    QTest::newRow("15 portal") << 15 << user + QLatin1String("Portal/");
    QTest::newRow("16 user data") << 16 << user;
    QTest::newRow("17 web server data") << 17 << user;
    QTest::newRow("18 log") << 18 << user + QLatin1String("Log/");
    QTest::newRow("19 system settings") << 19 << system;
    QTest::newRow("20 system settings") << 20 << system;
    QTest::newRow("21 temporary") << 21 << QDir::tempPath() + QLatin1Char('/');
    // Two levels above the program: for a program in /a/b/c this is /a/. The canonical path
    // resolves the ".." parts and any links, so the result must be resolved too.
    QTest::newRow("22 grandparent")
        << 22
        << QFileInfo(program + QLatin1String("/../..")).canonicalFilePath() + QLatin1Char('/');
    QTest::newRow("23 applications")
        << 23
        << QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
            + QLatin1Char('/');
    QTest::newRow("24 invoices") << 24 << program + QLatin1String("/Invoices/");
    QTest::newRow("25 unknown") << 25 << "/";
    QTest::newRow("-1 unknown") << -1 << "/";
}

void Pr2AppResourcesTest::standardDirectories()
{
    QFETCH(int, id);
    QFETCH(QString, expected);
    QCOMPARE(Pr2App::GetStandardDirectory(id), expected);
}

void Pr2AppResourcesTest::userFoldersMadeOnDemand()
{
    // The user's data live under the test home, per organisation, program and version.
    const QString user = Pr2App::GetStandardDirectory(16);
    // Guards against a run that would write outside the home folder in use.
    QVERIFY2(user.startsWith(QDir::homePath() + QLatin1Char('/')), qPrintable(user));
    QVERIFY2(user.endsWith(QLatin1String("/Kivara/Kivara/8.0/")), qPrintable(user));

    // The call is evaluated before exists() looks at the disk, so the folder may be made by this
    // very request. Numbers 16 and 17 name the same folder.
    for (const int id : { 15, 16, 17 })
        QVERIFY(QDir(Pr2App::GetStandardDirectory(id)).exists());
    // Their users make these themselves.
    for (const int id : { 6, 9, 12, 18 })
        QVERIFY(!QDir(Pr2App::GetStandardDirectory(id)).exists());
    // Nor are the system-wide folders made.
    QVERIFY(!QDir(Pr2App::GetStandardDirectory(19)).exists());
}

void Pr2AppResourcesTest::everyFolderEndsWithSlash()
{
    // Runs two numbers past each end of the known range 0 to 24, so -2, -1, 25 and 26 are covered
    // as well.
    for (int id = -2; id <= 26; ++id) {
        const QString path = Pr2App::GetStandardDirectory(id);
        QVERIFY(!path.isEmpty());
        // Comparing two truth values demands the slash for every number but 1 and forbids it for
        // 1.
        QCOMPARE(path.endsWith(QLatin1Char('/')), id != 1);
        QVERIFY(!path.endsWith(QLatin1String("//")));
    }
}

void Pr2AppResourcesTest::icons()
{
    // Only the sizes that have a file.
    const QIcon window = Pr2App::GetWindowIcon();
    QVERIFY(!window.isNull());
    // The extra parentheses keep the commas inside the braces from being read by the macro as
    // further arguments.
    QCOMPARE(
        window.availableSizes(), (QList<QSize> { QSize(16, 16), QSize(32, 32), QSize(256, 256) }));
    QCOMPARE(window.pixmap(QSize(32, 32)).size(), QSize(32, 32));

    // A file without a size is taken as it is.
    const QIcon unsized = Pr2App::GetActionIcons(QLatin1String("kivara"));
    QVERIFY(!unsized.isNull());
    QVERIFY(!unsized.pixmap(QSize(16, 16)).isNull());

    QVERIFY(Pr2App::GetActionIcons(QLatin1String("no_such_icon")).isNull());
    QVERIFY(Pr2App::GetActionIcons(QLatin1String("")).isNull());

    // No image of its own: no icon, even where the desktop theme has one.
    QTemporaryDir temi;
    QVERIFY(temi.isValid());
    QDir radice(temi.path());
    QVERIFY(radice.mkpath(QStringLiteral("prova/16x16/actions")));
    {
        // The block closes the file at its end, so the theme index is completely on disk before Qt
        // looks the theme up.
        QFile indice(radice.filePath(QStringLiteral("prova/index.theme")));
        QVERIFY(indice.open(QIODevice::WriteOnly));
        // The smallest theme Qt can use: one listed directory, with the size of the images it
        // holds. The directory name must match the folder made above.
        indice.write("[Icon Theme]\nName=prova\nDirectories=16x16/actions\n\n"
                     "[16x16/actions]\nSize=16\nType=Fixed\n");
    }
    QImage punto(16, 16, QImage::Format_ARGB32);
    punto.fill(Qt::red);
    QVERIFY(punto.save(radice.filePath(QStringLiteral("prova/16x16/actions/document-new.png"))));
    // The theme is global to the process. It is put back before the two results are checked,
    // because a failing QVERIFY returns at once and would leave the test theme in force.
    const QStringList percorsi = QIcon::themeSearchPaths();
    const QString tema = QIcon::themeName();
    QIcon::setThemeSearchPaths({ temi.path() });
    QIcon::setThemeName(QStringLiteral("prova"));
    // The control: it proves that the theme does supply "document-new". Without it, a null icon
    // below could just mean that the theme was not found.
    const bool temaTrovato = !QIcon::fromTheme(QStringLiteral("document-new")).isNull();
    const bool senzaImmagine = Pr2App::GetActionIcons(QLatin1String("new")).isNull();
    QIcon::setThemeSearchPaths(percorsi);
    QIcon::setThemeName(tema);
    QVERIFY(temaTrovato);
    QVERIFY(senzaImmagine);
}

void Pr2AppResourcesTest::pixmaps()
{
    const QPixmap icon = Pr2App::GetPixmap(QLatin1String("kivico_16.png"));
    QCOMPARE(icon.size(), QSize(16, 16));
    // Only a loaded image is asked for here, so the picture may change its size without breaking
    // the test.
    QVERIFY(Pr2App::GetPixmap(QLatin1String("kivara.png")).width() > 0);
    QVERIFY(Pr2App::GetPixmap(QLatin1String("missing.png")).isNull());
    // The name must carry its extension.
    QVERIFY(Pr2App::GetPixmap(QLatin1String("kivico_16")).isNull());
}

void Pr2AppResourcesTest::simpleShapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("transparent");
    // Points that must be in the colour and points that must be left clear.
    QTest::addColumn<QList<QPoint>>("inked");
    QTest::addColumn<QList<QPoint>>("clear");

    // circleBounds finds the circle in columns and rows 3 to 13. So (5, 8) and (8, 11) lie inside,
    // while (1, 8) is left of it and (8, 14) one row below.
    QTest::newRow("circle") << 0 << 16 << 16 << true
                            << QList<QPoint> { { 8, 8 }, { 5, 8 }, { 8, 11 } }
                            << QList<QPoint> { { 0, 0 }, { 15, 15 }, { 1, 8 }, { 8, 14 } };
    // (0, 0) and (9, 5) are opposite corners of a 10 by 6 image, so the fill must reach the last
    // column and row.
    QTest::newRow("rectangle") << 1 << 10 << 6 << false
                               << QList<QPoint> { { 0, 0 }, { 9, 5 }, { 4, 3 } } << QList<QPoint>();
    // The inked points have x + y of 21 or more, the clear ones 12 or less: the triangle takes the
    // lower right half, and the points stay away from its slanted edge.
    QTest::newRow("triangle") << 2 << 20 << 20 << true
                              << QList<QPoint> { { 18, 18 }, { 19, 2 }, { 10, 15 } }
                              << QList<QPoint> { { 0, 0 }, { 2, 10 }, { 9, 3 } };
    // A number that names no shape gives a full, opaque rectangle instead of an empty pixmap.
    QTest::newRow("unknown type filled")
        << 9 << 4 << 4 << false << QList<QPoint> { { 0, 0 }, { 3, 3 } } << QList<QPoint>();
    // Only the corners are fixed for the two signs; that something is drawn at all is left to the
    // pixel count in simpleShapes.
    QTest::newRow("plus") << 3 << 32 << 32 << true << QList<QPoint>()
                          << QList<QPoint> { { 0, 0 }, { 31, 31 }, { 31, 0 } };
    QTest::newRow("minus") << 4 << 32 << 32 << true << QList<QPoint>()
                           << QList<QPoint> { { 0, 0 }, { 31, 31 }, { 31, 0 } };
}

void Pr2AppResourcesTest::simpleShapes()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, transparent);
    QFETCH(QList<QPoint>, inked);
    QFETCH(QList<QPoint>, clear);

    const QColor colour(200, 30, 40);
    // The table holds plain numbers, so that it can also carry one outside the enumeration.
    const QPixmap pixmap = Pr2App::GetPixmapSimpleShape(
        static_cast<Pr2App::simpleShapeTypes>(type), colour, width, height);
    QCOMPARE(pixmap.size(), QSize(width, height));
    QCOMPARE(pixmap.hasAlphaChannel(), transparent);
    const QImage image = pixmap.toImage();
    for (const QPoint& point : inked)
        QCOMPARE(image.pixelColor(point), colour);
    for (const QPoint& point : clear)
        QCOMPARE(image.pixelColor(point).alpha(), 0);

    // Counts pixels that are at least partly covered. A transparent shape needs one or more; an
    // opaque one needs them all, so 60 for the 10 by 6 rectangle.
    int inkedCount = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                ++inkedCount;
        }
    }
    QVERIFY(inkedCount > 0);
    if (!transparent)
        QCOMPARE(inkedCount, width * height);
}

void Pr2AppResourcesTest::circleBounds()
{
    // The circle of a 16 by 16 shape fills the square from (3, 3) of side 10,
    // outline included.
    const QImage image
        = Pr2App::GetPixmapSimpleShape(Pr2App::shapeCircle, Qt::blue, 16, 16).toImage();
    // Starts as an inside-out box, so the first inked pixel replaces all four values. With no ink
    // at all the box stays reversed and the comparison fails.
    int left = 16, top = 16, right = -1, bottom = -1;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (image.pixelColor(x, y).alpha() == 0)
                continue;
            left = qMin(left, x);
            top = qMin(top, y);
            right = qMax(right, x);
            bottom = qMax(bottom, y);
        }
    }
    // A QRect made from two points includes both, so columns 3 to 13 give a width of 11: the side
    // of 10 plus one pixel for the outline.
    QCOMPARE(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(3, 3, 11, 11));

    // The plus sign has a vertical stroke that the minus sign lacks.
    const auto inkedRows = [](Pr2App::simpleShapeTypes type) {
        const QImage sign = Pr2App::GetPixmapSimpleShape(type, Qt::black, 32, 32).toImage();
        int rows = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (sign.pixelColor(x, y).alpha() > 0) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    QVERIFY(inkedRows(Pr2App::shapePlus) > inkedRows(Pr2App::shapeMinus));

    // Sizes without pixels give no pixmap rather than a failing painter.
    QVERIFY(Pr2App::GetPixmapSimpleShape(Pr2App::shapeCircle, Qt::blue, 0, 16).isNull());
    QVERIFY(Pr2App::GetPixmapSimpleShape(Pr2App::shapeRectangle, Qt::blue, 16, -1).isNull());
}

void Pr2AppResourcesTest::toolbarSize_data()
{
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("expected");

    // The width in millimetres is pixels * 25.4 / dpi. Here 16 px would be 5.64 mm and is passed
    // over, while 24 px at 8.47 mm is taken.
    QTest::newRow("72 dpi: 24 px is 8.47 mm") << qreal(72) << 24;
    QTest::newRow("96 dpi: 24 px is only 6.35 mm") << qreal(96) << 32;
    QTest::newRow("low resolution") << qreal(50) << 16;
    // 16 * 25.4 / 54 is 7.53 mm, which is accepted, while the 6.35 mm of the row for 96 dpi is
    // not. The limit must stay between these two.
    QTest::newRow("16 px just wide enough") << qreal(54) << 16;
    QTest::newRow("high resolution") << qreal(200) << 64;
    // Even 64 px is only 4.06 mm wide here, so the answer falls back to 24, as it does for a
    // resolution of zero or less.
    QTest::newRow("none wide enough") << qreal(400) << 24;
    QTest::newRow("unknown resolution") << qreal(0) << 24;
    QTest::newRow("negative resolution") << qreal(-96) << 24;
}

void Pr2AppResourcesTest::toolbarSize()
{
    QFETCH(qreal, dpi);
    QFETCH(int, expected);
    QCOMPARE(Pr2App::toolbarIdealSizeForDpi(dpi), QSize(expected, expected));

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the pointer is null, so this must come before the screen is asked for its
    // resolution.
    QVERIFY(screen);
    QCOMPARE(Pr2App::GetToolbarIdealSize(),
        Pr2App::toolbarIdealSizeForDpi(screen->logicalDotsPerInchX()));
}

void Pr2AppResourcesTest::webAddresses_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("path");

    QTest::newRow("root") << 0 << "";
    QTest::newRow("portal") << 1 << "/portal/";
    QTest::newRow("redirect") << 2 << "/redirect/kivara80.php";
}

void Pr2AppResourcesTest::webAddresses()
{
    QFETCH(int, which);
    QFETCH(QString, path);

    const QString root = Pr2App::GetWebRequestUrl(Pr2App::urlRoot);
    QVERIFY(root.startsWith(QLatin1String("https://")));
    // The paths in the table begin with their own slash, so a root that ended in one would give a
    // double slash in the joined address.
    QVERIFY(!root.endsWith(QLatin1Char('/')));
    QCOMPARE(Pr2App::GetWebRequestUrl(static_cast<Pr2App::WEB_REQUEST_URL>(which)), root + path);
}

void Pr2AppResourcesTest::buildFacts()
{
    // 3 and -1 lie just outside the addresses 0 to 2 and must give an empty string, not the root.
    QVERIFY(Pr2App::GetWebRequestUrl(static_cast<Pr2App::WEB_REQUEST_URL>(3)).isEmpty());
    QVERIFY(Pr2App::GetWebRequestUrl(static_cast<Pr2App::WEB_REQUEST_URL>(-1)).isEmpty());
    const QString mail = Pr2App::GetMailAddressSupport();
    QCOMPARE(mail.count(QLatin1Char('@')), 1);
    QVERIFY(!mail.startsWith(QLatin1Char('@')) && !mail.endsWith(QLatin1Char('@')));
    QCOMPARE(Pr2App::GetCompilation(), 1);
}

KIVARA_REGISTER_TEST(Pr2AppResourcesTest)

#include "tst_pr2app.moc"
