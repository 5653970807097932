#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

class ActionPreferiti;
class ContCassa;

// The window of income-and-expense documents; its Reports menu prints the
// enhanced statement, its Accounting menu makes the new year's file and takes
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

private:
    ActionPreferiti* reportSempliceAction = nullptr;
    QAction* nuovoAnnoAction = nullptr;
    QAction* saldiAperturaAction = nullptr;
};
