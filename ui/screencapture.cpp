#include "ui/screencapture.h"

#include "base/app/appcommonfiletypes.h"
#include "base/app/apptext.h"
#include "base/app/cprogrversion.h"
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/storage/tipofile.h"
#include "base/tables/contcampo.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/listacontcampo.h"
#include "devtools/examples/examples.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/kiv80.h"
#include "ui/kivdatawindow.h"
#include "ui/kivkeysequence.h"
#include "ui/tabdatiview.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QThread>
#include <QWidget>

#include <memory>

namespace {

constexpr int LarghezzaMassima = 800;

std::unique_ptr<QSettings> apriImpostazioni()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    settings->beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::NoGroup));
    return settings;
}

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QMainWindow"))
            return widget;
    }
    return QApplication::activeWindow();
}

} // namespace

void ScreenCaptureParam::ReadSettingsFrom(const QSettings& settings)
{
    directoryWriteImage = settings.value(QStringLiteral("directoryWriteImage")).toString();
}

void ScreenCaptureParam::SaveSettingsTo(QSettings& settings) const
{
    settings.setValue(QStringLiteral("directoryWriteImage"), directoryWriteImage);
}

ScreenCapture::ScreenCapture()
{
    param.ReadSettingsFrom(*apriImpostazioni());
}

ScreenCapture::~ScreenCapture()
{
    param.SaveSettingsTo(*apriImpostazioni());
}

QShortcut* ScreenCapture::getShortcutCreateDocImage(QWidget* widget)
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    if (!widget || !impostazioni || !impostazioni->EnableDeveloperOptions
        || !impostazioni->EnableScreenshot)
        return nullptr;
    return kivKeySequence::getShortcut(kivKeySequence::Screenshot, widget);
}

int ScreenCapture::getTask(kiv80* mainWindow)
{
    ListaContCampo compiti;
    const auto aggiungi = [&compiti](int chiave, const QString& testo) {
        ContCampo riga;
        riga.CampoDatiSet(1, QString::number(chiave));
        riga.CampoDatiSet(3, testo);
        compiti.AddContCampo(riga);
    };
    aggiungi(TaskCaptureAll, tr("Capture all"));
    aggiungi(TaskHtmlPreview, tr("Create Html file for preview"));
    DlgInputBoxLista dialogo(tr("Choose task"), mainWindow);
    dialogo.SetHelpId(QStringLiteral("TabSviluppatori"));
    dialogo.SetConTestoInput(false);
    dialogo.SetListaValori(compiti);
    dialogo.SetListaIndice(0);
    if (dialogo.exec() != QDialog::Accepted)
        return TaskNone;
    return dialogo.ChiaveScelta().toInt();
}

void ScreenCapture::createDocImageApp(
    kiv80* mainWindow, KivDataWindow* documentWindow, QString name)
{
    if (!mainWindow)
        return;
    const int compito = getTask(mainWindow);
    if (compito == TaskNone)
        return;
    mainWindow->repaint();
    if (compito == TaskHtmlPreview) {
        if (documentWindow && documentWindow->GetKivCartella())
            Examples::StartCreaAnteprimaHtmlFile(
                documentWindow->GetKivCartella()->GetNomeFile(), true);
        return;
    }
    if (name.isEmpty()) {
        const TabDatiView* vista = documentWindow ? documentWindow->CurrentTabDatiView() : nullptr;
        if (!vista)
            name = QString::fromLatin1(mainWindow->metaObject()->className());
        else if (const KDTabDati* tabella = vista->GetTabDati())
            name = TipoFile::EstraiFileName(documentWindow->GetKivCartella()->GetNomeFile(), true)
                + QLatin1Char('_') + tabella->GetNameXML();
        name = name.toLower();
    }
    const QRect frame = mainWindow->frameGeometry();
    saveDocImage(
        captureWindowOnScreen(mainWindow, frame.x(), frame.y(), frame.width(), frame.height()),
        name);
}

void ScreenCapture::createDocImageDialog(QWidget* widget, QString name, bool fromScreen)
{
    if (!widget)
        return;
    QPixmap picture = widget->grab();
    if (fromScreen) {
        const QRect frame = widget->frameGeometry();
        picture
            = captureWindowOnScreen(widget, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (widget->windowFlags() & Qt::WindowStaysOnTopHint)
        widget->setWindowFlags(widget->windowFlags() & ~Qt::WindowStaysOnTopHint);
    saveDocImage(picture, name);
}

QPixmap ScreenCapture::captureWindowOnScreen(QWidget* widget, int x, int y, int width, int height)
{
    QDialog sfondo(widget->parentWidget());
    sfondo.setStyleSheet(QStringLiteral("background:white;"));
    sfondo.showFullScreen();
    sfondo.raise();
    widget->activateWindow();
    widget->raise();
    widget->repaint();
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QPixmap picture;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        picture = screen->grabWindow(0, x, y, width, height);
    sfondo.close();
    return picture;
}

QString ScreenCapture::docImageFileName(const QString& name)
{
    const LangModule* lingua = LanguageDll::GetInstance()
        ? LanguageDll::GetInstance()->GetActiveLanguageModule()
        : nullptr;
    const QString codice = (lingua ? lingua->LocaleName() : QLocale::system().name()).left(2);
    return name.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('_') + codice
        + QStringLiteral(".png");
}

void ScreenCapture::saveDocImage(const QPixmap& picture, const QString& name)
{
    if (picture.width() > LarghezzaMassima && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("%1 px").arg(picture.width()),
            tr("Image larger than %1 px").arg(LarghezzaMassima), nullptr);
    }
    saveLocally(picture, docImageFileName(name), QStringLiteral("png"));
}

void ScreenCapture::saveLocally(
    const QPixmap& picture, const QString& fileName, const QString& format)
{
    const QString proposto = param.directoryWriteImage.isEmpty()
        ? fileName
        : TipoFile::AggiungiPath(fileName, param.directoryWriteImage);
    const QString scelto
        = QFileDialog::getSaveFileName(mainWindow(), AppText(AppText::CAPTION_SALVA_FILE, -1),
            proposto, AppCommonFileTypes(AppCommonFileTypes::Png).FileFilterString());
    if (scelto.isEmpty())
        return;
    if (!picture.save(scelto, format.toLatin1().constData()) && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(proposto, tr("Error saving image"), nullptr);
    }
    param.directoryWriteImage = QFileInfo(scelto).absolutePath();
}
