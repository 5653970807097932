#include "ui/kivapp/swissvat/dlgivach.h"

#include "kivapp/swissvat/resocontoivach2011.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/tabselezionaperiodo.h"

DlgIvaCh::DlgIvaCh(DatiSelezionaPeriodo& periodo, DatiSelezionaPeriodo& intero,
    ResocontoIvaCh2011* report, QWidget* parent)
    : DlgTabBase(parent)
    , report(report)
    , periodo(periodo)
{
    setObjectName(QStringLiteral("DlgIvaCh"));
    setWindowTitle(GetDlgTitle());
    paginaPeriodo = new TabSelezionaPeriodo(this->periodo, intero, this);
    addTab(paginaPeriodo);
}

QString DlgIvaCh::GetDlgTitle()
{
    return tr("Swiss VAT tax report - effective method");
}

void DlgIvaCh::helpRequested()
{
    if (report)
        HelpMgr::ShowTopic(report->GetIdReport());
}
