#include "ui/panels/dlgabout.h"

#include "base/app/cprogrversion.h"
#include "base/app/pr2app.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

DlgAbout::DlgAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgAbout"));
    setWindowTitle(tr("About %1").arg(CProgrVersion::GetAppLocalisedName()));
    auto* icon = new QLabel(this);
    icon->setPixmap(Pr2App::GetWindowIcon().pixmap(64, 64));
    auto* text = new QLabel(this);
    text->setTextFormat(Qt::PlainText);
    text->setText(
        QStringLiteral("%1\n%2 (%3)")
            .arg(CProgrVersion::GetAppLocalisedFullName(), CProgrVersion::GetCurrentVersionString(),
                CProgrVersion::GetSerialNumber()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
}
