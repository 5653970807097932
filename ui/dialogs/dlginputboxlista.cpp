/*
 * Lets the user pick from a list, type into a line, or both. The list comes from a caller's model
 * or from one built here out of a ListaContCampo, and either way showModel attaches it. Moving to
 * a row copies its text into the line, while the row's key is read separately from the model. Set
 * the list before choosing a row or key, because those calls do nothing without a model.
 */
#include "ui/dialogs/dlginputboxlista.h"

#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "portal/helpmgr.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// The pair model's column of the texts shown.
constexpr int ColonnaTesto = 1;
} // namespace

// The empty title selects the default "Select value", and the empty help id leaves help to the
// base class.
DlgInputBoxLista::DlgInputBoxLista(const QString& messaggio, QWidget* parent)
    : DlgInputBoxLista(QString(), messaggio, QString(), parent)
{
}

DlgInputBoxLista::DlgInputBoxLista(
    const QString& titolo, const QString& messaggio, const QString& helpId_, QWidget* parent)
    : DlgBase(parent)
    , helpId(helpId_)
{
    resize(312, 316);
    setWindowTitle(titolo.isEmpty() ? QCoreApplication::translate("DlgInputBoxLista", "Select value")
                                    : titolo);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    messageLabel = new QLabel(QCoreApplication::translate("DlgInputBoxLista", "Message"), this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // Plain text keeps Qt from interpreting markup in a message.
    messageLabel->setTextFormat(Qt::PlainText);
    valuesListView = new QListView(this);
    valuesListView->setObjectName(QStringLiteral("valuesListView"));
    valueLineEdit = new QLineEdit(this);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(messageLabel);
    verticalLayout->addWidget(valuesListView);
    verticalLayout->addWidget(valueLineEdit);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    verticalLayout->addWidget(buttonBox);

    if (messaggio.isEmpty())
        messageLabel->hide();
    else
        messageLabel->setText(messaggio);
    valuesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    valuesListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    valuesListView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(valuesListView, &QListView::doubleClicked, this,
        &DlgInputBoxLista::ListaValoriDoubleClick);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgInputBoxLista::helpRequested);
}

// Setting a model gives the view a new selection model, so the connection has to be made after
// setModel and again for each new list. With null, the key lookups return nothing.
void DlgInputBoxLista::showModel(KivPairModel* nuovo)
{
    model = nuovo;
    if (!model)
        return;
    valuesListView->setModel(model);
    valuesListView->setModelColumn(ColonnaTesto);
    connect(valuesListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &DlgInputBoxLista::ListaValoriCurrentChanged);
}

void DlgInputBoxLista::SetListaValori(KivPairModel* nuovo)
{
    showModel(nuovo);
}

void DlgInputBoxLista::SetListaValori(const ListaContCampo& lista)
{
    auto* proprio = new KivPairModel(this);
    proprio->kivFill(lista);
    // Only a model built by this method is deleted here; one passed to the other overload remains
    // its caller's. Qt's view lets go of a model that is destroyed, and showModel then points to
    // the new one.
    delete modelloProprio;
    modelloProprio = proprio;
    showModel(proprio);
}

void DlgInputBoxLista::SetConLista(bool mostra)
{
    valuesListView->setVisible(mostra);
}

void DlgInputBoxLista::SetConTestoInput(bool mostra)
{
    valueLineEdit->setVisible(mostra);
}

void DlgInputBoxLista::SetSelectionMode(QAbstractItemView::SelectionMode modo)
{
    valuesListView->setSelectionMode(modo);
}

// Changing the current row also overwrites the text line, so a text of one's own must be set with
// SetTestoScelto afterwards.
void DlgInputBoxLista::SetListaIndice(int riga)
{
    if (model)
        valuesListView->setCurrentIndex(model->index(riga, ColonnaTesto));
}

// An unknown key leaves the current choice as it is.
void DlgInputBoxLista::SetChiaveScelta(const QString& chiave)
{
    if (!model)
        return;
    const int riga = model->kivFindRowFromKey(chiave, KivPairModel::matchEqual);
    if (riga >= 0)
        SetListaIndice(riga);
}

void DlgInputBoxLista::SetTestoScelto(const QString& testo)
{
    valueLineEdit->setText(testo);
}

// Follows the current row and not the line: text typed afterwards does not move the list, so key
// and text may differ.
QString DlgInputBoxLista::ChiaveScelta() const
{
    const QModelIndex corrente = valuesListView->currentIndex();
    if (!model || !corrente.isValid())
        return QString();
    return model->kivGetKey(corrente.row());
}

QStringList DlgInputBoxLista::ChiaviSelezionate() const
{
    QStringList chiavi;
    if (!model || !valuesListView->selectionModel())
        return chiavi;
    // selectedRows reports only rows selected across all columns. The view shows just the text
    // column, so this depends on the SelectRows behaviour set in the constructor.
    for (const QModelIndex& indice : valuesListView->selectionModel()->selectedRows(0))
        chiavi.append(model->kivGetKey(indice.row()));
    return chiavi;
}

QString DlgInputBoxLista::TestoScelto() const
{
    return valueLineEdit->text();
}

// An invalid index, as when no row is current any more, yields an empty string and clears the
// line.
void DlgInputBoxLista::ListaValoriCurrentChanged(const QModelIndex& current)
{
    valueLineEdit->setText(current.data(Qt::DisplayRole).toString());
}

// The click has already made the row current, so the line holds its text when the dialog closes.
void DlgInputBoxLista::ListaValoriDoubleClick(const QModelIndex&)
{
    accept();
}

void DlgInputBoxLista::helpRequested()
{
    if (helpId.isEmpty())
        DlgBase::helpRequested();
    else
        HelpMgr::ShowTopic(helpId);
}
