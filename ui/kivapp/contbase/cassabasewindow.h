#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

class ActionPreferiti;
class ContCassa;

// The window of income-and-expense documents; its Reports menu prints the
// enhanced statement. GUI thread only.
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

public slots:
    // The enhanced statement of favourite `nome` in the print preview; a
    // file without accounting start or end date is refused with a message.
    bool ReportSempliceVisualizza(QString nome, VisualizzaFlags flag);

private:
    ActionPreferiti* reportSempliceAction = nullptr;
};
