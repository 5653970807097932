#pragma once

#include <QObject>
#include <QString>

class IPreferiti;
class ParametriDlgXML;
class QWidget;
class TabWidgetBase;

// What both page dialogs offer; a Qt cast of such a dialog to "IDlgTab"
// reaches it.
class IDlgTab
{
public:
    virtual ~IDlgTab() = default;

    // Groups of pages exist only in the tree dialog; others ignore them.
    virtual void openGroup(const QString& name);
    virtual void closeGroup();
    virtual void addTab(TabWidgetBase* page) = 0;
    virtual void addTab(TabWidgetBase* page, const QString& label) = 0;
    virtual void addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record) = 0;
    // -1 while the favourites page is shown.
    virtual int currentTabIndex() = 0;
    virtual QString GetDlgTitle() = 0;
    // Empty without favourites page.
    virtual QString GetIdPreferito() = 0;
    virtual void setCurrentTabIndex(int index) = 0;
    virtual void setCurrentTabWidget(QWidget* page) = 0;
};

Q_DECLARE_INTERFACE(IDlgTab, "IDlgTab")
