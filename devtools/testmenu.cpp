/*
 * Does two developer jobs: it lists message ids that the source code does not use, and it saves
 * one picture as a set of PNG icon files with the size in their names. Both id slots go through
 * unusedIdsText() and show its text in a viewer. The icon tool runs from file choice to saved
 * files within one slot and keeps no state between calls.
 */
#include "devtools/testmenu.h"

#include "base/app/pr2app.h"
#include "devtools/translations/sourcecodetextmessages.h"
#include "devtools/translations/testtranslations.h"
#include "devtools/translations/translationerrormessagesvisitor.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

TestMenu::TestMenu(QWidget* parent)
    : QMenu(parent)
    , m_examplesFolder(Pr2App::GetStandardDirectory(2))
{
}

TestMenu::TestMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
    , m_examplesFolder(Pr2App::GetStandardDirectory(2))
{
}

void TestMenu::initMenu() { }

QString TestMenu::unusedIdsText(bool includeTextIds)
{
    TestTranslations translations;
    TranslationErrorMessagesVisitor collector;
    collector.includeTextIds = includeTextIds;
    collector.englishLanguage = QStringLiteral("it");
    collector.languages = QStringList { QStringLiteral("it") };
    translations.visitTranslations(collector);
    // The collector is complete only after visitTranslations() has returned, so the search for
    // unused ids has to come after it.
    const QSet<QString> unused
        = SourceCodeTextMessages().TrovaMessaggiNonUsati(collector.GetMsgIds());
    // A QSet has no fixed order; sorting a list copy gives the same text for the same ids on every
    // run.
    QStringList ids(unused.begin(), unused.end());
    std::sort(ids.begin(), ids.end());
    return ids.join(QStringLiteral("\r\n"));
}

void TestMenu::testConta() { }

void TestMenu::testCompare() { }

void TestMenu::testCreateAc2Files() { }

void TestMenu::testAnalizzaTraduzioni() { }

void TestMenu::testAnalizzaTraduzioniAffiancate() { }

void TestMenu::testAnalizzaErroriTraduzioni() { }

void TestMenu::testEsportaMessaggiErrore() { }

void TestMenu::testTrovaMessaggiErroreNonUsati()
{
    DlgTextViewer::ShowText(unusedIdsText(false));
}

void TestMenu::testTrovaMessaggiNonUsati()
{
    DlgTextViewer::ShowText(unusedIdsText(true));
}

void TestMenu::testCartellaCorrente() { }

void TestMenu::testCfgEsempiKivara() { }

void TestMenu::testEsempiInternet() { }

void TestMenu::testConvertiEsempi() { }

void TestMenu::testConvertiEsempiInternet() { }

void TestMenu::testCreaAnteprimaHtml() { }

void TestMenu::testApplicaScript() { }

void TestMenu::testSpareOne() { }

void TestMenu::testSpareTwo() { }

void TestMenu::toolResetPortalData() { }

void TestMenu::toolCreaIconePerDimensione()
{
    const QString sourcePath
        = QFileDialog::getOpenFileName(this, QStringLiteral("Select source icon"),
            QStringLiteral("./"), QStringLiteral("Images (*.png *.jpg)"));
    // The path is empty when the user cancels the file dialog.
    if (sourcePath.isEmpty())
        return;
    // The size is read before the pixels: an image too large to hold is
    // refused instead of loaded.
    QImageReader reader(sourcePath);
    const QSize size = reader.size();
    QPixmap pixmap;
    // The product is computed in 64 bits: 65536 x 65536 would overflow an int, but here gives
    // 4294967296 and is refused. A picture of 8192 x 8192 is exactly at the limit and still
    // accepted. load() stands last so that it runs only after the size has passed.
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxIconSourcePixels
        || !pixmap.load(sourcePath)) {
        KivMessageBox::Critical(QStringLiteral("Invalid or unknown image format"), nullptr);
        return;
    }
    const QFileInfo source(sourcePath);
    QString base = source.completeBaseName();
    // A size suffix is cut at the last underscore: "logo_256.png" gives the base "logo" and so
    // "logo_16.png", "logo_24.png" and so on. A name without an underscore is kept whole.
    const int underscore = base.lastIndexOf(QLatin1Char('_'));
    if (underscore >= 0)
        base.truncate(underscore);
    const QString pattern = base + QStringLiteral("_%1.png");
    const QDir folder(source.absolutePath());
    qDebug() << "Icon size is:" << pixmap.width() << "x" << pixmap.height();
    const QIcon icon(pixmap);
    for (int extent : { 16, 24, 32, 48, 64, 128, 256, 512, 1024 }) {
        // Skips the size the source already has, so that a 256 pixel wide "logo_256.png" is not
        // written over itself.
        if (extent == pixmap.width())
            continue;
        const QString path = folder.filePath(pattern.arg(extent));
        if (QFileInfo::exists(path)) {
            const QMessageBox::StandardButton answer = KivMessageBox::Question(
                QStringLiteral("File %1 alredy exists, do you want to overwrite it?").arg(path),
                QMessageBox::Yes, nullptr);
            // Cancel ends the whole tool: icons already saved stay and the folder is not shown. No
            // skips just this size.
            if (answer == QMessageBox::Cancel)
                return;
            if (answer == QMessageBox::No)
                continue;
        }
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed save leaves an existing icon as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            KivMessageBox::Critical(QStringLiteral("Unable to open file: ") + path, nullptr);
            continue;
        }
        if (!icon.pixmap(extent, extent).save(&file, "PNG") || !file.commit()) {
            KivMessageBox::Critical(
                QStringLiteral("Unable to save icon to file: ") + path, nullptr);
            continue;
        }
        qDebug() << "Icon saved to:" << path;
    }
    // Reached even when some sizes were skipped or could not be saved.
    DesktopTool::ShowFileInFolder(sourcePath);
}
