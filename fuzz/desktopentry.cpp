// Desktop entries and mimeapps.list files as any installed package or user
// may leave them, read by the search for external editors; and version
// texts as the portal may answer them. Nothing is ever started here.
#include "fuzz/fuzzsupport.h"

#include "base/services/cprogrversionnum.h"
#include "platform/appvisualisation.h"
#include "platform/externaleditor.h"
#include "ui/mainwindow/programupdatecheck.h"

#include <QDir>
#include <QStandardPaths>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    static const QString entry
        = QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))
              .filePath(QStringLiteral("fuzz.desktop"));
    static const QString list
        = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
              .filePath(QStringLiteral("mimeapps.list"));
    QDir().mkpath(QFileInfo(entry).absolutePath());
    QDir().mkpath(QFileInfo(list).absolutePath());
    if (!FuzzSupport::writeFile(entry, data, size) || !FuzzSupport::writeFile(list, data, size))
        return 0;
    const QString type = QStringLiteral("image/png");
    for (const appVisualisation& app : ExternalEditor::getEditors(type)) {
        if (!app.isValid())
            FuzzSupport::fail("desktopentry", QStringLiteral("an editor without name or id"));
    }
    ExternalEditor::getDefaultEditor(type);
    ExternalEditor::getFromId(QStringLiteral("fuzz"));

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const CProgrVersionNum running(QStringLiteral("8.0.7"));
    bool show = false;
    ProgramUpdateCheck::availableUpdatesText(text, running, &show);
    const bool asks = ProgramUpdateCheck::shouldNotify(text, text.left(20), running);
    // Only a text whose first part reads as a version offers anything.
    if ((asks || show) && !CProgrVersionNum(text.section(QLatin1Char('/'), 0, 0)).IsValid())
        FuzzSupport::fail("desktopentry", QStringLiteral("an unreadable version text offered"));
    return 0;
}
