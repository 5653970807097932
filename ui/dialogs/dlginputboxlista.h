#pragma once

#include <QAbstractItemView>
#include <QDialog>
#include <QStringList>

class KivPairModel;
class ListaContCampo;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;

// Lets the user choose one or several entries of a list of records: the
// rows show field 3, their keys are field 1. The line below the list holds
// the text of the current row and may be hidden.
class DlgInputBoxLista : public QDialog
{
    Q_OBJECT

public:
    // An empty message hides the label above the list.
    DlgInputBoxLista(const QString& messaggio, QWidget* parent);

    void SetHelpId(const QString& id) { helpId = id; }
    void SetListaValori(const ListaContCampo& lista);
    void SetConTestoInput(bool mostra);
    // Single selection unless set otherwise.
    void SetSelectionMode(QAbstractItemView::SelectionMode modo);
    // The keys of the rows with a selected cell, in the order of the selection.
    QStringList ChiaviSelezionate() const;
    QString TestoScelto() const;

    // Modal, with the progress display paused.
    int exec() override;

private:
    void helpRequested() const;
    void currentChanged();

    KivPairModel* model = nullptr;
    QLabel* etichetta = nullptr;
    QListView* lista = nullptr;
    QLineEdit* testo = nullptr;
    QDialogButtonBox* pulsanti = nullptr;
    QString helpId;
};
