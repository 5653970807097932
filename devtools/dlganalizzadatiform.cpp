#include "devtools/dlganalizzadatiform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

void DlgAnalizzaDati::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgAnalizzaDati"));
    dialog->resize(798, 542);
    dialog->setWindowTitle(QStringLiteral("Verifica traduzioni"));

    verticalLayout_5 = new QVBoxLayout(dialog);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins margins = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(6, margins.top(), margins.right(), margins.bottom());
    label = new QLabel(QStringLiteral("Cerca"), dialog);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    lineEditTestoFiltro = new QLineEdit(dialog);
    lineEditTestoFiltro->setObjectName(QStringLiteral("lineEditTestoFiltro"));
    horizontalLayout->addWidget(lineEditTestoFiltro);
    verticalLayout->addLayout(horizontalLayout);
    tableView = new QTableView(dialog);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setSortingEnabled(true);
    tableView->setWordWrap(false);
    verticalLayout->addWidget(tableView);
    horizontalLayout_3->addLayout(verticalLayout);

    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    const QSizePolicy listPolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    groupBox = new QGroupBox(QStringLiteral("Filtro corrente"), dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    verticalLayout_2 = new QVBoxLayout(groupBox);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    listViewFiltri = new QListView(groupBox);
    listViewFiltri->setObjectName(QStringLiteral("listViewFiltri"));
    listViewFiltri->setSizePolicy(listPolicy);
    listViewFiltri->setMinimumWidth(250);
    verticalLayout_2->addWidget(listViewFiltri);
    btnAggiungi = new QToolButton(groupBox);
    btnAggiungi->setObjectName(QStringLiteral("btnAggiungi"));
    btnAggiungi->setText(QStringLiteral("Aggiungi"));
    btnAggiungi->setPopupMode(QToolButton::MenuButtonPopup);
    btnAggiungi->setAutoRaise(true);
    verticalLayout_2->addWidget(btnAggiungi);
    btnAnnulla = new QToolButton(groupBox);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setText(QStringLiteral("Rimuovi ultimo"));
    btnAnnulla->setAutoRaise(true);
    verticalLayout_2->addWidget(btnAnnulla);
    btnRipristina = new QToolButton(groupBox);
    btnRipristina->setObjectName(QStringLiteral("btnRipristina"));
    btnRipristina->setText(QStringLiteral("Rimuovi tutti"));
    btnRipristina->setAutoRaise(true);
    verticalLayout_2->addWidget(btnRipristina);
    verticalLayout_4->addWidget(groupBox);
    verticalLayout_4->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    groupBox_2 = new QGroupBox(QStringLiteral("Filtri predefiniti"), dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    verticalLayout_3 = new QVBoxLayout(groupBox_2);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    listViewFiltriPredefiniti = new QListView(groupBox_2);
    listViewFiltriPredefiniti->setObjectName(QStringLiteral("listViewFiltriPredefiniti"));
    listViewFiltriPredefiniti->setSizePolicy(listPolicy);
    listViewFiltriPredefiniti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalLayout_3->addWidget(listViewFiltriPredefiniti);
    verticalLayout_4->addWidget(groupBox_2);
    verticalLayout_4->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_3->addLayout(verticalLayout_4);
    verticalLayout_5->addLayout(horizontalLayout_3);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    btnCopyToClipboard = new QPushButton(QStringLiteral("Copia tabella in clipboard"), dialog);
    btnCopyToClipboard->setObjectName(QStringLiteral("btnCopyToClipboard"));
    horizontalLayout_2->addWidget(btnCopyToClipboard);
    horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    horizontalLayout_2->addWidget(buttonBox);
    verticalLayout_5->addLayout(horizontalLayout_2);
}

} // namespace Ui
