#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

class ActionPreferiti;
class ContCassa;

// The window of income-and-expense documents; its Reports menu prints the
// enhanced statement, with or without groups, and shows the accounting
// report, its Accounting menu makes the new year's file and takes
// the openings from the previous year's. GUI thread only.
class CassaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT

public:
    CassaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document or for an engine of another kind.
    ContCassa* GetContCassa() const;
    IParametriEditor* PreferitiGetEditor(QString id) override;
    bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag) override;
    using KivDataWindow::PreferitiVisualizza;
    void retranslateUi() override;

    // Takes the openings from a previous year's file the person picks.
    void AggiornaSaldiApertura() override;

public slots:
    // The enhanced statement of favourite `nome` in the print preview; a
    // file without accounting start or end date is refused with a message.
    bool ReportSempliceVisualizza(QString nome, VisualizzaFlags flag);
    // The enhanced statement with groups of favourite `nome`, refused as
    // the enhanced statement is; the section column of accounts and
    // categories is filled first when it is empty.
    bool ReportSempliceGruppiVisualizza(QString nome, VisualizzaFlags flag);
    // The accounting report of favourite `nome`: the accounts or the
    // categories result table, shown in the window.
    bool ProspettoVisualizza(QString nome, VisualizzaFlags flag);

protected:
    // With the "Foreign currency" page in files with a second currency.
    std::unique_ptr<DlgContBaseImpostazioniBase> CreaDlgImpostazioniBase(
        DatiBaseCartella& datiBase, DatiBaseConta& datiConta, ContBase& motore) override;

private:
    // False, with a message, for a file without accounting start or end.
    bool haDateContabili(ContCassa* motore);

    ActionPreferiti* reportSempliceAction = nullptr;
    ActionPreferiti* reportSempliceGruppiAction = nullptr;
    ActionPreferiti* prospettoAction = nullptr;
    QAction* nuovoAnnoAction = nullptr;
    QAction* saldiAperturaAction = nullptr;
};
