#include "ui/dialogs/dlgstileriga.h"

#include "base/models/kivpairmodel.h"
#include "base/tables/listacontcampo.h"
#include "base/tables/stileriga.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

namespace {
// The pair model's column of the style names.
constexpr int ColonnaTesto = 1;
} // namespace

DlgStileRiga::DlgStileRiga(int stile, QWidget* parent)
    : DlgBase(parent)
{
    setWindowTitle(tr("Modify style"));
    resize(280, 360);
    auto* layout = new QVBoxLayout(this);
    stiliListView = new QListView(this);
    stiliListView->setObjectName(QStringLiteral("stiliListView"));
    stiliListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stiliListView->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(stiliListView);
    layout->addWidget(buttons);

    stili = new KivPairModel(this);
    stili->kivFill(StileRiga::CreaListaSceltaStili(true));
    stiliListView->setModel(stili);
    stiliListView->setModelColumn(ColonnaTesto);
    // Compared as numbers: the default style may be stored as an empty key.
    for (int riga = 0; riga < stili->rowCount(); ++riga) {
        if (stili->kivGetKey(riga).toInt() == stile) {
            stiliListView->selectionModel()->setCurrentIndex(
                stili->index(riga, ColonnaTesto), QItemSelectionModel::ClearAndSelect);
            break;
        }
    }
    connect(stiliListView, &QListView::doubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int DlgStileRiga::GetStile() const
{
    const QModelIndexList scelti = stiliListView->selectionModel()->selectedIndexes();
    return scelti.isEmpty() ? 0 : stili->kivGetKey(scelti.first().row()).toInt();
}
