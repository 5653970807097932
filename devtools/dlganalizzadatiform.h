#pragma once

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace Ui {

// The widgets of the data analysis dialog, laid out on the dialog by setupUi.
class DlgAnalizzaDati
{
public:
    void setupUi(QDialog* dialog);

    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEditTestoFiltro = nullptr;
    QTableView* tableView = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QListView* listViewFiltri = nullptr;
    QToolButton* btnAggiungi = nullptr;
    QToolButton* btnAnnulla = nullptr;
    QToolButton* btnRipristina = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QListView* listViewFiltriPredefiniti = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnCopyToClipboard = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
