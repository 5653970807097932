/*
 * Runs the report settings editor through its real modal dialog. Since the editor's call does not
 * return until the dialog closes, each test first hands answerModal() a callback that inspects and
 * closes the dialog, and only then calls the editor. The callback returns false for a dialog that
 * is not in the expected state, and sets a flag once it has done its work, so a test cannot pass
 * without the dialog having been seen. The results are read from three places: the return value,
 * the favourite's id passed by reference, and Parametri().
 */
#include "base/document/ipreferiti.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/doppiaba/reportbooks.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/kivapp/contbase/doppiabaseprospettoeditor.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiabaseprospetto.h"
#include "ui/widgets/kivcombobox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Finds the box by its object name on whichever page holds it; the tests use it as the visible
// mark of which favourite is loaded.
QCheckBox* saldoZero(QWidget* dialog)
{
    return dialog->findChild<QCheckBox*>(QStringLiteral("saldoZeroCheckBox"));
}

// A favourite "Yearly" that includes accounts with zero balance, stored in
// the document beside the default one.
IPreferiti withYearly(ReportBooks& b)
{
    IPreferiti preferiti = b.motore->Resoconto_Preferiti();
    ProspettoParam annuale;
    annuale.opzioneSaldoZero = true;
    preferiti.SetParametriPreferito(QStringLiteral("Yearly"), annuale);
    // Saved and then read again from the engine, so the tests work with favourites that have
    // passed through the document.
    preferiti.Salva(false);
    return b.motore->Resoconto_Preferiti();
}

} // namespace

// The editor the double-entry window opens the accounting report with: a
// favourite with the favourites page, or its own record without.
class DoppiaBaseProspettoEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void favouriteChosenInTheDialogIsTakenOnOk();
    void cancelKeepsTheFavouriteAsked();
    void plainParametersWithoutFavouritesPage();
    void withoutEngineNoDialogOpens();
    void windowOffersItForTheReportsFavourites();
};

void DoppiaBaseProspettoEditorTest::favouriteChosenInTheDialogIsTakenOnOk()
{
    ReportBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = withYearly(b);
    DoppiaBaseProspettoEditor editor(b.motore->GetContDoppia());
    // The id goes in as the favourite to open and comes out as the one confirmed, here from the
    // default to "Yearly".
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        // The box must start unchecked, as in the default favourite. Otherwise finding it checked
        // later would not prove that the pages changed.
        if (!dialogo || !dialogo->tabPreferito() || !dialogo->rigaPreferiti()
            || saldoZero(dialogo)->isChecked())
            return false;
        const int riga
            = dialogo->rigaPreferiti()->model()->kivFindRowFromKey(QStringLiteral("Yearly"));
        if (riga < 0)
            return false;
        // Stands for the user's choice in the list; setting the index from code would not emit
        // activated().
        emit dialogo->rigaPreferiti()->combo()->activated(riga);
        // The pages now show the favourite chosen.
        if (!saldoZero(dialogo)->isChecked())
            return false;
        visto = true;
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(editor.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    QCOMPARE(id, QStringLiteral("Yearly"));
    // The editor itself holds the parameters of the favourite confirmed, without reading the store
    // again.
    QVERIFY(editor.Parametri().opzioneSaldoZero);
}

void DoppiaBaseProspettoEditorTest::cancelKeepsTheFavouriteAsked()
{
    ReportBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = withYearly(b);
    DoppiaBaseProspettoEditor editor(b.motore->GetContDoppia());
    // Asking for "Yearly" rather than the default makes the loading visible, since only "Yearly"
    // has the box checked.
    QString id = QStringLiteral("Yearly");
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        // The favourite asked for is loaded before the dialog shows it.
        if (!dialogo || !saldoZero(dialogo)->isChecked())
            return false;
        visto = true;
        dialogo->reject();
        return true;
    });
    QVERIFY(!editor.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    QCOMPARE(id, QStringLiteral("Yearly"));
    // Read through a new favourites object from the engine, so the check covers the stored record
    // and not the local copy handed to the editor.
    ProspettoParam salvato;
    QVERIFY(b.motore->Resoconto_Preferiti().GetParametriPreferito(id, salvato));
    QVERIFY(salvato.opzioneSaldoZero);
}

void DoppiaBaseProspettoEditorTest::plainParametersWithoutFavouritesPage()
{
    ReportBooks b;
    QVERIFY(b.valido());
    DoppiaBaseProspettoEditor editor(b.motore->GetContDoppia());
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        // Without favourites the page is absent, not merely hidden: tabPreferito() is null.
        if (!dialogo || dialogo->tabPreferito())
            return false;
        visto = true;
        saldoZero(dialogo)->setChecked(true);
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(editor.ModificaParametri(nullptr));
    QVERIFY(visto);
    QVERIFY(editor.Parametri().opzioneSaldoZero);

    // A second round on the same editor, for cancel alone. The return value is what tells the
    // caller to drop the result, so only that is checked here.
    answerModal([](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        if (!dialogo)
            return false;
        dialogo->reject();
        return true;
    });
    QVERIFY(!editor.ModificaParametri(nullptr));
}

void DoppiaBaseProspettoEditorTest::withoutEngineNoDialogOpens()
{
    ReportBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.motore->Resoconto_Preferiti();
    // Without an engine both calls must fail at once and leave the id as it was.
    DoppiaBaseProspettoEditor editor(nullptr);
    bool aperto = false;
    // This callback only notes that a dialog appeared; it never answers one.
    answerModal([&aperto](QWidget*) {
        aperto = true;
        return false;
    });
    QString id = QStringLiteral("any");
    QVERIFY(!editor.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(!editor.ModificaParametri(nullptr));
    // Lets pending events run before the check, so that a dialog opened with a delay would also be
    // noticed.
    QTest::qWait(10);
    QVERIFY(!aperto);
    QCOMPARE(id, QStringLiteral("any"));
}

void DoppiaBaseProspettoEditorTest::windowOffersItForTheReportsFavourites()
{
    ReportBooks b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    // The caller owns the editor returned by the window, hence the unique_ptr. The cast below
    // fails for a null pointer as well as for an editor of another kind.
    const std::unique_ptr<IParametriEditor> editor(
        window.PreferitiGetEditor(b.motore->Resoconto_Preferiti().Id()));
    QVERIFY(dynamic_cast<DoppiaBaseProspettoEditor*>(editor.get()));
}

KIVARA_REGISTER_TEST(DoppiaBaseProspettoEditorTest)
#include "tst_doppiabaseprospettoeditor.moc"
