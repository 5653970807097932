#pragma once

#include "ui/documentwindow/kivdatawindow.h"

class Flex;
class MenuAddonsEtichette;
class QAction;
class QMenu;

// The window of the flexible table applications. The concrete windows make
// the members they offer (actions, the utilities and archive menus, the
// labels menu) in their own CreateActions and CreateMenus; a plain window
// has the base document window's menus only. GUI thread only.
class FlexBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    FlexBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FlexBaseWindow() override;

    void retranslateUi() override;
    // For "RubricaStampaEtichette" with a current table, labels of its
    // selection; the caller owns the editor.
    IParametriEditor* PreferitiGetEditor(QString id) override;
    // The two label ids go to the labels menu; false without one.
    bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flags) override;

    // The engine of the window's document; null for another engine.
    Flex* GetFlex() const;
    // "flex::" and the XML name of the current view's table; empty without one.
    QString HelpTopic() const;

    QMenu* menuUtilities = nullptr;
    QMenu* menuArchivio = nullptr;
    // Made without parent; deleted with the window. Null in windows
    // without a labels menu.
    MenuAddonsEtichette* menuEtichette = nullptr;
    QAction* actionRicalcolaTutto = nullptr;
    QAction* actionArchiviaDati = nullptr;
    QAction* actionArchiviaDatiTabella = nullptr;
    QAction* actionArchiviaVisualizzaTabella = nullptr;
    QAction* actionSortContatti = nullptr;

public slots:
    // The current view's help, else "flex::" and the table's XML name.
    bool OpenHelp() override;
    virtual void Archivia_Dati() { }
    // Offers the tables with rows to archive, also when there are none, and
    // archives the chosen one as one undo step; false when cancelled.
    virtual bool Archivia_DatiTabella();
    // Shows the archive of the chosen table as the temporary table 1002.
    virtual bool Archivia_VisualizzaTabella();
    virtual void RicalcolaTutto();
    virtual void SortContattiPerCognomeNome();

protected:
    void CreateActions() override { }
    virtual void CreateMenus() { }
    // The recheck action with its icon, shortcut and slot.
    QAction* creaActionRicalcolaTutto(int sequenza);
    // The two table archive actions, connected to their slots.
    void creaActionsArchivio();
    // The archive submenu of Utilities with those two actions.
    void aggiungiMenuArchivio();
    // The labels menu among the add-on items.
    void aggiungiMenuEtichette();
};
