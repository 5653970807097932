/*
 * Shows the topic with an Ok and a copy button, working from the member helpTopic, because the
 * constructor's parameter has been moved from by the time the body runs.
 */
#include "ui/dialogs/helpmessagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

HelpMessageBox::HelpMessageBox(QString topic, QWidget* parent)
    : QMessageBox(parent)
    , helpTopic(std::move(topic))
{
    setIcon(QMessageBox::Information);
    // The topic is text, never markup.
    setTextFormat(Qt::PlainText);
    setText(QStringLiteral("Help for topic: '%1'").arg(helpTopic));
    setStandardButtons(QMessageBox::Ok);
    QPushButton* copy = addButton(QStringLiteral("Copy Help Id"), QMessageBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &HelpMessageBox::cmCopyHelpId);
}

void HelpMessageBox::HelpInformation(QString topic, QWidget* parent)
{
    auto* box = new HelpMessageBox(std::move(topic), parent);
    // exec() returns only when the box is closed, so the delete cannot come too early.
    box->exec();
    delete box;
}

void HelpMessageBox::cmCopyHelpId()
{
    QApplication::clipboard()->setText(helpTopic);
}
