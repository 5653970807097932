#pragma once

#include "ui/kivapp/filtri/menuaddonsresource.h"

class ContBase;
class QAction;

// The Datev menu of a double-entry document window: the Datev module's own
// scripts and, while the accounts table lacks them, the command that adds
// the two Datev columns. GUI thread only.
class MenuAddonsDatev : public MenuAddonsResource
{
    Q_OBJECT

public:
    MenuAddonsDatev(KivDataWindow* window, QWidget* parent);

    // A double-entry book only.
    bool IsCompatible() override;

    // Null until a rebuild offered the command.
    QAction* GetColonneDatevAction() const { return actionColonneDatev; }

public slots:
    void AggiornaMenu() override;
    // Adds the Datev columns to the accounts table as one undo step and
    // shows that table in the view that holds them; false without a
    // double-entry book.
    bool AggiungiColonneDatev();

private:
    ContBase* contDoppia() const;

    QAction* actionColonneDatev = nullptr;
};
