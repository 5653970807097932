#include "devtools/testmenu.h"

#include "devtools/dlganalizzadati.h"
#include "devtools/testrun/testruncommands.h"
#include "devtools/translations/sourcecodetextmessages.h"
#include "devtools/translations/testtranslations.h"
#include "devtools/translations/translationdatavisitor.h"
#include "devtools/translations/translationerrormessagesvisitor.h"
#include "devtools/translations/translationsidebysidevisitor.h"
#include "ui/desktoptool.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QApplication>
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
#include <memory>

namespace {

bool writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// A dialog over the model of a visitor, which lives as long as the dialog.
template <typename Visitor> void showAnalysis(QWidget* owner)
{
    auto* visitor = new Visitor;
    TestTranslations translations;
    translations.visitTranslations(*visitor);
    auto* dialog = new DlgAnalizzaDati(visitor->model, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QObject::destroyed, [visitor]() { delete visitor; });
    dialog->show();
}

} // namespace

TestMenu::TestMenu(QWidget* parent)
    : QMenu(parent)
{
}

TestMenu::TestMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
}

void TestMenu::initMenu()
{
    addAction(QStringLiteral("Unused error message ids"), this,
        &TestMenu::testTrovaMessaggiErroreNonUsati);
    addAction(
        QStringLiteral("Unused message and text ids"), this, &TestMenu::testTrovaMessaggiNonUsati);
    addSeparator();
    addAction(QStringLiteral("Analyse translations"), this, &TestMenu::testAnalizzaTraduzioni);
    addAction(QStringLiteral("Translations side by side"), this,
        &TestMenu::testAnalizzaTraduzioniAffiancate);
    addAction(QStringLiteral("Export message ids..."), this, &TestMenu::testEsportaMessaggiErrore);
    addSeparator();
    addAction(QStringLiteral("Run tests..."), this, &TestMenu::testEseguiTest);
    addAction(QStringLiteral("Compare results..."), this, &TestMenu::testCompare);
    addAction(QStringLiteral("Apply script..."), this, &TestMenu::testApplicaScript);
    addSeparator();
    addAction(
        QStringLiteral("Create icons per size..."), this, &TestMenu::toolCreaIconePerDimensione);
    addAction(QStringLiteral("Fill missing currency amounts"), this,
        &TestMenu::toolRiempiImportiMonetaMancanti);
}

void TestMenu::testEseguiTest()
{
    TestRunCommands::RunTests(ownerWindow());
}

void TestMenu::testCompare()
{
    TestRunCommands::CompareResults(ownerWindow());
}

void TestMenu::testApplicaScript()
{
    TestRunCommands::ApplyScript(ownerWindow());
}

QWidget* TestMenu::ownerWindow() const
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    return owner ? owner : QApplication::activeWindow();
}

bool TestMenu::checkSourceFolder()
{
    if (!TestTranslations::sourceRoot().isEmpty())
        return true;
    KivMessageBox::Critical(QStringLiteral("Source folder not found"), ownerWindow());
    return false;
}

QString TestMenu::unusedIdsText(bool includeTextIds)
{
    TestTranslations translations;
    TranslationErrorMessagesVisitor collector;
    collector.includeTextIds = includeTextIds;
    collector.englishLanguage = QStringLiteral("it");
    collector.languages = QStringList { QStringLiteral("it") };
    translations.visitTranslations(collector);
    const QSet<QString> unused
        = SourceCodeTextMessages().TrovaMessaggiNonUsati(collector.GetMsgIds());
    QStringList ids(unused.begin(), unused.end());
    std::sort(ids.begin(), ids.end());
    return ids.join(QStringLiteral("\r\n"));
}

void TestMenu::testTrovaMessaggiErroreNonUsati()
{
    if (checkSourceFolder())
        DlgTextViewer::ShowText(unusedIdsText(false));
}

void TestMenu::testTrovaMessaggiNonUsati()
{
    if (checkSourceFolder())
        DlgTextViewer::ShowText(unusedIdsText(true));
}

void TestMenu::testAnalizzaTraduzioni()
{
    if (checkSourceFolder())
        showAnalysis<TranslationDataVisitor>(ownerWindow());
}

void TestMenu::testAnalizzaTraduzioniAffiancate()
{
    if (checkSourceFolder())
        showAnalysis<TranslationSideBySideVisitor>(ownerWindow());
}

void TestMenu::testEsportaMessaggiErrore()
{
    if (!checkSourceFolder())
        return;
    const QString tsvPath = QFileDialog::getSaveFileName(ownerWindow(),
        QStringLiteral("Export message ids"), QString(), QStringLiteral("Text files (*.txt)"));
    if (tsvPath.isEmpty())
        return;
    const QString htmlPath
        = QFileDialog::getSaveFileName(ownerWindow(), QStringLiteral("Export message ids as HTML"),
            QFileInfo(tsvPath).absolutePath(), QStringLiteral("HTML files (*.html)"));
    if (htmlPath.isEmpty())
        return;
    TestTranslations translations;
    TranslationErrorMessagesVisitor collector;
    collector.englishLanguage = QStringLiteral("it");
    translations.visitTranslations(collector);
    if (!writeText(tsvPath, collector.ExportToTsv())) {
        KivMessageBox::Critical(QStringLiteral("Unable to open file: ") + tsvPath, ownerWindow());
        return;
    }
    if (!writeText(htmlPath, collector.ExportToHtml(QString())))
        KivMessageBox::Critical(QStringLiteral("Unable to open file: ") + htmlPath, ownerWindow());
}

void TestMenu::toolCreaIconePerDimensione()
{
    QWidget* owner = ownerWindow();
    const QString sourcePath
        = QFileDialog::getOpenFileName(this, QStringLiteral("Select source icon"),
            QStringLiteral("./"), QStringLiteral("Images (*.png *.jpg)"));
    if (sourcePath.isEmpty())
        return;
    // The size is read before the pixels: an image too large to hold is
    // refused instead of loaded.
    QImageReader reader(sourcePath);
    const QSize size = reader.size();
    QPixmap pixmap;
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxIconSourcePixels
        || !pixmap.load(sourcePath)) {
        KivMessageBox::Critical(QStringLiteral("Invalid or unknown image format"), owner);
        return;
    }
    const QFileInfo source(sourcePath);
    QString base = source.completeBaseName();
    const int underscore = base.lastIndexOf(QLatin1Char('_'));
    if (underscore >= 0)
        base.truncate(underscore);
    const QString pattern = base + QStringLiteral("_%1.png");
    const QDir folder(source.absolutePath());
    qDebug() << "Icon size is:" << pixmap.width() << "x" << pixmap.height();
    const QIcon icon(pixmap);
    for (int extent : { 16, 24, 32, 48, 64, 128, 256, 512, 1024 }) {
        if (extent == pixmap.width())
            continue;
        const QString path = folder.filePath(pattern.arg(extent));
        if (QFileInfo::exists(path)) {
            const QMessageBox::StandardButton answer = KivMessageBox::Question(
                QStringLiteral("File %1 alredy exists, do you want to overwrite it?").arg(path),
                QMessageBox::Yes, owner);
            if (answer == QMessageBox::Cancel)
                return;
            if (answer == QMessageBox::No)
                continue;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            KivMessageBox::Critical(QStringLiteral("Unable to open file: ") + path, owner);
            continue;
        }
        if (!icon.pixmap(extent, extent).save(&file, "PNG") || !file.commit()) {
            KivMessageBox::Critical(QStringLiteral("Unable to save icon to file: ") + path, owner);
            continue;
        }
        qDebug() << "Icon saved to:" << path;
    }
    DesktopTool::ShowFileInFolder(sourcePath);
}
