/*
 * Supplies the defaults a dialog page inherits: it counts as changed and valid and reports no
 * errors, so a page with nothing to check overrides none of these.
 */
#include "ui/dialogs/tabwidgetbase.h"

#include "base/services/appmsg.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QCheckBox>
#include <QLineEdit>

TabWidgetBase::TabWidgetBase(QWidget* parent)
    : QWidget(parent)
{
}

bool TabWidgetBase::ValuesChanged()
{
    return true;
}

bool TabWidgetBase::ValuesValid()
{
    return true;
}

QList<ValueError> TabWidgetBase::ValuesErrors()
{
    return {};
}

// Errors after the first are not shown, so a page should put the most important one at the front.
void TabWidgetBase::MostraErrori(QWidget* dialog)
{
    const QList<ValueError> errori = ValuesErrors();
    if (!errori.isEmpty() && !errori.first().message.isEmpty())
        KivMessageBox::Information(errori.first().message, errori.first().value, dialog);
    else
        KivMessageBox::Information(AppMsg(AppMsg::ERR_SCONOSCIUTO, -1), dialog);
}

// The page is the parent and deletes the widget; placing it in a layout is left to the caller.
QCheckBox* TabWidgetBase::checkBox(const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit* TabWidgetBase::lineEdit(const char* name)
{
    auto* campo = new QLineEdit(this);
    campo->setObjectName(QLatin1String(name));
    return campo;
}
