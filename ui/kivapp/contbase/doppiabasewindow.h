#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

class ActionPreferiti;
class CD_RiportaSaldi_Parametri;
class ContDoppia;
class MenuAddonsDatev;
class MenuAddonsItalia;

// The window of double-entry documents; its Reports menu prints the balance
// sheet by account classes, its Accounting menu makes the new year's file and
// takes the openings from the previous year's; the Datev and Italy menus of
// the built-in modules join the add-on menus while their modules are on.
// GUI thread only.
class DoppiaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT

public:
    DoppiaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document or for an engine of another kind.
    ContDoppia* GetContDoppia() const;
    IParametriEditor* PreferitiGetEditor(QString id) override;
    // The journal book goes to the Italy menu.
    bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag) override;
    using KivDataWindow::PreferitiVisualizza;
    void retranslateUi() override;
    // The Datev and Italy menus, made once their module is on in the
    // user's apps and listed while it is.
    void CreateAppsMenuItems() override;

    // Takes the openings from the previous year's file named in the file
    // properties, after the carry-forward options.
    void AggiornaSaldiApertura() override;
    // A new year's file from this one, with one reference for the caller,
    // or null when cancelled or not made. Unbooked exchange differences and
    // imbalances are told first; the person may go on.
    KivCartella* CreaNuovoAnno();
    // The exchange-rate difference transactions of a multi-currency file,
    // after their options; false when cancelled or not made. Imbalances are
    // told first.
    bool CreaDifferenzeCambio();
    // The conversion into another accounting type, after telling of
    // opening balances that do not balance.
    KivCartella* ConvertiFile() override;

public slots:
    // The balance sheet by classes of favourite `nome` in the print preview.
    bool BilancioVisualizza(QString nome, VisualizzaFlags flag);
    // The balance sheet with groups of favourite `nome` in the print preview;
    // a chart without section codes is offered their filling first.
    bool BilancioGruppiVisualizza(QString nome, VisualizzaFlags flag);
    // The accounting report of favourite `nome` as a table of the file,
    // after its settings when asked; false when cancelled or not made.
    bool ProspettoVisualizza(QString nome, VisualizzaFlags flag);

protected:
    // With the "Foreign currency" page in files with foreign currencies.
    std::unique_ptr<DlgContBaseImpostazioniBase> CreaDlgImpostazioniBase(
        DatiBaseCartella& datiBase, DatiBaseConta& datiConta, ContBase& motore) override;

private:
    // The carry-forward options kept in the file, with the profit or loss
    // of `anno`'s file to allocate, saved again once the person accepts
    // them; false when the person cancels.
    bool askCarryForward(CD_RiportaSaldi_Parametri& opzioni, ContDoppia* anno);

    ActionPreferiti* bilancioAction = nullptr;
    ActionPreferiti* bilancioGruppiAction = nullptr;
    QAction* prospettoAction = nullptr;
    QAction* nuovoAnnoAction = nullptr;
    QAction* diffCambioAction = nullptr;
    QAction* saldiAperturaAction = nullptr;
    // Null until their module was on.
    MenuAddonsDatev* menuDatev = nullptr;
    MenuAddonsItalia* menuItalia = nullptr;
};
