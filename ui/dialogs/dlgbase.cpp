/*
 * Gives derived dialogs their window flags, icon, screenshot shortcut and help. className()
 * supplies both the help topic and the capture name, so renaming a dialog class changes both.
 */
#include "ui/dialogs/dlgbase.h"

#include "base/services/waittoolpauser.h"
#include "portal/helpmgr.h"
#include "portal/kivaraportal.h"
#include "ui/dialogs/docimagecapture.h"

#include <QApplication>
#include <QIcon>
#include <QShortcut>

DlgBase::DlgBase(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowIcon(QApplication::windowIcon());
    screenshotShortcut = DocImageCapture::getShortcut(this);
    if (screenshotShortcut)
        connect(screenshotShortcut, &QShortcut::activated, this, &DlgBase::createDocImage);
}

int DlgBase::exec()
{
    // Lives until QDialog::exec returns, so the pause spans the whole modal run.
    WaitToolPauser pausa;
    return QDialog::exec();
}

QString DlgBase::className() const
{
    // A subclass without Q_OBJECT would report its base's name here.
    return QString::fromLatin1(metaObject()->className());
}

void DlgBase::createDocImage()
{
    DocImageCapture::capture(this, className(), true);
}

void DlgBase::helpRequested()
{
    HelpMgr::ShowTopic(className());
}

void DlgBase::onlineTemplates()
{
    KivaraPortal::OpenWebPageInBrowser(KivaraPortal::Templates);
}
