#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QModelIndex>

class FBiblio;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// Registers returned items: the open loans, narrowed by an item id (then
// all loans of its borrower), a title or a name; the ticked ones get
// today's return date as one undo step. GUI thread only.
class DlgRitornoLibri : public DlgBase
{
    Q_OBJECT

public:
    // Item data of column 0 beside the check box.
    enum Ruolo {
        RuoloItem = Qt::UserRole,
        RuoloContatto,
        RuoloData,
        RuoloNrUnico,
    };

    DlgRitornoLibri(FBiblio* biblio, QWidget* parent);

    QLineEdit* editBookId = nullptr;
    QLabel* labelContact = nullptr;
    QTableView* tableViewBooks = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void CreaListaBooks(QString text);
    bool RegistraBooksReturn();
    void TableBooksDoubleClick(QModelIndex index);

private:
    FBiblio* biblio;
    QStandardItemModel* model = nullptr;
};
