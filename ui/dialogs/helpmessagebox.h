#pragma once

#include <QMessageBox>

// A small box that names a help topic and can copy it to the clipboard.
// GUI thread.
class HelpMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    HelpMessageBox(QString topic, QWidget* parent);

    // Runs a box modally and deletes it afterwards.
    static void HelpInformation(QString topic, QWidget* parent);

protected slots:
    void cmCopyHelpId();

private:
    const QString helpTopic;
};
