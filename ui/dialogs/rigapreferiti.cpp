/*
 * Builds the row once and afterwards only moves it in and out of the main layout, with inLayout
 * recording who must delete it. The label and combo box stay children of the dialog throughout.
 */
#include "ui/dialogs/rigapreferiti.h"

#include "base/values/kivpairmodel.h"
#include "ui/dialogs/tabpreferito.h"
#include "ui/widgets/kivcombobox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

RigaPreferiti::RigaPreferiti(QBoxLayout* mainLayout_, QWidget* dialog, const char* context)
    : QObject(dialog)
    , mainLayout(mainLayout_)
{
    pairModel = new KivPairModel(dialog);
    row = new QHBoxLayout;
    label = new QLabel(QCoreApplication::translate(context, "Composition:"), dialog);
    comboBox = new KivComboBox(dialog);
    comboBox->setKivPairModel(pairModel);
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(label);
    row->addWidget(comboBox);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mainLayout->insertLayout(0, row);
    inLayout = true;
}

RigaPreferiti::~RigaPreferiti()
{
    // A row taken out of the main layout has no parent left to delete it.
    if (!inLayout)
        delete row;
}

void RigaPreferiti::aggiorna(TabPreferito& pagina)
{
    pagina.GetListaPreferiti(*pairModel);
    if (pairModel->rowCount() < 2) {
        if (inLayout) {
            // removeItem() does not hide the widgets, since they belong to the dialog and would
            // otherwise stay visible where they were.
            mainLayout->removeItem(row);
            label->hide();
            comboBox->hide();
            inLayout = false;
        }
    } else if (!inLayout) {
        mainLayout->insertLayout(0, row);
        label->show();
        comboBox->show();
        inLayout = true;
    }
    comboBox->setCurrentIndex(
        pairModel->kivFindRowFromKey(pagina.IdPreferitoCorrente(), KivPairModel::matchEqual));
}
