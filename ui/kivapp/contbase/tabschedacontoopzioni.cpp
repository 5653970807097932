/*
 * Edits the layout, view and sort options of an account card record held by reference. The
 * constructor creates the controls, prepares the lists of sortable columns and views, fills the
 * models from them and finally loads the record. The combo boxes show texts, while the keys in the
 * models are the column and view numbers that LeggiDatiDialog converts back to integers.
 */
#include "ui/kivapp/contbase/tabschedacontoopzioni.h"

#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Upper limit applied when the spin box is read, not while typing: an entry of 50 is stored as 20.
constexpr int maxLineeMinSez = 20;

// Makes one combo box entry, with the key in field 1 and the displayed text in field 3.
ContCampo voce(const QString& chiave, const QString& testo)
{
    ContCampo campi;
    campi.CampoDatiSet(1, chiave);
    campi.CampoDatiSet(3, testo);
    return campi;
}

QComboBox* combo(QWidget* parent, const char* name, KivPairModel* model)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setModel(model);
    box->setModelColumn(1);
    return box;
}

// Finds the row of a key. An unknown key gives the first row, and -1 is returned only when the
// model is empty.
int rowOrFirst(const KivPairModel* model, const QString& key)
{
    const int riga = model->kivFindRowFromKey(key);
    if (riga >= 0)
        return riga;
    return model->rowCount() > 0 ? 0 : -1;
}

} // namespace

TabSchedaContoOpzioni::TabSchedaContoOpzioni(
    ContBase* file, SchedaConto_Parametri& params, QWidget* parent)
    : TabWidgetBase(parent)
    , file(file)
    , params(params)
{
    setObjectName(QStringLiteral("TabSchedaContoOpzioni"));
    setWindowTitle(tr("Options"));
    linesbeforeSpinBox = new QSpinBox(this);
    linesbeforeSpinBox->setObjectName(QStringLiteral("linesbeforeSpinBox"));
    linesbeforeLabel = new QLabel(tr("&Lines before end of page"), this);
    linesbeforeLabel->setObjectName(QStringLiteral("linesbeforeLabel"));
    linesbeforeLabel->setBuddy(linesbeforeSpinBox);
    oneAccountCheckBox = checkBox("oneAccountCheckBox", tr("One account per &page"));
    repeatHeadersCheckBox = checkBox("repeatHeadersCheckBox", tr("Repeat &column's headers"));
    includeAccountsCheckBox
        = checkBox("includeAccountsCheckBox", tr("Include &accounts with no transactions"));
    includePreviousYearCheckBox
        = checkBox("includePreviousYearCheckBox", tr("Include &previous year transactions"));
    hideClosedInvoicesCheckBox
        = checkBox("hideClosedInvoicesCheckBox", tr("Customers/&Suppliers: hide closed invoices"));
    includePreviousYearCheckBox->setEnabled(false);
    hideClosedInvoicesCheckBox->setEnabled(false);
    includePreviousYearCheckBox->hide();
    hideClosedInvoicesCheckBox->hide();

    modelloSort = new KivPairModel(this);
    modelloViste = new KivPairModel(this);
    viewLabel = new QLabel(tr("View:"), this);
    viewLabel->setObjectName(QStringLiteral("viewLabel"));
    viewComboBox = combo(this, "viewComboBox", modelloViste);
    sortLabel = new QLabel(tr("Sort by column:"), this);
    sortLabel->setObjectName(QStringLiteral("sortLabel"));
    sortComboBox = combo(this, "sortComboBox", modelloSort);

    auto* layout = new QVBoxLayout(this);
    auto* righe = new QHBoxLayout;
    righe->addWidget(linesbeforeLabel);
    righe->addWidget(linesbeforeSpinBox);
    layout->addLayout(righe);
    for (QCheckBox* box : { oneAccountCheckBox, repeatHeadersCheckBox, includeAccountsCheckBox,
             includePreviousYearCheckBox, hideClosedInvoicesCheckBox })
        layout->addWidget(box);
    layout->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(viewLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(viewComboBox, 0, 1);
    grid->addWidget(sortLabel, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(sortComboBox, 1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    resize(337, 287);

    // The lists must be in the models before AggiornaDatiDialog searches them for the record's
    // keys; with empty models it would select no row.
    PreparaListaCampiSort();
    modelloSort->kivFill(listaSort);
    PreparaListaViste();
    modelloViste->kivFill(listaViste);
    AggiornaDatiDialog();
}

// Lists the date columns of the transactions table, after an entry for no sorting. Without a file
// or that table the list stays empty, and LeggiDatiDialog then stores 0.
void TabSchedaContoOpzioni::PreparaListaCampiSort()
{
    listaSort = ListaContCampo();
    KDTabDati* mov = file ? file->tabMov : nullptr;
    if (!mov)
        return;
    listaSort.AddContCampo(
        voce(QString(), ContaText(ContaText::TXT_SORTFIELD_NONE, -1).translate(nullptr)));
    const ColonnaList& colonne = mov->GetVisteList().GetListaCampi();
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        // Only columns of type TVC_DATA can be chosen for sorting.
        if (colonna.GetDefCampo().tipo != TVC_DATA)
            continue;
        // The description is preferred and the heading takes its place when it is empty. The field
        // name follows in brackets, so a column Date with the field DocDate reads "Date [DocDate]"
        // and columns with equal texts can be told apart.
        QString testo = colonna.GetDescrizione();
        if (testo.isEmpty())
            testo = colonna.GetIntestazione1();
        testo += QStringLiteral(" [") + colonna.GetNomeCampo() + QLatin1Char(']');
        listaSort.AddContCampo(voce(QString::number(colonna.GetNrCampoDati()), testo));
    }
}

// Lists the default entry, with key -1, and then the visible views of the account card table,
// keyed by view number. If the table is missing, the default is the only entry.
void TabSchedaContoOpzioni::PreparaListaViste()
{
    listaViste = ListaContCampo();
    if (!file)
        return;
    listaViste.AddContCampo(voce(QStringLiteral("-1"), tr("(Default)")));
    KDTabDati* scheda = file->tabSchedaConto;
    if (!scheda)
        return;
    const ColonneVisteContainer& viste = scheda->GetVisteList();
    for (int i = 0; i < viste.CountViste(); ++i) {
        const ColonnaList vista = viste.GetVistaAt(i);
        if (vista.IsVisibile())
            listaViste.AddContCampo(
                voce(QString::number(vista.GetNrVista()), vista.GetNomeVista()));
    }
}

void TabSchedaContoOpzioni::AggiornaDatiDialog()
{
    sortComboBox->setCurrentIndex(
        rowOrFirst(modelloSort, CStringNumero::ConvFromInt(params.periodo.ncdCampoPerSort)));
    // A view that is not listed, for example one that is not visible, is displayed as the first
    // entry, (Default).
    viewComboBox->setCurrentIndex(
        rowOrFirst(modelloViste, QString::number(params.nrVistaSelezionata)));
    // A negative number in the record leaves the spin box at its current value.
    if (params.lineeMinSez >= 0)
        linesbeforeSpinBox->setValue(params.lineeMinSez);
    oneAccountCheckBox->setChecked(params.conFinePagina);
    repeatHeadersCheckBox->setChecked(params.stIntColSez);
    includeAccountsCheckBox->setChecked(params.ancheSenzaMovimento);
}

// Writes the controls to the record and accepts every input.
bool TabSchedaContoOpzioni::LeggiDatiDialog()
{
    params.conFinePagina = oneAccountCheckBox->isChecked();
    params.stIntColSez = repeatHeadersCheckBox->isChecked();
    params.ancheSenzaMovimento = includeAccountsCheckBox->isChecked();
    params.lineeMinSez = qMin(linesbeforeSpinBox->value(), maxLineeMinSez);
    const int sort = sortComboBox->currentIndex();
    // With no row selected there is no key to read, so 0 is stored; the view below follows the
    // same rule, while choosing (Default) stores its key, -1.
    params.periodo.ncdCampoPerSort = sort >= 0 ? modelloSort->kivGetKey(sort).toInt() : 0;
    const int vista = viewComboBox->currentIndex();
    params.nrVistaSelezionata = vista >= 0 ? modelloViste->kivGetKey(vista).toInt() : 0;
    return true;
}
