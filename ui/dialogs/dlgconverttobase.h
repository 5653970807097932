#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ConvertTo_Parametri;
class KivCartella;
class TabWidgetBase;

// The shell of an export dialog: the format's option page, the "Include"
// page while it is shown, and a last page some formats add. The pages edit
// the caller's parameters in place, some choices at once, so callers hand
// it a working copy and take it back on acceptance. SetTabIncludeBase
// comes before addTabPreferito: rebuilding the tabs drops every tab.
// GUI thread only.
class DlgConvertToBase : public DlgTabBase
{
    Q_OBJECT

public:
    void SetTabIncludeBase(bool mostra);
    virtual void updateTabs();

protected:
    DlgConvertToBase(ConvertTo_Parametri& parametri, QWidget* parent);
    // The pages are children of the dialog; `ultima` may be null.
    void setPages(TabWidgetBase* formato, bool conViste, TabWidgetBase* ultima = nullptr);

    ConvertTo_Parametri& parametri;

private:
    TabWidgetBase* formato = nullptr;
    TabWidgetBase* include = nullptr;
    TabWidgetBase* ultima = nullptr;
    bool conInclude = true;
};
