#pragma once

#include "ui/kivdatawindow.h"

class ContBase;

// The window of accounting documents, base of the double-entry and
// income-expense windows: recheck and recalculate run the engine's
// recalculations. GUI thread only.
class ContaBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    ContaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document or for an engine of another kind.
    ContBase* GetContBase() const;
    IParametriEditor* PreferitiGetEditor(QString id) override;

public slots:
    void RicalcolaTotali() override;
    void RicontrollaContabilita() override;
};
