#pragma once

#include "ui/dialogs/dlgbase.h"

class AddonsLibrary;
class IFilter;
class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QVBoxLayout;

namespace Ui {

// The form of the add-on details: one row a header attribute.
class DlgDetailsAddon
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QLabel* addonLabel = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* descriptionValueLabel = nullptr;
    QLabel* doctypeLabel = nullptr;
    QLabel* doctypeValueLabel = nullptr;
    QLabel* docpropertiesLabel = nullptr;
    QLabel* docpropertiesValueLabel = nullptr;
    QLabel* taskLabel = nullptr;
    QLabel* taskValueLabel = nullptr;
    QLabel* pathLabel = nullptr;
    QLabel* pathValueLabel = nullptr;
    QLabel* uriLabel = nullptr;
    QLabel* uriValueLabel = nullptr;
    QLabel* publisherLabel = nullptr;
    QLabel* publisherValueLabel = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* dateValueLabel = nullptr;
    QLabel* disableLabel = nullptr;
    QCheckBox* disableCheckBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui

// "App Details": the identity and header attributes of one add-on, and its
// switch for every document, written to the library and saved on Ok. The
// add-on and the library stay the caller's.
class DlgDetailsAddon : public DlgBase, public Ui::DlgDetailsAddon
{
    Q_OBJECT

public:
    DlgDetailsAddon(AddonsLibrary* library, IFilter* addon, QWidget* parent);
    ~DlgDetailsAddon() override;

protected slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();

private:
    IFilter* m_addon;
    AddonsLibrary* m_library;
};
