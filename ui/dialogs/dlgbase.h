#pragma once

#include <QDialog>

class QShortcut;

// Base of the program's dialogs: a title bar with a close button only, the
// program's icon, help named after the dialog's class, the documentation
// screenshot key when the developer options ask for it, and a pause of the
// progress display while the dialog runs modally.
class DlgBase : public QDialog
{
    Q_OBJECT

public:
    explicit DlgBase(QWidget* parent);

public slots:
    int exec() override;
    virtual void createDocImage();
    virtual void helpRequested();
    virtual void onlineTemplates();

protected:
    // The Qt class name of the most derived class.
    QString className() const;

private:
    QShortcut* screenshotShortcut = nullptr;
};
