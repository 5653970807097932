#include "ui/kivapp/filtri/dlggestiscifiltri.h"

#include "base/app/cprogrversion.h"
#include "base/app/pr2app.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

QString appsFolder()
{
    return Pr2App::GetStandardDirectory(6);
}

} // namespace

DlgGestisciFiltri::DlgGestisciFiltri(int tasks, KivCartella* document, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    Q_UNUSED(tasks)
    Q_UNUSED(document)
    setObjectName(QStringLiteral("DlgGestisciFiltri"));
    setWindowTitle(tr("Manage apps"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    reload();
}

QStringList DlgGestisciFiltri::installedApps()
{
    return QDir(appsFolder())
        .entryList({ QStringLiteral("*.") + CProgrVersion::GetFileExtentionApps() }, QDir::Files,
            QDir::Name);
}

bool DlgGestisciFiltri::AggiungiFiltro(const QString& path, const QString& name)
{
    const QFileInfo source(path);
    QFile input(path);
    if (!source.isFile() || !input.open(QIODevice::ReadOnly)) {
        KivMessageBox::Critical(tr("The app '%1' cannot be read.").arg(name), this);
        return false;
    }
    QDir().mkpath(appsFolder());
    QSaveFile output(QDir(appsFolder()).absoluteFilePath(source.fileName()));
    if (!output.open(QIODevice::WriteOnly) || output.write(input.readAll()) != source.size()
        || !output.flush() || !output.commit()) {
        KivMessageBox::Critical(tr("The app '%1' could not be installed.").arg(name), this);
        return false;
    }
    reload();
    return true;
}

bool DlgGestisciFiltri::AggiungiFiltroDaUrl(const QUrl& url)
{
    KivMessageBox::Information(
        tr("Apps from web addresses cannot be installed here: %1\nDownload the app and install "
           "the file.")
            .arg(url.toDisplayString()),
        this);
    return false;
}

void DlgGestisciFiltri::reload()
{
    m_list->clear();
    m_list->addItems(installedApps());
}
