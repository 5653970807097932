#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/dlgbase.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Columns setup" of one column view: order, visibility and header of each
// column, new text columns and deleted ones. Edits a copy; Colonne gives the
// edited view, with deleted columns still in it, marked deleted, so that
// the table can empty their fields.
class DlgListaCampi : public DlgBase
{
    Q_OBJECT

public:
    DlgListaCampi(const ColonnaList& vista, int position, const QString& header, QWidget* parent);

    // True hides the buttons that add and delete columns.
    void SetColonneBloccate(bool blocked);
    ColonnaList Colonne() const;

private:
    void fill();
    void currentChanged();
    void move(int step);
    void addColumn();
    void deleteColumn();

    ColonnaList vista;
    QList<TipoColonna> columns;
    QList<TipoColonna> deleted;
    QListWidget* list = nullptr;
    QLineEdit* headerEdit = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
};
