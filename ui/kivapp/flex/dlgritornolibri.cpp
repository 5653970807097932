/*
 * Lists the loans not yet returned and writes today's return date into the ticked ones. The search
 * field drives it all: every change of its text rebuilds the list through CreaListaBooks, and both
 * the double click and the end of a registration work by changing that text. The model holds only
 * display copies; column 0 carries each loan's unique row number, by which RegistraBooksReturn
 * finds the real row again. The ticks live only in the model, so a rebuild discards those set by
 * hand.
 */
#include "ui/kivapp/flex/dlgritornolibri.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fbiblio.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column numbers of the loans table, used both to read the fields of a row and to fetch the
// headings.
constexpr int ItemsId = 3802;
constexpr int ItemsDescription = 3803;
constexpr int ContactsId = 3800;
constexpr int ContactsDescription = 3801;
constexpr int Date = 3400;
constexpr int DateExpiration = 3403;
constexpr int DateReturn = 3405;

QString displayDate(const TipoRiga& riga, int ncd)
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(riga.CampoDatiGetString(ncd), QString());
}

// No editable flag, so the cell can be selected but not typed over.
QStandardItem* cellOf(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

DlgRitornoLibri::DlgRitornoLibri(FBiblio* biblio, QWidget* parent)
    : DlgBase(parent)
    , biblio(biblio)
{
    setObjectName(QStringLiteral("DlgRitornoLibri"));
    setWindowTitle(tr("Items return "));
    resize(568, 370);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* label = new QLabel(tr("Search items"), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    editBookId = new QLineEdit(this);
    editBookId->setObjectName(QStringLiteral("editBookId"));
    editBookId->setClearButtonEnabled(true);
    label->setBuddy(editBookId);
    verticalLayout->addWidget(editBookId);
    auto* label2 = new QLabel(tr("Contact"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    verticalLayout->addWidget(label2);
    labelContact = new QLabel(this);
    labelContact->setObjectName(QStringLiteral("labelContact"));
    labelContact->setFrameShape(QFrame::Box);
    verticalLayout->addWidget(labelContact);
    auto* label3 = new QLabel(tr("Items non yet returned. Check upon return."), this);
    label3->setObjectName(QStringLiteral("label_3"));
    verticalLayout->addWidget(label3);
    tableViewBooks = new QTableView(this);
    tableViewBooks->setObjectName(QStringLiteral("tableViewBooks"));
    verticalLayout->addWidget(tableViewBooks);
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Makes Enter register the ticked items.
    buttonBox->button(QDialogButtonBox::Apply)->setDefault(true);
    verticalLayout->addWidget(buttonBox);

    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgRitornoLibri::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgRitornoLibri::helpRequested);
    // Apply does not emit accepted(), so its own click is connected; the dialog stays open for the
    // next items.
    connect(buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
        &DlgRitornoLibri::RegistraBooksReturn);
    model = new QStandardItemModel(tableViewBooks);
    tableViewBooks->setModel(model);
    tableViewBooks->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewBooks->verticalHeader()->hide();
    CreaListaBooks(QString());
    // textChanged also fires on setText and clear, which TableBooksDoubleClick and
    // RegistraBooksReturn rely on to refresh the list.
    connect(editBookId, &QLineEdit::textChanged, this, &DlgRitornoLibri::CreaListaBooks);
    connect(editBookId, &QLineEdit::textEdited, this, &DlgRitornoLibri::CreaListaBooks);
    connect(
        tableViewBooks, &QTableView::doubleClicked, this, &DlgRitornoLibri::TableBooksDoubleClick);
}

// Tries `text` as an item id first, then widens to all loans of that item's borrower; if this
// gives nothing, it searches all open loans for the text. For "B12" lent to contact "7", the label
// shows 7 and the list holds everything 7 still has, with B12 ticked.
void DlgRitornoLibri::CreaListaBooks(QString text)
{
    // Read before clear(), which removes the columns and with them a width set by hand. It is 0 on
    // the first call, when there are no columns yet.
    const int larghezza3 = tableViewBooks->columnWidth(3);
    model->clear();
    if (!biblio)
        return;
    RigaList lista;
    QString contatto;
    if (!text.isEmpty()) {
        lista = biblio->GetListaBooksDaRitornare(text, QString());
        if (lista.count() > 0)
            contatto = lista.at(0)->CampoDatiGetString(ContactsId);
    }
    // Empty when no loan matched the id, which also wipes the borrower of the previous search.
    labelContact->setText(contatto);
    // A matched loan without a contact skips this and keeps the result of the id lookup.
    if (!contatto.isEmpty())
        lista = biblio->GetListaBooksDaRitornare(QString(), contatto);
    if (lista.count() == 0) {
        const RigaList tutti = biblio->GetListaBooksDaRitornare(QString(), QString());
        for (int i = 0; i < tutti.count(); ++i) {
            const TipoRiga* riga = tutti.at(i);
            // Empty text counts as found from the start, so each open loan is listed. Otherwise
            // one field containing the text, in any case, is enough: "ros" finds "Rossi".
            bool trovato = text.isEmpty();
            for (int ncd : riga->contDati.Ncds()) {
                if (trovato)
                    break;
                trovato = riga->CampoDatiGetString(ncd).contains(text, Qt::CaseInsensitive);
            }
            if (trovato)
                lista.AddRiga(*riga, false);
        }
    }
    for (int i = 0; i < lista.count(); ++i) {
        const TipoRiga& riga = *lista.at(i);
        const QString articolo = riga.CampoDatiGetString(ItemsId);
        auto* primo = new QStandardItem(articolo);
        primo->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Only an exact id, apart from case, is ticked in advance: "b12" ticks B12 but not B123,
        // nor the borrower's other items.
        primo->setCheckState(
            articolo.compare(text, Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked);
        primo->setData(articolo, RuoloItem);
        primo->setData(riga.CampoDatiGetString(ContactsId), RuoloContatto);
        primo->setData(displayDate(riga, Date), RuoloData);
        // A position in this list says nothing about the position in the loans table; the unique
        // number does.
        primo->setData(riga.nrUnico, RuoloNrUnico);
        model->appendRow(
            { primo, cellOf(displayDate(riga, Date)), cellOf(displayDate(riga, DateExpiration)),
                cellOf(riga.CampoDatiGetString(ItemsDescription)),
                cellOf(riga.CampoDatiGetString(ContactsDescription)) });
    }
    KivCartella* cartella = biblio->GetCartella();
    KDTabDati* prestiti = cartella ? cartella->GetTabDati(FBiblio::IdLoans) : nullptr;
    QStringList intestazioni;
    for (int ncd : { ItemsId, Date, DateExpiration, ItemsDescription, ContactsDescription })
        intestazioni.append(prestiti ? prestiti->GetColonna(ncd).GetIntestazione1() : QString());
    // clear() removed the headings too, so they are set at each rebuild. This also gives an empty
    // list its columns; without a loans table the headings are blank.
    model->setHorizontalHeaderLabels(intestazioni);
    for (int c : { 0, 1, 2 })
        tableViewBooks->resizeColumnToContents(c);
    // The description column keeps the width the person gave it, while the others follow their
    // content.
    if (larghezza3 > 0)
        tableViewBooks->setColumnWidth(3, larghezza3);
    tableViewBooks->resizeColumnToContents(4);
}

bool DlgRitornoLibri::RegistraBooksReturn()
{
    KivCartella* cartella = biblio ? biblio->GetCartella() : nullptr;
    KDTabDati* prestiti = cartella ? cartella->GetTabDati(FBiblio::IdLoans) : nullptr;
    if (prestiti) {
        const RigaList* righe = prestiti->GetRigheMap(RigaList::ListaBase);
        // Taken once, so all items of one registration get the same date.
        const QString oggi = CDate::DataOggi();
        RigaList modificate;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QStandardItem* primo = model->item(r, 0);
            if (!primo || primo->checkState() != Qt::Checked)
                continue;
            int indice = -1;
            // A loan no longer in the table is skipped, and the remaining ticked ones are still
            // registered.
            if (!righe->GetNrRiga(primo->data(RuoloNrUnico).toLongLong(), indice))
                continue;
            // The date goes into a copy; the table's own row must stay unchanged until the undo
            // command below replaces it.
            TipoRiga copia = *righe->at(indice);
            copia.CampoDatiSet(DateReturn, oggi);
            modificate.AddRiga(copia, false);
        }
        // With nothing ticked, no undo step is made and nobody is notified.
        if (modificate.count() > 0) {
            cartella->TabDatiRigheModifyConUndoEConNotify(
                prestiti, modificate, false, true, nullptr);
            biblio->ChangeNotifyAfterCommand(true);
        }
    }
    // Clearing the field rebuilds the list through textChanged. An already empty field emits no
    // signal, so the list is then rebuilt directly and the returned items disappear.
    if (!editBookId->text().isEmpty())
        editBookId->clear();
    else
        CreaListaBooks(QString());
    return true;
}

void DlgRitornoLibri::TableBooksDoubleClick(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Whichever column was clicked, the item id is taken from column 0. Setting it as the search
    // text lists the borrower's loans with this item ticked; if the text is already the same,
    // nothing is rebuilt.
    editBookId->setText(model->index(index.row(), 0).data().toString());
}
