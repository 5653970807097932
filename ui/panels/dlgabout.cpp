#include "ui/panels/dlgabout.h"

#include "base/app/pr2app.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "ui/settings/programlibraries.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

DlgAbout::DlgAbout(QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::FramelessWindowHint)
    , imageLabel(new QLabel(this))
    , textLabel(new QLabel)
    , buttonBox(new QDialogButtonBox(QDialogButtonBox::Close, this))
{
    setObjectName(QStringLiteral("DlgAbout"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("About"));
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    textLabel->setObjectName(QStringLiteral("textLabel"));
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    imageLabel->setBackgroundRole(QPalette::Base);
    imageLabel->setAutoFillBackground(true);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel->setWordWrap(true);
    // The labels leave presses to the box, which closes on them.
    textLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    textLabel->setBackgroundRole(QPalette::Window);
    textLabel->setAutoFillBackground(true);
    scroll->setWidget(textLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttonBox);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imageLabel);
    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(9, 9, 9, 9);
    lower->addWidget(scroll, 1);
    lower->addLayout(buttons);
    layout->addLayout(lower, 1);

    connect(buttonBox, &QDialogButtonBox::clicked, this, &QDialog::accept);

    const QPixmap image = Pr2App::GetPixmap(QLatin1String("kivara.png"));
    imageLabel->setPixmap(image);
    if (!image.isNull())
        imageLabel->setFixedSize(image.size());
    textLabel->setText(aboutText());
}

QString DlgAbout::aboutText()
{
    QString text = QStringLiteral("<p>") + CProgrVersion::GetAppLocalisedFullName().toHtmlEscaped()
        + QStringLiteral("</p>");
    text += QStringLiteral("<p>") + tr("Version %1").arg(CProgrVersion::GetCurrentVersionDisplay());
    if (CProgrVersion::IsBeta())
        text += QLatin1Char(' ') + QString(AppText(AppText::VERSIONEBETA, -1));
    text += QStringLiteral("<br />")
        + tr("Serial number %1").arg(CProgrVersion::GetSerialNumber().toHtmlEscaped())
        + QStringLiteral("<br />")
        + tr("Homepage %1").arg(Pr2App::GetWebRequestUrl(Pr2App::urlRoot).toHtmlEscaped())
        + QStringLiteral("</p>");
    QStringList notices;
    for (const ProgramLibrary& library : ProgramLibraries::list())
        notices << tr("This software uses %1").arg(library.notice().toHtmlEscaped());
    text += QStringLiteral("<p style=\"font-size:small;\">") + notices.join(QLatin1Char(' '))
        + QStringLiteral("</p>");
    return text;
}

void DlgAbout::ExecAsSplashScreen()
{
    buttonBox->hide();
    open();
}

void DlgAbout::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    accept();
}
