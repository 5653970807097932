#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QAbstractItemView>
#include <QStringList>

class KivPairModel;
class ListaContCampo;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;

// Lets the user choose one or several entries of a key and value list,
// optionally typing a free text in the line below it. A list must be set
// before keys are set or read.
class DlgInputBoxLista : public DlgBase
{
    Q_OBJECT

public:
    // An empty message hides the label above the list.
    DlgInputBoxLista(const QString& messaggio, QWidget* parent);
    // A non-empty title replaces "Select value".
    DlgInputBoxLista(
        const QString& titolo, const QString& messaggio, const QString& helpId, QWidget* parent);

    // The caller's model, not owned.
    void SetListaValori(KivPairModel* model);
    // Field 1 of each record is the key, field 3 the text shown.
    void SetListaValori(const ListaContCampo& lista);
    void SetConLista(bool mostra);
    void SetConTestoInput(bool mostra);
    void SetHelpId(const QString& id) { helpId = id; }
    // Single selection unless set otherwise.
    void SetSelectionMode(QAbstractItemView::SelectionMode modo);
    void SetListaIndice(int riga);
    // Nothing when no row has exactly this key.
    void SetChiaveScelta(const QString& chiave);
    void SetTestoScelto(const QString& testo);
    // Empty without a current row.
    QString ChiaveScelta() const;
    QStringList ChiaviSelezionate() const;
    QString TestoScelto() const;

    QListView* listView() const { return valuesListView; }
    QLineEdit* lineEdit() const { return valueLineEdit; }
    QLabel* label() const { return messageLabel; }

public slots:
    void helpRequested() override;

protected slots:
    void ListaValoriCurrentChanged(const QModelIndex& current);
    void ListaValoriDoubleClick(const QModelIndex& index);

private:
    void showModel(KivPairModel* model);

    QLabel* messageLabel = nullptr;
    QListView* valuesListView = nullptr;
    QLineEdit* valueLineEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    KivPairModel* model = nullptr;
    KivPairModel* modelloProprio = nullptr;
    QString helpId;
};
