/*
 * Shows one message as plain text with a checkbox and buttons, and can be refilled through
 * SetMessaggio for the next message. The Help button exists only while the message has a helpId,
 * and the copy in m_messaggio is what helpRequested reads. SetMessaggio does not reset the
 * checkbox, so a tick carries over to the next message.
 */
#include "ui/dialogs/dlgavvisamessaggi.h"

#include "portal/helpmgr.h"
#include "system/csystem.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DlgAvvisaMessaggi::DlgAvvisaMessaggi(const TipoMessaggio& m, QWidget* parent)
    : DlgBase(parent)
    , m_messaggio(m)
{
    setWindowTitle(tr("Message"));
    m_label = new QLabel(tr("Message"), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(false);
    // Message texts are shown as they are, never as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_nonAvvisare = new QCheckBox(tr("&Don't warn"), this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_nonAvvisare);
    layout->addWidget(m_buttons);

    m_label->setText(m_messaggio.FormattaMessaggio(false, true));
    // Deleting the button also takes it out of the box, so button(Help) returns null from then on;
    // SetMessaggio relies on that to know whether to add it again.
    if (m_messaggio.helpId.isEmpty())
        delete m_buttons->button(QDialogButtonBox::Help);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, &DlgAvvisaMessaggi::helpRequested);
}

bool DlgAvvisaMessaggi::NonAvvisare() const
{
    return m_nonAvvisare->isChecked();
}

void DlgAvvisaMessaggi::SetMessaggio(const TipoMessaggio& m)
{
    m_messaggio = m;
    m_label->setText(m_messaggio.FormattaMessaggio(false, true));
    QPushButton* help = m_buttons->button(QDialogButtonBox::Help);
    if (m_messaggio.helpId.isEmpty())
        delete help;
    else if (!m_messaggio.helpId.isEmpty() && !help)
        m_buttons->addButton(QDialogButtonBox::Help);
    // Word wrap is off, so a longer text needs a wider dialog.
    adjustSize();
}

int DlgAvvisaMessaggi::exec()
{
    return DlgBase::exec();
}

void DlgAvvisaMessaggi::keyPressEvent(QKeyEvent* event)
{
    // Space gets here only when the focused widget has not used it, as a focused button does.
    if (event->key() == Qt::Key_Space) {
        m_nonAvvisare->toggle();
        event->accept();
        return;
    }
    DlgBase::keyPressEvent(event);
}

void DlgAvvisaMessaggi::helpRequested()
{
    if (m_messaggio.helpId.isEmpty())
        CSystem::MessageBeep(0);
    else
        HelpMgr::ShowTopic(m_messaggio.helpId);
}
