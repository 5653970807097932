#pragma once

#include <QObject>

class KivComboBox;
class KivPairModel;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QWidget;
class TabPreferito;

// The "Composition:" row of a page dialog with favourites: a label and a
// combo box of the favourites above the pages, shown only while there are
// two favourites or more. The dialog owns it; the row layout belongs to the
// dialog's main layout only while it is shown there.
class RigaPreferiti : public QObject
{
    Q_OBJECT

public:
    // The label is translated in the dialog class's context.
    RigaPreferiti(QBoxLayout* mainLayout, QWidget* dialog, const char* context);
    ~RigaPreferiti() override;

    KivComboBox* combo() const { return comboBox; }
    KivPairModel* model() const { return pairModel; }
    bool inserted() const { return inLayout; }

    // Refills the list from the page, shows or hides the row and selects the
    // favourite being edited.
    void aggiorna(TabPreferito& pagina);

private:
    QBoxLayout* mainLayout = nullptr;
    QHBoxLayout* row = nullptr;
    QLabel* label = nullptr;
    KivComboBox* comboBox = nullptr;
    KivPairModel* pairModel = nullptr;
    bool inLayout = false;
};
