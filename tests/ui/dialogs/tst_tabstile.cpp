/*
 * Drives the style page of the balance sheet options through its own widgets and checks both what
 * the page shows and what reaches the options behind it. The fixture owns the options and a page
 * working on them; the tests pick rows by their visible text and press the page's buttons. A click
 * that opens a modal dialog returns only when the dialog closes, so its answer is set up before
 * the click. Property changes are read from the style's builder right after the click, while the
 * chosen style and the external file name are checked after LeggiDatiDialog().
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/tabstile.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The styles of the balance sheet options: 0 Shangai, 1 New York,
// 2 Corvalle, 3 London, 4 Paris, 5 Berlin.
struct StyleFixture
{
    // The style number goes into the options before the page is built, because the page picks its
    // first shown style from them. baseName is the path of the document.
    explicit StyleFixture(int scelto, const QString& baseName = QString())
        : opzioni(nullptr)
    {
        opzioni.parametriStile.stileSelezionato = scelto;
        pagina = std::make_unique<TabStile>(opzioni.parametriStile, baseName, nullptr);
        // findChild() matches object names and gives null when none fits, so these spellings must
        // stay equal to the names set in the page.
        stili = pagina->findChild<QComboBox*>(QStringLiteral("stileComboBox"));
        proprieta = pagina->findChild<QComboBox*>(QStringLiteral("proprietaComboBox"));
        valore = pagina->findChild<QLineEdit*>(QStringLiteral("proprietaValoreLineEdit"));
        cambia = pagina->findChild<QPushButton*>(QStringLiteral("cambiaProprietaPushButton"));
        ripristina
            = pagina->findChild<QPushButton*>(QStringLiteral("ripristinaProprietaPushButton"));
    }

    // Keeps the order of the rows, so comparing the result also checks how the page sorts its
    // labels.
    QStringList properties() const
    {
        QStringList out;
        for (int i = 0; i < proprieta->count(); ++i)
            out << proprieta->itemText(i);
        return out;
    }

    // Takes the label because rows do not follow style numbers: Berlin is row 0 but style 5.
    void chooseStyle(const QString& nome)
    {
        const int i = stili->findText(nome);
        QVERIFY(i >= 0);
        stili->setCurrentIndex(i);
    }

    void chooseProperty(const QString& nome)
    {
        const int i = proprieta->findText(nome);
        QVERIFY(i >= 0);
        proprieta->setCurrentIndex(i);
    }

    // Reads the builder past the page. The first argument is the style number, which is also the
    // position in buildersList, not the row of the combo box.
    QString param(int stile, int id) const
    {
        return opzioni.parametriStile.buildersList.at(stile)->GetParamValue(id);
    }

    // Declared before the page so that it is destroyed after it: the page works on parametriStile
    // for as long as it lives.
    ReportBilancioOpzioni opzioni;
    std::unique_ptr<TabStile> pagina;
    // This and the pointers below are children of the page, which deletes them.
    QComboBox* stili;
    QComboBox* proprieta;
    QLineEdit* valore;
    QPushButton* cambia;
    QPushButton* ripristina;
};

} // namespace

// The style page: the style chosen and its properties, and the changes of
// a property going straight into the style's builder.
class TabStileTest : public QObject
{
    Q_OBJECT

private slots:
    void selectedStyleListsItsPropertiesByLabel();
    void styleZeroAndUnknownStyle();
    void defaultRestoresAndListChoiceStaysWithItsStyle();
    void colourIsStoredAsLowerCaseHex();
    void cancelledChoicesChangeNothing();
    void browseNamesFilesBelowTheDocumentFolderRelatively();
};

void TabStileTest::selectedStyleListsItsPropertiesByLabel()
{
    StyleFixture f(2);
    QCOMPARE(f.stili->currentText(), QStringLiteral("Corvalle (Highlighted groups)"));
    QCOMPARE(f.properties(),
        (QStringList { "Groups and totals: Background: Color",
            "Groups and totals: Text and border: Color", "Groups headers: Background: Color",
            "Groups headers: Text: Color", "Report: Font name", "Report: Header: Alignment" }));
    f.chooseProperty(QStringLiteral("Report: Header: Alignment"));
    QCOMPARE(f.valore->text(), QStringLiteral("Left"));
    // The page itself is never shown, so isVisible() would be false for every widget;
    // isVisibleTo() tells whether the field would appear if the page did.
    QVERIFY(f.valore->isVisibleTo(f.pagina.get()));
}

// Guards against mixing up style number and row. Style 0 must be kept as a real choice although
// row 0 is another style.
void TabStileTest::styleZeroAndUnknownStyle()
{
    StyleFixture zero(0);
    QCOMPARE(zero.stili->currentText(), QStringLiteral("Shangai (Black & White)"));
    QVERIFY(zero.pagina->LeggiDatiDialog());
    QCOMPARE(zero.opzioni.parametriStile.stileSelezionato, 0);

    // An unknown style shows the first one by name, which OK then stores.
    StyleFixture ignoto(99);
    QCOMPARE(ignoto.stili->currentIndex(), 0);
    QCOMPARE(ignoto.stili->currentText(), QStringLiteral("Berlin (Coloured columns)"));
    QVERIFY(ignoto.pagina->LeggiDatiDialog());
    // Row 0 is Berlin, whose number is 5, so 99 becomes 5 and not 0.
    QCOMPARE(ignoto.opzioni.parametriStile.stileSelezionato, 5);
}

// A value picked from the list dialog must reach the builder without an OK, survive a visit to
// another style, and give way to the default when the restore button is pressed.
void TabStileTest::defaultRestoresAndListChoiceStaysWithItsStyle()
{
    StyleFixture f(3);
    QCOMPARE(f.stili->currentText(), QStringLiteral("London (Double underlined totals)"));
    f.chooseProperty(QStringLiteral("Final totals: Bottom border: Style"));
    answerModal([](QWidget* modal) {
        auto* lista = qobject_cast<DlgInputBoxLista*>(modal);
        if (!lista)
            return false;
        const QModelIndex corrente = lista->listView()->currentIndex();
        // The dialog has to open on the present value, with its row current. Otherwise the answer
        // is refused and the checks for "dotted" below fail.
        if (lista->ChiaveScelta() != QLatin1String("double") || !corrente.isValid())
            return false;
        lista->SetChiaveScelta(QStringLiteral("dotted"));
        lista->accept();
        return true;
    });
    f.cambia->click();
    QCOMPARE(f.param(3, 201), QStringLiteral("dotted"));
    QCOMPARE(f.valore->text(), QStringLiteral("dotted"));

    f.chooseStyle(QStringLiteral("Paris (Box & Grid)"));
    f.chooseStyle(QStringLiteral("London (Double underlined totals)"));
    QCOMPARE(f.param(3, 201), QStringLiteral("dotted"));

    // Each style has its own properties, so the property is chosen again after the visit to Paris
    // before the restore button is used.
    f.chooseProperty(QStringLiteral("Final totals: Bottom border: Style"));
    f.ripristina->click();
    QCOMPARE(f.param(3, 201), QStringLiteral("double"));
    QCOMPARE(f.valore->text(), QStringLiteral("double"));
    QVERIFY(f.pagina->LeggiDatiDialog());
    QCOMPARE(f.opzioni.parametriStile.stileSelezionato, 3);
}

// A colour property shows a label in place of the text field. The default keeps its upper-case
// spelling, "#CCCCCC", until a colour is chosen; red, 255, 0, 0, is then stored and shown as
// "#ff0000".
void TabStileTest::colourIsStoredAsLowerCaseHex()
{
    StyleFixture f(4);
    f.chooseProperty(QStringLiteral("Balance column: Background: Color"));
    auto* campione = f.pagina->findChild<QLabel*>(QStringLiteral("coloreLabel"));
    QVERIFY(campione->isVisibleTo(f.pagina.get()));
    QVERIFY(!f.valore->isVisibleTo(f.pagina.get()));
    QCOMPARE(campione->text(), QStringLiteral("#CCCCCC"));
    answerModal([](QWidget* modal) {
        auto* dialogo = qobject_cast<QColorDialog*>(modal);
        if (!dialogo)
            return false;
        // accept() takes the colour current at that moment, so it is set first.
        dialogo->setCurrentColor(QColor(255, 0, 0));
        dialogo->accept();
        return true;
    });
    f.cambia->click();
    QCOMPARE(f.param(4, 2), QStringLiteral("#ff0000"));
    QCOMPARE(campione->text(), QStringLiteral("#ff0000"));

    // With no property chosen the last colour stays in sight, disabled.
    f.proprieta->setCurrentIndex(-1);
    QVERIFY(campione->isVisibleTo(f.pagina.get()));
    QVERIFY(!campione->isEnabled());
    QVERIFY(!f.cambia->isEnabled());
    QVERIFY(f.valore->isVisibleTo(f.pagina.get()));
}

void TabStileTest::cancelledChoicesChangeNothing()
{
    StyleFixture f(3);
    f.chooseProperty(QStringLiteral("Report: Font name"));
    answerModal([](QWidget*) { return false; });
    f.cambia->click();
    QCOMPARE(f.param(3, 100), QStringLiteral("arial, helvetica, sans-serif"));
    f.chooseProperty(QStringLiteral("Groups headers: Text: Color"));
    answerModal([](QWidget*) { return false; });
    f.cambia->click();
    // This property has no colour by default. Cancelling must leave it empty and not store the
    // colour the dialog opened with.
    QCOMPARE(f.param(3, 20), QString());
}

// A file below the document's folder is named relative to it, as "styles/report.css"; one
// elsewhere keeps its full path, and a cancelled dialog leaves the field alone.
void TabStileTest::browseNamesFilesBelowTheDocumentFolderRelatively()
{
    QTemporaryDir libri;
    QTemporaryDir altrove;
    QVERIFY(libri.isValid() && altrove.isValid());
    // A temporary folder may be reached through a symbolic link. Canonical paths on both sides
    // keep the comparisons below from failing on spelling alone.
    const QString cartella = QFileInfo(libri.path()).canonicalFilePath();
    QVERIFY(QDir(cartella).mkpath(QStringLiteral("styles")));
    const QString vicino = cartella + QStringLiteral("/styles/report.css");
    const QString lontano
        = QFileInfo(altrove.path()).canonicalFilePath() + QStringLiteral("/a.css");
    for (const QString& nome : { vicino, lontano }) {
        QFile file(nome);
        // Opening for writing creates the file, so the dialog has real files to select.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    StyleFixture f(0, cartella + QStringLiteral("/book.ac2"));
    auto* sfoglia = f.pagina->findChild<QPushButton*>(QStringLiteral("stileEsternoPushButton"));
    auto* campo = f.pagina->findChild<QLineEdit*>(QStringLiteral("stileEsternoLineEdit"));
    QVERIFY(sfoglia && campo);
    QCOMPARE(sfoglia->text(), QStringLiteral("&Browse..."));
    // The button starts hidden, yet click() works on it below, since click() asks only that a
    // button be enabled.
    QVERIFY(!sfoglia->isVisibleTo(f.pagina.get()));

    // The dialog opens in the document's folder, then where the name points.
    QStringList aperte;
    QObject contesto;
    // Prepares the answer to one dialog and must be called before each click; an empty name
    // cancels. The name is captured by value because the inner lambda runs after this one has
    // returned.
    auto rispondi = [&](const QString& scelta) {
        answerEachModal(&contesto, 1, [&aperte, scelta](QWidget* modal, int) {
            auto* dialogo = qobject_cast<QFileDialog*>(modal);
            if (!dialogo) {
                confirmModal(modal);
                return;
            }
            // Noted before selectFile(), which can move the dialog to the folder of the chosen
            // file.
            aperte << QFileInfo(dialogo->directory().path()).canonicalFilePath();
            if (scelta.isEmpty()) {
                dialogo->reject();
                return;
            }
            dialogo->selectFile(scelta);
            // accept() is protected in QFileDialog, so it is invoked by name. Queued, it runs from
            // the event loop after the selection has been made.
            QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
        });
    };
    rispondi(vicino);
    sfoglia->click();
    QCOMPARE(campo->text(), QStringLiteral("styles/report.css"));
    // The field has changed but the options have not: the file name waits for the OK at the end.
    QVERIFY(f.opzioni.parametriStile.csFileStileEsterno.isEmpty());
    rispondi(lontano);
    sfoglia->click();
    QCOMPARE(campo->text(), lontano);
    rispondi(QString());
    sfoglia->click();
    QCOMPARE(campo->text(), lontano);
    // The cancelled dialog counts too: the third folder is that of a.css, the name left in the
    // field by the second choice.
    QCOMPARE(aperte,
        (QStringList {
            cartella, cartella + QStringLiteral("/styles"), QFileInfo(lontano).path() }));
    QVERIFY(f.pagina->LeggiDatiDialog());
    QCOMPARE(f.opzioni.parametriStile.csFileStileEsterno, lontano);
}

KIVARA_REGISTER_TEST(TabStileTest)
#include "tst_tabstile.moc"
