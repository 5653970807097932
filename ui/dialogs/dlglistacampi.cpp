#include "ui/dialogs/dlglistacampi.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DlgListaCampi::DlgListaCampi(
    const ColonnaList& vista, int position, const QString& header, QWidget* parent)
    : DlgBase(parent)
    , vista(vista)
{
    QString title = tr("Columns setup");
    if (!header.isEmpty())
        title += QStringLiteral(" (") + header + QLatin1Char(')');
    setWindowTitle(title);
    for (int i = 0; i < vista.length(); ++i)
        columns << vista.GetColonnaAtPosition(i);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("columns"));
    row->addWidget(list);
    auto* buttons = new QVBoxLayout;
    auto* up = new QPushButton(tr("Up"), this);
    auto* down = new QPushButton(tr("Down"), this);
    addButton = new QPushButton(tr("Add"), this);
    addButton->setObjectName(QStringLiteral("addColumn"));
    deleteButton = new QPushButton(tr("Delete"), this);
    deleteButton->setObjectName(QStringLiteral("deleteColumn"));
    for (QPushButton* button : { up, down, addButton, deleteButton })
        buttons->addWidget(button);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    auto* form = new QFormLayout;
    headerEdit = new QLineEdit(this);
    headerEdit->setObjectName(QStringLiteral("header"));
    form->addRow(tr("Header"), headerEdit);
    layout->addLayout(form);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);

    fill();
    list->setCurrentRow(qBound(0, position, columns.size() - 1));
    currentChanged();
    connect(list, &QListWidget::currentRowChanged, this, &DlgListaCampi::currentChanged);
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int i = list->row(item);
        if (i >= 0 && i < columns.size())
            columns[i].SetVisible(item->checkState() == Qt::Checked);
    });
    connect(headerEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int i = list->currentRow();
        if (i < 0 || i >= columns.size())
            return;
        columns[i].SetIntestazione1(text);
        const QSignalBlocker blocker(list);
        list->item(i)->setText(text);
    });
    connect(up, &QPushButton::clicked, this, [this]() { move(-1); });
    connect(down, &QPushButton::clicked, this, [this]() { move(1); });
    connect(addButton, &QPushButton::clicked, this, &DlgListaCampi::addColumn);
    connect(deleteButton, &QPushButton::clicked, this, &DlgListaCampi::deleteColumn);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DlgListaCampi::SetColonneBloccate(bool blocked)
{
    addButton->setHidden(blocked);
    deleteButton->setHidden(blocked);
}

void DlgListaCampi::fill()
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const TipoColonna& colonna : qAsConst(columns)) {
        const QString text = colonna.GetIntestazione1().isEmpty() ? colonna.GetNomeCampo()
                                                                  : colonna.GetIntestazione1();
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(colonna.IsVisible() ? Qt::Checked : Qt::Unchecked);
    }
}

void DlgListaCampi::currentChanged()
{
    const int i = list->currentRow();
    headerEdit->setEnabled(i >= 0 && i < columns.size());
    headerEdit->setText(
        i >= 0 && i < columns.size() ? columns.at(i).GetIntestazione1() : QString());
}

void DlgListaCampi::move(int step)
{
    const int from = list->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= columns.size())
        return;
    columns.move(from, to);
    fill();
    list->setCurrentRow(to);
}

void DlgListaCampi::addColumn()
{
    int ncd = vista.GetNuovoNcd();
    for (const TipoColonna& colonna : qAsConst(columns))
        ncd = std::max(ncd, colonna.GetNrCampoDati() + 1);
    const QString name = QStringLiteral("Column%1").arg(ncd);
    TipoColonna colonna(name, ncd, TipoDefCampo(TVC_TESTO), 300);
    colonna.SetNomeCampoXML(name);
    colonna.SetIntestazione1(name);
    columns.append(colonna);
    fill();
    list->setCurrentRow(columns.size() - 1);
}

void DlgListaCampi::deleteColumn()
{
    const int i = list->currentRow();
    if (i < 0 || i >= columns.size())
        return;
    TipoColonna colonna = columns.takeAt(i);
    colonna.SetCancellata(true);
    deleted.append(colonna);
    fill();
    list->setCurrentRow(std::min(i, int(columns.size()) - 1));
}

ColonnaList DlgListaCampi::Colonne() const
{
    ColonnaList out = vista;
    out.clearColonne();
    for (const TipoColonna& colonna : columns)
        out.append(colonna);
    for (const TipoColonna& colonna : deleted)
        out.append(colonna);
    return out;
}
