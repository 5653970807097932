#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/dlgbase.h"

class KivComboBox;
class KivPairModel;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;

// "Columns setup" of one view: the display and base properties of each
// column, their order, new columns and deleted ones. Edits a copy; the
// caller reads Colonne() after acceptance. Deleted columns stay in the copy,
// marked deleted, hidden and without names, after the listed ones, so that
// the caller can empty their fields. A refused name or XML name is posted to
// the program's message list and keeps the dialog on that column; after Ok
// the dialog closes without it.
class DlgListaCampi : public DlgBase
{
    Q_OBJECT

public:
    DlgListaCampi(const ColonnaList& vista, int riga, const QString& testo, QWidget* parent);

    // True hides the buttons that add and delete columns.
    void SetColonneBloccate(bool bloccate);
    ColonnaList& Colonne() { return colonne; }
    const ColonnaList& Colonne() const { return colonne; }

protected slots:
    void AggiungiCampo();
    void CancellaCampo();
    void SpostaSu();
    void SpostaGiu();
    void CmSelChangeListaCampi(const QModelIndex& corrente);
    void ItemChanged(QStandardItem* item);
    void CmModificaNomeCampo();
    void CmModificaNomeCampoXml();
    void CmModificaDescription();
    void CmModificaVisibile();
    void EmitModifica();
    bool LeggiDatiDialog();
    void AggiornaDatiDlg();
    void AggiornaFieldsList();
    bool SalvaCampo();
    void VisualizzaCampo();

private:
    void buildForm();
    void fillItem(QStandardItem* item, const TipoColonna& colonna) const;
    // The working copy in the order of the list, deleted columns after.
    void syncOrderFromList();
    void sposta(int passo);
    void selectNcd(int ncd);
    QStandardItem* itemOfNcd(int ncd) const;
    void showNoColumn();

    ColonnaList colonne;
    TipoColonna campo { true };
    bool modificato = false;
    // While the list is refilled its signals describe no user action.
    bool caricando = false;
    QStandardItemModel* model = nullptr;
    KivPairModel* tipi = nullptr;
    KivPairModel* stili = nullptr;
    KivPairModel* allineamenti = nullptr;

    QListView* lista = nullptr;
    QTabWidget* pagine = nullptr;
    QLineEdit* headerEdit = nullptr;
    QLineEdit* header2Edit = nullptr;
    QLineEdit* descriptionEdit = nullptr;
    QLineEdit* formatEdit = nullptr;
    QDoubleSpinBox* widthSpin = nullptr;
    KivComboBox* styleCombo = nullptr;
    KivComboBox* alignmentCombo = nullptr;
    QCheckBox* wrapCheck = nullptr;
    QCheckBox* protectedCheck = nullptr;
    QCheckBox* excludeCheck = nullptr;
    QCheckBox* visibleCheck = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* xmlNameEdit = nullptr;
    KivComboBox* typeCombo = nullptr;
    QSpinBox* maxLengthSpin = nullptr;
    QSpinBox* minLengthSpin = nullptr;
    QLineEdit* maxValueEdit = nullptr;
    QLineEdit* minValueEdit = nullptr;
    QSpinBox* decimalsSpin = nullptr;
    QLabel* numberLabel = nullptr;
    QCheckBox* capsCheck = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* downButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
};
