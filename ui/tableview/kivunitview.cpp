#include "ui/tableview/kivunitview.h"

#include "base/tables/kdtabdati.h"

KivUnitView::KivUnitView(KDTabDati* unit, QWidget* parent)
    : QFrame(parent)
    , unit(unit)
{
}

void KivUnitView::resetData()
{
    unit = nullptr;
}
