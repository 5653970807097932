/*
 * Checks the about box in three ways: its text alone, its form as a splash screen and its opening
 * from the main window's menu. The text checks call a static function and need neither window nor
 * managers. The splash form is shown without blocking and closed by a click, while the menu opens
 * a modal box, so there the answer has to be waiting before the action is triggered.
 */
#include "base/http/httpserver.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "tests/support/modalanswer.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/panels/dlgabout.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <hpdf.h>

class DlgAboutTest : public QObject
{
    Q_OBJECT

private slots:
    void noticesInOrderWithRunTimeVersions();
    void versionLineHasNoBetaText();
    void splashFormClosesOnClick_data();
    void splashFormClosesOnClick();
    void helpMenuShowsTheBox();
};

void DlgAboutTest::noticesInOrderWithRunTimeVersions()
{
    const QString text = DlgAbout::aboutText();
    const QStringList starts {
        QStringLiteral("This software uses Qt Framework %1 under the terms of the GNU LGPL license "
                       "version 3.0, ")
            .arg(QString::fromLatin1(qVersion())),
        QStringLiteral("This software uses LibHaru %1 under the terms of the ZLIB/LIBPNG license, ")
            .arg(QString::fromLatin1(HPDF_GetVersion())),
        QStringLiteral("This software uses QtWebApp %1 under the terms of the GNU LGPL license "
                       "version 3.0, ")
            .arg(HttpServer::Version()),
    };
    // The search starts at the small print, so the same words further up in the text would not
    // count.
    int from = text.indexOf(QLatin1String("<p style=\"font-size:small;\">"));
    QVERIFY(from > 0);
    for (const QString& start : starts) {
        const int at = text.indexOf(start, from);
        // Each notice has to start after the one before it. A notice that is missing gives -1 and
        // fails the same comparison.
        QVERIFY2(at > from, qPrintable(start));
        from = at;
    }
    // Those and no other; each ends with a full stop, one blank apart.
    QCOMPARE(text.count(QLatin1String("This software uses ")), starts.size());
    // With three notices, two of them follow a full stop and one blank; the first has no notice
    // before it.
    QCOMPARE(text.count(QLatin1String(". This software uses ")), starts.size() - 1);
    QVERIFY(text.endsWith(QLatin1String(".</p>")));
}

void DlgAboutTest::versionLineHasNoBetaText()
{
    QVERIFY(!CProgrVersion::IsBeta());
    const QString text = DlgAbout::aboutText();
    QVERIFY(text.startsWith(
        QStringLiteral("<p>") + CProgrVersion::GetAppLocalisedFullName() + QStringLiteral("</p>")));
    // Version, serial number and homepage are compared as one string, so text slipped in between
    // them fails the test.
    const QString version
        = QStringLiteral("<p>Version %1<br />Serial number %2<br />Homepage ")
              .arg(CProgrVersion::GetCurrentVersionDisplay(), CProgrVersion::GetSerialNumber());
    QVERIFY2(text.contains(version), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("Beta")));
}

void DlgAboutTest::splashFormClosesOnClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("image") << QStringLiteral("imageLabel");
    QTest::newRow("text") << QStringLiteral("textLabel");
}

void DlgAboutTest::splashFormClosesOnClick()
{
    QFETCH(QString, target);
    DlgAbout box(nullptr);
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    // Returns while the box is still open; the clicks below depend on that.
    box.ExecAsSplashScreen();
    QVERIFY(box.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The splash form offers no button, which leaves the click on a label as the way to close it.
    for (const QPushButton* button : box.findChildren<QPushButton*>())
        QVERIFY(!button->isVisible());
    auto* label = box.findChild<QLabel*>(target);
    QVERIFY(label);
    QVERIFY(label->isVisible());
    // The click goes to the child label, yet it is the box that has to close, with Accepted as its
    // result.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void DlgAboutTest::helpMenuShowsTheBox()
{
    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    {
        // The window lives in this inner block so that it is destroyed before ToolMgr stops.
        kiv80 window;
        window.createUi();
        QAction* about = nullptr;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text()
                == QStringLiteral("&About %1").arg(CProgrVersion::GetAppLocalisedName()))
                about = action;
        }
        QVERIFY(about);
        bool shown = false;
        // Installed before trigger(), which does not return until the box is closed. Any modal
        // other than the about box is turned down with false.
        answerModal([&shown](QWidget* modal) {
            auto* box = qobject_cast<DlgAbout*>(modal);
            if (!box)
                return false;
            auto* buttons = box->findChild<QDialogButtonBox*>();
            QPushButton* close = buttons->button(QDialogButtonBox::Close);
            // In this form the Close button has to be there and visible, unlike in the splash
            // form.
            shown = close && close->isVisible();
            if (close)
                close->click();
            return true;
        });
        about->trigger();
        QVERIFY(shown);
        // The box must not stay behind as a child of the window, or each call of the menu would
        // add another.
        QVERIFY(!window.findChild<DlgAbout*>());
    }
    ToolMgr::Stop();
}

KIVARA_REGISTER_TEST(DlgAboutTest)

#include "tst_dlgabout.moc"
