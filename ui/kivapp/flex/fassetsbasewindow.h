#pragma once

#include "ui/kivapp/flex/flexbasewindow.h"

class FAssets;

// The window of fixed-asset registers: Utilities with recheck all, the
// amortisation run, the journal, the items report and the archive submenu,
// and the labels menu among the add-on items. Every command does nothing
// for an engine of another kind. GUI thread only.
class FAssetsBaseWindow : public FlexBaseWindow
{
    Q_OBJECT

public:
    FAssetsBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // The engine's period dialog and report preview, registered once at
    // start-up.
    static void RegistraDialoghi();

    // Null without document, without engine or for an engine of another kind.
    FAssets* GetFAssets() const;
    void retranslateUi() override;
    // 31 December of the year after the last transaction's, or of this year
    // without dated transactions.
    QDate DataAmmortamentoProposta() const;
    // "assets::" and the XML name of the current view's table; empty without one.
    QString AssetsHelpTopic() const;

    QAction* actionCreateAmortisationRows = nullptr;
    QAction* actionShowJournal = nullptr;
    QAction* actionShowItemsReport = nullptr;

public slots:
    void RicontrollaContabilita() override;
    // Archives the rows of the tables chosen, as "Archive table data".
    void Archivia_Dati() override;
    // The recheck follows long operations, as the file and export actions.
    void AggiornaActions() override;
    void CreateAmortisationRows();
    void ShowJournal();
    void ShowItemsReport();
    // The current view's help, else "assets::" and the table's XML name.
    bool OpenHelp() override;

protected:
    void CreateActions() override;
    void CreateMenues() override;
};
