#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ColonnaReport;
class QLabel;
class QPushButton;

// The "Colors" page of a report column: its text and background colours,
// written into the column the moment the user picks or resets one, so a
// caller that must be able to cancel passes a copy.
class TabColori : public TabWidgetBase
{
    Q_OBJECT

public:
    TabColori(ColonnaReport& colonna, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }

private:
    // The colour dialog of the toolkit, never the platform's; false when
    // the user cancels.
    bool scegliColore(QString& nome);
    void mostra(QLabel* campione, const QString& nome);

    ColonnaReport& colonna;
    QLabel* textColorLabel = nullptr;
    QLabel* backgroundColorLabel = nullptr;
    QPushButton* textChangeButton = nullptr;
    QPushButton* textDefaultButton = nullptr;
    QPushButton* backgroundChangeButton = nullptr;
    QPushButton* backgroundDefaultButton = nullptr;
};
