#include "ui/dialogs/tabwidgetbase.h"

#include "base/app/appmsg.h"
#include "ui/dialogs/kivmessagebox.h"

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

void TabWidgetBase::MostraErrori(QWidget* dialog)
{
    const QList<ValueError> errori = ValuesErrors();
    if (!errori.isEmpty() && !errori.first().message.isEmpty())
        KivMessageBox::Information(errori.first().message, errori.first().value, dialog);
    else
        KivMessageBox::Information(AppMsg(AppMsg::ERR_SCONOSCIUTO, -1), dialog);
}
