/*
 * Offers a list of key and text pairs and remembers the key of the row picked. The constructor
 * fills the view and selects the row of the given key; LeggiDatiDialog later turns the current row
 * back into a key.
 */
#include "ui/dialogs/tabselezionadalista.h"

#include "base/values/kivpairmodel.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

TabSelezionaDaLista::TabSelezionaDaLista(ListaContCampo lista, QString chiave, QWidget* parent)
    : TabWidgetBase(parent)
    , lista(std::move(lista))
    , chiave(std::move(chiave))
{
    setObjectName(QStringLiteral("TabSelezionaDaLista"));
    setWindowTitle(tr("Sort column"));
    fieldsList = new QListView(this);
    fieldsList->setObjectName(QStringLiteral("fieldsList"));
    fieldsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // selectedRows() reports rows selected in full, so GetSelezione relies on whole-row selection
    // although the view shows just column 1.
    fieldsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fieldsList->setSelectionMode(QAbstractItemView::SingleSelection);
    valueLineEdit = new QLineEdit(this);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    valueLabel = new QLabel(tr("&Value"), this);
    valueLabel->setObjectName(QStringLiteral("valueLabel"));
    valueLabel->setBuddy(valueLineEdit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(fieldsList, 0, 0, 1, 2);
    layout->addWidget(valueLabel, 1, 0);
    layout->addWidget(valueLineEdit, 1, 1);
    valueLabel->hide();
    valueLineEdit->hide();
    MettiTestiInListBox();
}

void TabSelezionaDaLista::MettiTestiInListBox()
{
    delete model;
    model = new KivPairModel(this);
    fieldsList->setModel(model);
    fieldsList->setModelColumn(1);
    model->kivFill(lista);
    // Must follow kivFill, as the row is looked up in the filled model. An unknown key leaves the
    // lookup negative and chiave unchanged.
    const int riga = model->kivFindRowFromKey(chiave);
    if (riga >= 0)
        fieldsList->setCurrentIndex(model->index(riga, 1));
}

// A refresh keeps the user's current row; MettiTestiInListBox is what moves it back to chiave.
void TabSelezionaDaLista::AggiornaDatiDialog() { }

bool TabSelezionaDaLista::LeggiDatiDialog()
{
    const QModelIndex corrente = fieldsList->currentIndex();
    if (corrente.isValid())
        chiave = model->kivGetKey(corrente.row());
    return true;
}

QStringList TabSelezionaDaLista::GetSelezione() const
{
    QStringList chiavi;
    for (const QModelIndex& indice : fieldsList->selectionModel()->selectedRows())
        chiavi.append(model->kivGetKey(indice.row()));
    return chiavi;
}
