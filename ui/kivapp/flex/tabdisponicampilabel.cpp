#include "ui/kivapp/flex/tabdisponicampilabel.h"

#include "base/tables/tipocolonna.h"
#include "kivapp/flex/strustampaetichette.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <functional>

namespace {

// The template scanned once: an escape is copied with its backslash, a
// "<...>" that `sostituisci` recognises is replaced, anything else copied.
QString trasforma(const QString& testo, const std::function<QString(const QString&)>& sostituisci)
{
    QString risultato;
    const int n = testo.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char('\\') && i + 1 < n
            && (testo.at(i + 1) == QLatin1Char('\\') || testo.at(i + 1) == QLatin1Char('<')
                || testo.at(i + 1) == QLatin1Char('>'))) {
            risultato += c;
            risultato += testo.at(++i);
            continue;
        }
        if (c == QLatin1Char('<')) {
            const int fine = testo.indexOf(QLatin1Char('>'), i + 1);
            if (fine >= i + 2) {
                const QString nuovo = sostituisci(testo.mid(i + 1, fine - i - 1));
                if (!nuovo.isEmpty()) {
                    risultato += QLatin1Char('<') + nuovo + QLatin1Char('>');
                    i = fine;
                    continue;
                }
            }
        }
        risultato += c;
    }
    return risultato;
}

} // namespace

TabDisponiCampiLabel::TabDisponiCampiLabel(
    StruStampaEtichette& parametri, const ColonnaList& colonne, QWidget* parent)
    : TabWidgetBase(parent)
    , parametri(parametri)
    , colonne(colonne)
{
    setWindowTitle(tr("Label"));
    resize(459, 405);
    auto* layout = new QVBoxLayout(this);
    auto* divisore = new QSplitter(Qt::Vertical, this);
    auto* campi = new QGroupBox(tr("Field list"), divisore);
    campi->setObjectName(QStringLiteral("groupBox"));
    auto* campiLayout = new QVBoxLayout(campi);
    fieldsListView = new QListView(campi);
    fieldsListView->setObjectName(QStringLiteral("fieldsListView"));
    fieldsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fieldsListView->setDragDropMode(QAbstractItemView::NoDragDrop);
    addFieldButton = new QPushButton(tr("Add &Field"), campi);
    addFieldButton->setObjectName(QStringLiteral("addFieldButton"));
    campiLayout->addWidget(fieldsListView);
    campiLayout->addWidget(addFieldButton);
    auto* vista = new QGroupBox(tr("View labels"), divisore);
    vista->setObjectName(QStringLiteral("groupBox_3"));
    auto* vistaLayout = new QVBoxLayout(vista);
    labelCompositionTextEdit = new QPlainTextEdit(vista);
    labelCompositionTextEdit->setObjectName(QStringLiteral("labelCompositionTextEdit"));
    labelCompositionTextEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    labelCompositionTextEdit->setTabChangesFocus(true);
    labelCompositionTextEdit->setAcceptDrops(false);
    vistaLayout->addWidget(labelCompositionTextEdit);
    divisore->addWidget(campi);
    divisore->addWidget(vista);
    layout->addWidget(divisore);
    preserveLinesSpacesCheckBox
        = checkBox("preserveLinesSpacesCheckBox", tr("&Preserve line feeds and spaces"));
    layout->addWidget(preserveLinesSpacesCheckBox);
    connect(fieldsListView, &QListView::doubleClicked, this,
        qOverload<const QModelIndex&>(&TabDisponiCampiLabel::CmAddCampoInLabel));
    connect(addFieldButton, &QPushButton::clicked, this,
        qOverload<>(&TabDisponiCampiLabel::CmAddCampoInLabel));
    AggiornaDatiDialog();
}

void TabDisponiCampiLabel::AggiornaDatiDialog()
{
    labelCompositionTextEdit->setPlainText(GetTestoLabel());
    preserveLinesSpacesCheckBox->setChecked(parametri.preservaLineFeeds);
    aggiornata = true;
    AggiornaListaCampi();
}

void TabDisponiCampiLabel::AggiornaListaCampi()
{
    delete modello;
    modello = new QStandardItemModel(this);
    for (int pos = 0; pos < colonne.length(); ++pos) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(pos);
        auto* voce = new QStandardItem(colonna.GetNomeCampo());
        voce->setData(colonna.GetNrCampoDati(), Qt::UserRole);
        voce->setEditable(false);
        modello->appendRow(voce);
    }
    fieldsListView->setModel(modello);
}

void TabDisponiCampiLabel::AggiornaListaCampi(const ColonnaList& lista)
{
    colonne = lista;
    if (aggiornata)
        AggiornaListaCampi();
}

bool TabDisponiCampiLabel::LeggiDatiDialog()
{
    SetTestoLabel();
    parametri.preservaLineFeeds = preserveLinesSpacesCheckBox->isChecked();
    return true;
}

void TabDisponiCampiLabel::CmAddCampoInLabel()
{
    CmAddCampoInLabel(fieldsListView->currentIndex());
}

void TabDisponiCampiLabel::CmAddCampoInLabel(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int ncd = index.data(Qt::UserRole).toInt();
    if (ncd == 0 || !colonne.NcdExist(ncd))
        return;
    labelCompositionTextEdit->insertPlainText(
        QLatin1Char('<') + colonne.GetColonnaByNcd(ncd).GetNomeCampo() + QLatin1Char('>'));
}

QString TabDisponiCampiLabel::GetTestoLabel()
{
    return trasforma(parametri.testoLabel, [this](const QString& dentro) {
        bool numero = false;
        const int ncd = dentro.toInt(&numero, 10);
        return numero && colonne.NcdExist(ncd) ? colonne.GetColonnaByNcd(ncd).GetNomeCampo()
                                               : QString();
    });
}

void TabDisponiCampiLabel::SetTestoLabel()
{
    parametri.testoLabel
        = trasforma(labelCompositionTextEdit->toPlainText(), [this](const QString& dentro) {
              int ncd = 0;
              return colonne.NomeCampoGetNcd(dentro, ncd, true) && ncd > 0 ? QString::number(ncd)
                                                                           : QString();
          });
}
