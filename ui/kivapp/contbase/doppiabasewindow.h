#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

class ActionPreferiti;
class ContDoppia;

// The window of double-entry documents; its Reports menu prints the balance
// sheet by account classes. GUI thread only.
class DoppiaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT

public:
    DoppiaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document or for an engine of another kind.
    ContDoppia* GetContDoppia() const;
    IParametriEditor* PreferitiGetEditor(QString id) override;
    bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag) override;
    using KivDataWindow::PreferitiVisualizza;
    void retranslateUi() override;

public slots:
    // The balance sheet by classes of favourite `nome` in the print preview.
    bool BilancioVisualizza(QString nome, VisualizzaFlags flag);

private:
    ActionPreferiti* bilancioAction = nullptr;
};
