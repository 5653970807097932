/*
 * Drives the export dialogs over a book opened from disk and compares them with
 * ConvertTo_Parametri, the object they edit. A dialog loads the parameters when it is built and
 * writes them back on accept(), while a rejected one leaves them alone. shell() and editor() turn
 * a format into its dialog or favourites editor, so one test body can serve all five formats;
 * setEveryField() moves the parameters off their defaults, and xmlOf() gives a text to compare
 * them by. The WindowFixture comes first in each test, because the book is read through its
 * manager.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/services/apptext.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgconverttoexcelbase.h"
#include "ui/dialogs/dlgconverttohtmlbase.h"
#include "ui/dialogs/dlgconverttojcsvbase.h"
#include "ui/dialogs/dlgconverttopdfbase.h"
#include "ui/dialogs/dlgconverttoxmlbase.h"
#include "ui/dialogs/tabconverttohtmloptions.h"
#include "ui/dialogs/tabconverttopdfbase.h"
#include "ui/dialogs/tabconverttoxmlbase.h"
#include "ui/documentwindow/covertoeditors.h"
#include "ui/kivapp/contbase/dlgconverttopdfcontabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Builds a book, writes it to the fixture's folder and reads it back, so that it has a file of its
// own against which relative names can be resolved. Returns null if building or writing fails.
// Callers do not delete the result and use it only while the fixture lives.
KivCartella* openBook(WindowFixture& f)
{
    std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    const QString path = f.doc(QStringLiteral("book.ac2"));
    if (!libro || !writeDocumentFile(*libro, path))
        return nullptr;
    return f.mgr->LeggiDaFile(path, QString(), false);
}

// The labels from left to right, so a comparison checks the order of the pages as well as their
// presence.
QStringList tabTexts(DlgTabBase& dialog)
{
    QStringList testi;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        testi.append(dialog.tabWidget()->tabText(i));
    return testi;
}

QString xmlOf(const ConvertTo_Parametri& parametri)
{
    QDomDocument documento;
    // A node belongs to the document that made it, so it is imported, with its children, before it
    // can be appended to this one.
    documento.appendChild(documento.importNode(parametri.ToXml(), true));
    return documento.toString();
}

// What the XML form of the parameters leaves out but the pages edit.
bool sameOutsideXml(const ConvertTo_Parametri& a, const ConvertTo_Parametri& b)
{
    return a.selectionOnly == b.selectionOnly;
}

// Every field the pages edit set to a valid value other than its default.
void setEveryField(ConvertTo_Parametri& p)
{
    p.csFileName = QStringLiteral("out/other.file");
    // The flags are flipped and not set, which gives a non-default value whatever the default is.
    // Start from fresh parameters: a second call would turn the flags back.
    p.shellExecute = !p.shellExecute;
    p.creaNomiCelle = !p.creaNomiCelle;
    p.creaNomiTabelle = !p.creaNomiTabelle;
    p.usaNomiXML = !p.usaNomiXML;
    p.proteggiTabelle = !p.proteggiTabelle;
    // The outer spaces are deliberate: a page that trimmed the text would fail the round trip.
    p.csIntestazione1 = QStringLiteral("  First ");
    p.csIntestazione2 = QStringLiteral("Second");
    p.csIntestazione3 = QStringLiteral("Third");
    p.useStyleSheet = !p.useStyleSheet;
    p.useInternalStyleSheet = !p.useInternalStyleSheet;
    p.csFileNameStyleSheet = QStringLiteral("style/sheet.css");
    p.embedStyleSheet = !p.embedStyleSheet;
    p.soloColonneVisibili = !p.soloColonneVisibili;
    p.conTableBorder = !p.conTableBorder;
    p.conTitoliColonne = !p.conTitoliColonne;
    p.conSaltoPagina = !p.conSaltoPagina;
    p.esportaComeDati = !p.esportaComeDati;
    p.includiViewList = !p.includiViewList;
    p.includiFileInfo = !p.includiFileInfo;
    p.includiFieldList = !p.includiFieldList;
    p.includiRowAttributes = !p.includiRowAttributes;
    p.conNumeroPagina = !p.conNumeroPagina;
    p.numerazionePagineProgressiva = !p.numerazionePagineProgressiva;
    p.conData = !p.conData;
    p.formatoPagina = QStringLiteral("letter");
    p.ricalcolaTutto = !p.ricalcolaTutto;
    p.selectionOnly = true;
    for (int i = 0; i < p.GetIncludeItemCount(); ++i) {
        ConvertTo_Parametri::Item* item = p.GetInlcudeItemByIndex(i);
        // The print flag is flipped for each table, so the order in which the page stores its rows
        // matters too.
        item->SetPrint(!item->GetPrint());
        const ListaContCampo& viste = item->GetViewList();
        // A table with a single view has no other one to choose, so it keeps what it has.
        if (viste.count() > 1) {
            ContCampo seconda;
            viste.GetContCampoAtIndex(1, seconda);
            QString chiave;
            // Field 1 of a view entry is the key that SetView() takes; the name shown to the user
            // is in field 3.
            seconda.CampoDatiGet(1, chiave);
            item->SetView(chiave);
        }
    }
}

// The dialog edits the parameters through this reference, so they have to outlive it.
std::unique_ptr<DlgTabBase> shell(int tipo, KivCartella* libro, ConvertTo_Parametri& parametri)
{
    switch (tipo) {
    case ConvertTo_Parametri::Excel:
        return std::make_unique<DlgConvertToExcelBase>(libro, parametri, nullptr);
    case ConvertTo_Parametri::Html:
        return std::make_unique<DlgConvertToHtmlBase>(libro, parametri, nullptr);
    case ConvertTo_Parametri::Xml:
        return std::make_unique<DlgConvertToXmlBase>(libro, parametri, 7, nullptr);
    case ConvertTo_Parametri::JCsv:
        return std::make_unique<DlgConvertToJCsvBase>(libro, parametri, nullptr);
    // Pdf comes here, and so would a number that is none of the other four.
    default:
        return std::make_unique<DlgConvertToPdfBase>(libro, parametri, nullptr);
    }
}

// The same choice as shell(), but for the editors behind the favourites, which hold parameters of
// their own.
std::unique_ptr<CovertToEditorBase> editor(int tipo, KivCartella* libro)
{
    switch (tipo) {
    case ConvertTo_Parametri::Excel:
        return std::make_unique<CovertToExcelEditor>(libro);
    case ConvertTo_Parametri::Html:
        return std::make_unique<CovertToHtmlEditor>(libro);
    case ConvertTo_Parametri::Xml:
        return std::make_unique<CovertToXmlEditor>(libro);
    case ConvertTo_Parametri::JCsv:
        return std::make_unique<CovertToJCsvEditor>(libro);
    default:
        return std::make_unique<CovertToPdfEditor>(libro);
    }
}

// The formats that everyShellRoundTripsItsParameters() goes through. A new one needs a case in
// shell() and editor() as well, or it would be tested as Pdf.
const int Formats[] = { ConvertTo_Parametri::Excel, ConvertTo_Parametri::Html,
    ConvertTo_Parametri::Xml, ConvertTo_Parametri::JCsv, ConvertTo_Parametri::Pdf };

} // namespace

class DlgConvertToTest : public QObject
{
    Q_OBJECT

private slots:
    void eachShellShowsItsPagesAndTitle();
    void theIncludePageListsTablesWithTheirViews();
    void aFavouriteEditsTheIncludePageAndKeepsItsTab();
    void browseKeepsNamesRelativeToTheDocument_data();
    void browseKeepsNamesRelativeToTheDocument();
    void theOptionPagesLoadAndStoreTheirFields();
    void thePdfPageSizesAndRestartNumbering();
    void everyShellRoundTripsItsParameters();
};

void DlgConvertToTest::eachShellShowsItsPagesAndTitle()
{
    WindowFixture f;
    KivCartella* libro = openBook(f);
    QVERIFY(libro);
    // The text has a place for the format's name, so one string serves four of the titles.
    const QString righe = AppText(AppText::ARCHIVIA_RIGHE_TO, -1);
    struct {
        int tipo;
        QString title;
        // The pages as first built.
        QStringList tabs;
        // The pages after SetTabIncludeBase(false). Html, for example, goes from three tabs to
        // "Base" and "Html Options", while Pdf keeps both of its pages.
        QStringList rowTabs;
    } cases[] = {
        { ConvertTo_Parametri::Excel, righe.arg("Excel"), { "Base", "Include" }, { "Base" } },
        { ConvertTo_Parametri::Html, righe.arg("Html"), { "Base", "Include", "Html Options" },
            { "Base", "Html Options" } },
        { ConvertTo_Parametri::Xml, righe.arg("Xml"), { "Base", "Include" }, { "Base" } },
        { ConvertTo_Parametri::JCsv, righe.arg("JCsv"), { "Base", "Include" }, { "Base" } },
        { ConvertTo_Parametri::Pdf, "Print rows to Pdf", { "Base", "Include" },
            { "Base", "Include" } },
    };
    for (const auto& c : cases) {
        ConvertTo_Parametri parametri(c.tipo, libro, nullptr);
        parametri.InitValues();
        std::unique_ptr<DlgTabBase> dialog = shell(c.tipo, libro, parametri);
        QCOMPARE(dialog->windowTitle(), c.title);
        QCOMPARE(tabTexts(*dialog), c.tabs);
        // The file label is the line's buddy, so its "&" is a shortcut, not text.
        auto* nome = dialog->findChild<QLineEdit*>(QStringLiteral("csFileName"));
        bool conBuddy = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            conBuddy = conBuddy || label->buddy() == nome;
        QVERIFY(conBuddy);
        // The cast gives null for a shell of another base class, which then skips the switch and
        // must already show its final pages.
        if (auto* conv = qobject_cast<DlgConvertToBase*>(dialog.get())) {
            // The same value again does not rebuild: the current tab stays.
            conv->setCurrentTabIndex(1);
            conv->SetTabIncludeBase(true);
            QCOMPARE(conv->currentTabIndex(), 1);
            // A changed value does rebuild the pages: "Include" has to be gone in the comparison
            // below.
            conv->SetTabIncludeBase(false);
        }
        QCOMPARE(tabTexts(*dialog), c.rowTabs);
    }
    // The PDF rows dialog has no header lines and no restart numbering.
    ConvertTo_Parametri pdf(ConvertTo_Parametri::Pdf, libro, nullptr);
    DlgConvertToPdfBase dialog(libro, pdf, nullptr);
    // isVisibleTo() tells whether the field would show if the dialog did, so the dialog need not
    // be opened. isVisible() would be false for all of them.
    QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("csIntestazione1"))->isVisibleTo(&dialog));
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("numerazionePagineProgressiva"))
                 ->isVisibleTo(&dialog));

    // The whole accounting file has headers and restart numbering but no
    // selection to export.
    DlgConvertToPdfContaBase conta(libro, pdf, nullptr);
    // The same parameters are used again, so the differences come from the dialog class alone.
    QCOMPARE(conta.windowTitle(), QStringLiteral("Export file to Pdf"));
    QCOMPARE(tabTexts(conta), (QStringList { "Base", "Include" }));
    QVERIFY(conta.findChild<QLineEdit*>(QStringLiteral("csIntestazione1"))->isVisibleTo(&conta));
    QVERIFY(conta.findChild<QCheckBox*>(QStringLiteral("numerazionePagineProgressiva"))
                ->isVisibleTo(&conta));
    QVERIFY(!conta.findChild<QCheckBox*>(QStringLiteral("soloSelezione"))->isVisibleTo(&conta));
}

void DlgConvertToTest::theIncludePageListsTablesWithTheirViews()
{
    WindowFixture f;
    KivCartella* libro = openBook(f);
    ConvertTo_Parametri parametri(ConvertTo_Parametri::Html, libro, nullptr);
    parametri.InitValues();
    // Guards the row numbers used below and shows that the book has tables to list.
    QVERIFY(parametri.GetIncludeItemCount() > 2);
    // The first table with two views or more, its stored view unknown.
    int conViste = -1;
    // Stops at the first match, because the condition also asks that none was found yet.
    for (int i = 0; i < parametri.GetIncludeItemCount() && conViste < 0; ++i)
        if (parametri.GetInlcudeItemByIndex(i)->GetViewList().count() > 1)
            conViste = i;
    QVERIFY(conViste >= 0);
    // Points into parametri, not into the copy given to the dialog, so it can still be used for
    // the expected values after the dialog has been accepted.
    ConvertTo_Parametri::Item* item = parametri.GetInlcudeItemByIndex(conViste);
    // A name that no view has: the page must fall back to the first view instead of showing none.
    item->SetView(QStringLiteral("NoSuchView"));
    const ConvertTo_Parametri prima = parametri;
    const QString primaXml = xmlOf(prima);

    // The dialog works on a copy. The last comparison with primaXml would fail if copies shared
    // their table items.
    ConvertTo_Parametri copia = parametri;
    DlgConvertToHtmlBase dialog(libro, copia, nullptr);
    auto* lista = dialog.findChild<QListView*>(QStringLiteral("tablesListView"));
    auto* vista = dialog.findChild<QComboBox*>(QStringLiteral("viewComboBox"));
    auto* modello = qobject_cast<QStandardItemModel*>(lista->model());
    QCOMPARE(modello->rowCount(), parametri.GetIncludeItemCount());
    // No table is selected yet, so there are no views to choose from.
    QVERIFY(!vista->isEnabled());
    ContCampo prima0;
    item->GetViewList().GetContCampoAtIndex(0, prima0);
    QString nomePrima;
    prima0.CampoDatiGet(3, nomePrima);
    // Although the stored view is unknown, the row shows the first view's name after the table's
    // description, in square brackets.
    QCOMPARE(modello->item(conViste)->text(), item->GetDescr() + " [" + nomePrima + "]");

    // Selecting a row loads its views into the box; the unknown name ends up at index 0.
    lista->setCurrentIndex(modello->index(conViste, 0));
    QVERIFY(vista->isEnabled());
    QCOMPARE(vista->currentIndex(), 0);
    // Kept for the check below: choosing a view rewrites the row's text and must not change its
    // tick.
    const Qt::CheckState stato = modello->item(conViste)->checkState();
    vista->setCurrentIndex(1);
    QVERIFY2(modello->item(conViste)->text().endsWith("[" + vista->currentText() + "]"),
        qPrintable(modello->item(conViste)->text()));
    QCOMPARE(modello->item(conViste)->checkState(), stato);
    // Unchecking a table and accepting stores false.
    modello->item(0)->setCheckState(Qt::Unchecked);
    dialog.accept();
    QVERIFY(!copia.GetInlcudeItemByIndex(0)->GetPrint());
    // The row shows the view's name but the parameters store its key, so the expected value is
    // field 1 of the second entry.
    QCOMPARE(copia.GetInlcudeItemByIndex(conViste)->GetView(), [&] {
        ContCampo seconda;
        item->GetViewList().GetContCampoAtIndex(1, seconda);
        QString chiave;
        seconda.CampoDatiGet(1, chiave);
        return chiave;
    }());
    // The caller's own parameters never saw the dialog.
    QCOMPARE(xmlOf(parametri), primaXml);

    // The spreadsheet shell offers no view.
    ConvertTo_Parametri excel(ConvertTo_Parametri::Excel, libro, nullptr);
    excel.InitValues();
    DlgConvertToExcelBase foglio(libro, excel, nullptr);
    // isHidden() is true only for a widget hidden on purpose, so it works although the dialog was
    // not shown.
    QVERIFY(foglio.findChild<QComboBox*>(QStringLiteral("viewComboBox"))->isHidden());
    auto* righe = qobject_cast<QStandardItemModel*>(
        foglio.findChild<QListView*>(QStringLiteral("tablesListView"))->model());
    // Without a view to choose, the row has the description and no bracket.
    QVERIFY(!righe->item(conViste)->text().contains(QLatin1Char('[')));
}

void DlgConvertToTest::aFavouriteEditsTheIncludePageAndKeepsItsTab()
{
    WindowFixture f;
    KivCartella* libro = openBook(f);
    IPreferiti preferiti = libro->GetKivAction()->Archivia_Preferiti(ConvertTo_Parametri::Html);
    CovertToHtmlEditor html(libro);
    // The name is a variable because ModificaPreferito() takes it by reference; the second call
    // uses it again.
    QString nome = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
    // Shared with the callback, which fills it while ModificaPreferito() is still blocked in its
    // dialog.
    auto seen = std::make_shared<QStringList>();
    answerEachModal(f.area.get(), 1, [seen](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgConvertToHtmlBase*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        *seen = tabTexts(*dialog);
        // Added last, after the tabs, as "Apply" or as empty text, so the end of the list tells
        // whether the button exists.
        seen->append(dialog->buttonBox()->button(QDialogButtonBox::Apply) ? "Apply" : "");
        // Index 2 is "Html Options", a tab other than the first, so that a remembered tab differs
        // from the usual start.
        dialog->setCurrentTabIndex(2);
        dialog->accept();
    });
    QVERIFY(html.ModificaPreferito(preferiti, nome, f.area.get()));
    QCOMPARE(seen->mid(0, 3), (QStringList { "Base", "Include", "Html Options" }));
    // Three pages checked by name, one more tab that a favourite's dialog adds, and the button's
    // entry make five.
    QCOMPARE(seen->size(), 5);
    QCOMPARE(seen->last(), QStringLiteral("Apply"));

    // Reopened, the dialog shows the tab it was left on.
    auto current = std::make_shared<int>(-2);
    answerEachModal(f.area.get(), 1, [current](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgConvertToHtmlBase*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        *current = dialog->currentTabIndex();
        dialog->reject();
    });
    // Read from the document again, so the second run does not depend on the first list object.
    IPreferiti riletti = libro->GetKivAction()->Archivia_Preferiti(ConvertTo_Parametri::Html);
    // A rejected dialog gives false, while the accepted one above gave true.
    QVERIFY(!html.ModificaPreferito(riletti, nome, f.area.get()));
    QCOMPARE(*current, 2);
}

void DlgConvertToTest::browseKeepsNamesRelativeToTheDocument_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    // Names are counted from the book's folder, docs: "docs/out.html" becomes "out.html", and a
    // file beside that folder gets a leading "../".
    QTest::newRow("inside") << "docs/out.html" << "out.html";
    QTest::newRow("subfolder") << "docs/sub/out.html" << "sub/out.html";
    QTest::newRow("outside") << "elsewhere/out.html" << "../elsewhere/out.html";
    // An empty choice stands for a cancelled file dialog, which must leave the typed name.
    QTest::newRow("cancelled") << "" << "typed.html";
}

void DlgConvertToTest::browseKeepsNamesRelativeToTheDocument()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    WindowFixture f;
    KivCartella* libro = openBook(f);
    // The folders have to exist before a file dialog can be pointed into them.
    QDir(f.root.path()).mkpath(QStringLiteral("docs/sub"));
    QDir(f.root.path()).mkpath(QStringLiteral("elsewhere"));
    ConvertTo_Parametri parametri(ConvertTo_Parametri::Html, libro, nullptr);
    parametri.InitValues();
    parametri.csFileName = QStringLiteral("typed.html");
    const QString styleBefore = parametri.csFileNameStyleSheet;
    DlgConvertToHtmlBase dialog(libro, parametri, nullptr);
    const QString path = chosen.isEmpty() ? QString() : QDir(f.root.path()).filePath(chosen);
    // Set up before the click, since click() returns only after the file dialog has been answered.
    answerFileDialogs(&dialog, { path }, 1);
    dialog.findChild<QPushButton*>(QStringLiteral("csFileNameBrowse"))->click();
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("csFileName"))->text(), stored);
    // Browse changes the page only; Ok stores it.
    QCOMPARE(parametri.csFileName, QStringLiteral("typed.html"));
    dialog.accept();
    QCOMPARE(parametri.csFileName, stored);
    // The style sheet has a Browse button of its own; this one must not touch its name.
    QCOMPARE(parametri.csFileNameStyleSheet, styleBefore);
}

void DlgConvertToTest::theOptionPagesLoadAndStoreTheirFields()
{
    WindowFixture f;
    KivCartella* libro = openBook(f);
    // New parameters open with their defaults.
    struct {
        int tipo;
        // Object names of the check boxes that must be ticked for fresh parameters, and below them
        // those that must not. They match the field names, apart from soloSelezione, which edits
        // selectionOnly.
        QStringList on;
        QStringList off;
    } defaults[] = {
        { ConvertTo_Parametri::Excel, { "creaNomiTabelle", "usaNomiXML", "proteggiTabelle" },
            { "shellExecute", "creaNomiCelle", "soloSelezione" } },
        { ConvertTo_Parametri::Html,
            { "shellExecute", "useStyleSheet", "useInternalStyleSheet", "soloColonneVisibili",
                "conTableBorder", "conTitoliColonne" },
            { "embedStyleSheet", "conSaltoPagina", "esportaComeDati", "soloSelezione" } },
        { ConvertTo_Parametri::Xml, { "shellExecute" },
            { "soloColonneVisibili", "includiViewList", "esportaComeDati", "soloSelezione" } },
        { ConvertTo_Parametri::JCsv, {},
            { "shellExecute", "soloColonneVisibili", "includiFileInfo", "includiFieldList",
                "includiViewList", "includiRowAttributes", "soloSelezione" } },
    };
    for (const auto& d : defaults) {
        ConvertTo_Parametri parametri(d.tipo, libro, nullptr);
        parametri.InitValues();
        std::unique_ptr<DlgTabBase> dialog = shell(d.tipo, libro, parametri);
        for (const QString& nome : d.on)
            QVERIFY2(dialog->findChild<QCheckBox*>(nome)->isChecked(), qPrintable(nome));
        for (const QString& nome : d.off)
            QVERIFY2(!dialog->findChild<QCheckBox*>(nome)->isChecked(), qPrintable(nome));
        // Fresh parameters have no selection to limit the export to, so the box is not only clear
        // but disabled.
        QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("soloSelezione"))->isEnabled());
    }
    {
        ConvertTo_Parametri parametri(ConvertTo_Parametri::Html, libro, nullptr);
        parametri.InitValues();
        // InitValues() takes the header from the book's own base data.
        QCOMPARE(parametri.csIntestazione1, libro->GetDatiBase().intestazione1);
        // Border and headers each from their own field; headers as typed.
        parametri.conTableBorder = true;
        // Opposite to the border, so that two boxes wired to the wrong field would show.
        parametri.conTitoliColonne = false;
        parametri.selectionOnly = true;
        DlgConvertToHtmlBase dialog(libro, parametri, nullptr);
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("conTableBorder"))->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("conTitoliColonne"))->isChecked());
        auto* selezione = dialog.findChild<QCheckBox*>(QStringLiteral("soloSelezione"));
        // Parameters that arrive with selectionOnly set enable the box, which can then be cleared.
        QVERIFY(selezione->isEnabled() && selezione->isChecked());
        selezione->setChecked(false);
        // The spaces must survive: headers are stored as typed.
        dialog.findChild<QLineEdit*>(QStringLiteral("csIntestazione2"))->setText(QStringLiteral("  x "));
        // A cleared header stays empty and does not fall back to the book's.
        dialog.findChild<QLineEdit*>(QStringLiteral("csIntestazione3"))->clear();
        dialog.accept();
        QVERIFY(parametri.conTableBorder);
        QVERIFY(!parametri.conTitoliColonne);
        QVERIFY(!parametri.selectionOnly);
        QCOMPARE(parametri.csIntestazione2, QStringLiteral("  x "));
        QVERIFY(parametri.csIntestazione3.isEmpty());
    }
    {
        // The XSLT Browse filters its own types and fills only its field.
        ConvertTo_Parametri parametri(ConvertTo_Parametri::Xml, libro, nullptr);
        parametri.InitValues();
        QVERIFY(parametri.csFileNameStyleSheet.isEmpty());
        parametri.csFileName = QStringLiteral("kept.xml");
        const QString xslt = f.doc(QStringLiteral("view.xslt"));
        // The file is really written, so that a dialog asking for an existing file can accept it.
        QVERIFY(cartmgrtest::writeBytes(xslt, "<xsl/>"));
        DlgConvertToXmlBase dialog(libro, parametri, 0, nullptr);
        auto filter = std::make_shared<QStringList>();
        answerEachModal(&dialog, 1, [filter, xslt](QWidget* modal, int) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (!files) {
                confirmModal(modal);
                return;
            }
            *filter = files->nameFilters();
            files->selectFile(xslt);
            // Queued, so that the dialog closes only after this callback has returned to its event
            // loop.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        });
        dialog.findChild<QPushButton*>(QStringLiteral("csFileNameStyleSheetBrowse"))->click();
        // value(0) gives empty text for an empty list, so a callback that did not run fails the
        // check instead of reading past the end.
        QVERIFY2(filter->value(0).contains("*.xslt") && filter->value(0).contains("*.xsl"),
            qPrintable(filter->join(';')));
        QCOMPARE(filter->size(), 2);
        dialog.accept();
        // The file lies beside the book, so the relative name is the bare file name.
        QCOMPARE(parametri.csFileNameStyleSheet, QStringLiteral("view.xslt"));
        QCOMPARE(parametri.csFileName, QStringLiteral("kept.xml"));
    }
}

void DlgConvertToTest::thePdfPageSizesAndRestartNumbering()
{
    WindowFixture f;
    KivCartella* libro = openBook(f);
    // No size, and one the dialog does not offer: both open as A4, and accepting stores that.
    for (const char* stored : { "", "B5" }) {
        ConvertTo_Parametri parametri(ConvertTo_Parametri::Pdf, libro, nullptr);
        parametri.formatoPagina = QLatin1String(stored);
        // The box means "restart" and the field "carry on", so they are opposites: true shows an
        // empty box, and ticking it stores false.
        parametri.numerazionePagineProgressiva = true;
        // This dialog does not show the header lines, so accepting it must leave their values
        // alone.
        parametri.csIntestazione3 = QStringLiteral("hidden but kept");
        DlgConvertToPdfBase dialog(libro, parametri, nullptr);
        auto* formato = dialog.findChild<QComboBox*>(QStringLiteral("formatoPagina"));
        QCOMPARE(formato->currentText(), QStringLiteral("A4"));
        auto* ricomincia = dialog.findChild<QCheckBox*>(QStringLiteral("numerazionePagineProgressiva"));
        QVERIFY(!ricomincia->isChecked());
        ricomincia->setChecked(true);
        dialog.accept();
        QCOMPARE(parametri.formatoPagina, QStringLiteral("A4"));
        QVERIFY(!parametri.numerazionePagineProgressiva);
        QCOMPARE(parametri.csIntestazione3, QStringLiteral("hidden but kept"));
    }
    ConvertTo_Parametri parametri(ConvertTo_Parametri::Pdf, libro, nullptr);
    parametri.formatoPagina = QStringLiteral("letter");
    // The page by itself, given an empty list. Reading it back replaces "letter" with an empty
    // format.
    TabConvertToPdfBase page(libro, parametri, ListaContCampo(), nullptr);
    // Stores the page's fields directly, without a dialog around it to accept.
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(parametri.formatoPagina.isEmpty());
    // Page numbers switch the restart box with them.
    auto* numeri = page.findChild<QCheckBox*>(QStringLiteral("conNumeroPagina"));
    auto* ricomincia = page.findChild<QCheckBox*>(QStringLiteral("numerazionePagineProgressiva"));
    // Switched on first, because a check box signals only real changes: switching it off is then
    // one, whatever the initial state.
    numeri->setChecked(true);
    numeri->setChecked(false);
    QVERIFY(!ricomincia->isEnabled());
    numeri->setChecked(true);
    QVERIFY(ricomincia->isEnabled());
}

void DlgConvertToTest::everyShellRoundTripsItsParameters()
{
    WindowFixture f;
    KivCartella* libro = openBook(f);
    for (int tipo : Formats) {
        const QString nomeTipo = QString::number(tipo);
        ConvertTo_Parametri parametri(tipo, libro, nullptr);
        parametri.InitValues();
        setEveryField(parametri);
        // Taken before a dialog sees the parameters; the later comparisons for this format all use
        // this text.
        const QString atteso = xmlOf(parametri);

        // Accepted without a change: the same parameters.
        ConvertTo_Parametri copia = parametri;
        // The dialog is a temporary that is gone at the end of this line, while the copy it wrote
        // to lives on.
        shell(tipo, libro, copia)->accept();
        // The message is the format's number, because the loop gives no row name to tell the
        // formats apart.
        QVERIFY2(xmlOf(copia) == atteso, qPrintable(nomeTipo));
        QVERIFY(sameOutsideXml(copia, parametri));

        // Stored as a favourite and read into fresh parameters, the dialog
        // shows the same state: accepting it stores the same again.
        IPreferiti preferiti = libro->GetKivAction()->Archivia_Preferiti(tipo);
        QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("all"), parametri));
        QVERIFY(preferiti.Salva(false));
        // Fresh parameters hold the defaults, which setEveryField() moved away from, so a field
        // missing from the favourite would show as a difference.
        ConvertTo_Parametri letti(tipo, libro, nullptr);
        letti.InitValues();
        QVERIFY(libro->GetKivAction()->Archivia_Preferiti(tipo).GetParametriPreferito(
            QStringLiteral("all"), letti));
        // The XML form does not carry this field, so a favourite cannot bring it back; it is set
        // by hand to match the original.
        letti.selectionOnly = true;
        shell(tipo, libro, letti)->accept();
        QVERIFY2(xmlOf(letti) == atteso, qPrintable(nomeTipo));

        // Changed on every page and cancelled: the editor's parameters stay.
        std::unique_ptr<CovertToEditorBase> modifica = editor(tipo, libro);
        // A pointer to the editor's own object and not to a copy, so the comparison after the
        // dialog sees any change made to it.
        auto* propri = static_cast<ConvertTo_Parametri*>(modifica->GetParametriDlg());
        const QString propriPrima = xmlOf(*propri);
        answerEachModal(f.area.get(), 1, [](QWidget* modal, int) {
            auto* dialog = qobject_cast<DlgTabBase*>(modal);
            if (!dialog) {
                confirmModal(modal);
                return;
            }
            // Flips, overwrites or moves whatever the pages offer, so a value written before
            // accept() would be noticed.
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                box->toggle();
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                edit->setText(QStringLiteral("changed"));
            // Only dialogs with a view box reach this. With no table selected the box may be
            // empty, and index -1 then changes nothing.
            if (auto* vista = dialog->findChild<QComboBox*>(QStringLiteral("viewComboBox")))
                vista->setCurrentIndex(vista->count() - 1);
            dialog->reject();
        });
        QString nome = QStringLiteral("all");
        IPreferiti archivio = libro->GetKivAction()->Archivia_Preferiti(tipo);
        // False, as the dialog was rejected: neither the editor's parameters nor the stored
        // favourite may have changed.
        QVERIFY(!modifica->ModificaPreferito(archivio, nome, f.area.get()));
        QCOMPARE(xmlOf(*propri), propriPrima);
        // Read from the document once more, to see the favourite as it is stored and not as the
        // editor holds it.
        ConvertTo_Parametri dopo(tipo, libro, nullptr);
        dopo.InitValues();
        libro->GetKivAction()->Archivia_Preferiti(tipo).GetParametriPreferito(
            QStringLiteral("all"), dopo);
        QVERIFY2(xmlOf(dopo) == atteso, qPrintable(nomeTipo));
    }
}

KIVARA_REGISTER_TEST(DlgConvertToTest)
#include "tst_dlgconvertto.moc"
