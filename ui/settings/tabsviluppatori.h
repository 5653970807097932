#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;

// The "Developer" page of the program options: the developer options and
// the documentation screenshots. Unlike the other pages it writes each
// toggle into the program's live settings at once, so Ok and Cancel make no
// difference to it. Main thread.
class TabSviluppatori : public QWidget
{
    Q_OBJECT

public:
    explicit TabSviluppatori(QWidget* parent);

    // Sets the controls from the live settings without writing them back.
    void AggiornaDatiDialog();
    void retranslateUi();

public slots:
    void EnableDeveloperOptionsToggled(bool checked);
    void EnableScreenshotToggled(bool checked);
    void ShowDebugOutputPressed();
    void ShowTestMenuPressed();

private:
    QGroupBox* grpDeveloper;
    QCheckBox* chkScreenshot;
};
