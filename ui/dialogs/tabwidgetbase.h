#pragma once

#include "system/textdef.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;

// What is wrong with one value of a page: the message and the value's text.
struct ValueError
{
    TextDef message;
    QString value;
};

// One page of a page dialog. A page fills its widgets from its part of the
// parameter record (AggiornaDatiDialog, also at the end of its own
// constructor) and writes them back (LeggiDatiDialog); the dialog checks
// ValuesValid before it closes and shows the first of ValuesErrors.
class TabWidgetBase : public QWidget
{
    Q_OBJECT

public:
    explicit TabWidgetBase(QWidget* parent = nullptr);

    virtual bool ValuesChanged();
    virtual bool ValuesValid();
    virtual QList<ValueError> ValuesErrors();

    // Shows the first error of the page over the dialog, with its value on
    // the line before; "Undefined error" when the page gives no message.
    void MostraErrori(QWidget* dialog);

public slots:
    virtual void AggiornaDatiDialog() = 0;
    virtual bool LeggiDatiDialog() = 0;

signals:
    // The dialog accepts as if Ok had been pressed.
    void chiudiDialog();

protected:
    // Widgets of the page under a name that tests and style sheets find.
    QCheckBox* checkBox(const char* name, const QString& text);
    QLineEdit* lineEdit(const char* name);
};
