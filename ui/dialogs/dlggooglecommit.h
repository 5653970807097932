#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "ui/dialogs/dlgbase.h"

#include <QAbstractTableModel>
#include <QMap>

class QCheckBox;
class QDialogButtonBox;
class QTreeView;
class QVBoxLayout;

// The changes of a send, one line per contact: kind of change, coloured,
// a check box and the name; a modified contact's tooltip lists each changed
// field with its old and new value.
class viewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    viewModel(const RigaList& rows, const RigaList& groupRows, const ColonnaList& columns,
        const QMap<int, QString>& typeNames, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setAllChecked(bool checked);
    QString changesToolTip(int row) const;
    const RigaList& Rows() const { return rows; }

private:
    int changeType(int row) const;

    RigaList rows;
    const RigaList& groupRows;
    ColonnaList columns;
    QMap<int, QString> typeNames;
};

// Asks which of the contact changes go to the contacts service.
class DlgGoogleCommit : public DlgBase
{
    Q_OBJECT

public:
    DlgGoogleCommit(RigaList rows, const RigaList& groupRows, const ColonnaList& columns, QWidget* parent);
    ~DlgGoogleCommit() override;

    RigaList getContactsToSend() const;
    // Opens the dialog for a send; the marks come back in `rows` on OK.
    static bool Ask(RigaList& rows, const RigaList& groupRows, const ColonnaList& columns);

public slots:
    void retranslateUi();
    void checkAllChanged();

private:
    void setupUi();

    QVBoxLayout* verticalLayout = nullptr;
    QTreeView* viewsList = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QCheckBox* checkAll = nullptr;
    viewModel* model = nullptr;
};
