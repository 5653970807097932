/*
 * Drives the boxes and dialogs for recovering, continuing and creating a document, and checks the
 * answers and options they hand back. whenModal queues one action, and the prompt call that
 * follows opens the dialog and runs that action from its event loop. The action inspects the
 * widgets, changes them and closes the dialog, which lets the call return. Accepted choices are
 * written into the options object passed in, while a cancel leaves it as it was.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/newfiledialog.h"
#include "ui/prompt/dialognuovacartella.h"
#include "ui/prompt/dialoguserprompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Call it right before the blocking call: the zero timer fires once, when the dialog's event loop
// starts. One call serves one dialog, and the action has to close it or the code under test does
// not return.
void whenModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action]() {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
    });
}

// Matches the whole label as shown. Gives null when no button has that text.
QPushButton* buttonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

// Fills the fields of an example: group 1, number 2, description 4, file 5, countries 6. Field 3
// stays unset; the country record of the test uses it for its name.
ContCampo record(const QString& gruppo, const QString& numero, const QString& descrizione,
    const QString& file, const QString& paesi)
{
    ContCampo campi;
    campi.CampoDatiSet(1, gruppo);
    campi.CampoDatiSet(2, numero);
    campi.CampoDatiSet(4, descrizione);
    campi.CampoDatiSet(5, file);
    campi.CampoDatiSet(6, paesi);
    return campi;
}

} // namespace

// The real boxes and dialogs the document manager asks through, offscreen.
class DocumentManagerDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void recoverAnswers_data();
    void recoverAnswers();
    void continueShowsTextFirst();
    void newFileOffersExamplesAndBlank();
    void outlineEditsOptions();
    void cancelChangesNothing();
    void outlineOfConversionOffersTheLanguageOnly();
    void outlineUnderTheCLocaleOffersEnglish();
};

void DocumentManagerDialogsTest::recoverAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("recover") << "Recover" << int(IUserPrompt::RecuperoSi);
    QTest::newRow("don't recover") << "Don't recover" << int(IUserPrompt::RecuperoNo);
    // An empty label stands for the Cancel button in the test.
    QTest::newRow("cancel") << "" << int(IUserPrompt::RecuperoAnnulla);
}

void DocumentManagerDialogsTest::recoverAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, expected);
    whenModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // The first argument is shown whole as the main text. The second becomes the informative
        // text with a line break added: "Details" reads "Details\n".
        QCOMPARE(box->text(), QStringLiteral("/a/b.ac2\n\nFound"));
        QCOMPARE(box->informativeText(), QStringLiteral("Details\n"));
        // Enter alone must recover.
        QCOMPARE(box->defaultButton(), buttonWithText(box, QStringLiteral("Recover")));
        QVERIFY(buttonWithText(box, QStringLiteral("Help")));
        if (button.isEmpty())
            buttonWithText(box, QStringLiteral("Cancel"))->click();
        else
            buttonWithText(box, button)->click();
    });
    DialogUserPrompt prompt;
    QCOMPARE(int(prompt.Recover(QStringLiteral("/a/b.ac2\n\nFound"), QStringLiteral("Details"),
                 QStringLiteral("dlgrecuperaautosave"))),
        expected);
}

void DocumentManagerDialogsTest::continueShowsTextFirst()
{
    whenModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // The file name comes first, on a line of its own, and the message follows.
        QCOMPARE(box->text(),
            QStringLiteral("/a/b.ac2\n") + QString(AppMsg(AppMsg::NESSUNUNDODOPO, -1)));
        // Enter alone must not continue, so the test has to click OK to get true.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        box->button(QMessageBox::Ok)->click();
    });
    DialogUserPrompt prompt;
    QVERIFY(prompt.Continue(QStringLiteral("/a/b.ac2"), AppMsg(AppMsg::NESSUNUNDODOPO, -1), false));
}

void DocumentManagerDialogsTest::newFileOffersExamplesAndBlank()
{
    // Two kinds of record share the list, told apart by field 1: "COUNTRY" names a country, a
    // group number marks an example. The example points to its country through field 6, written
    // de_CH against DE_CH in the country record.
    ListaContCampo esempi;
    ContCampo paese;
    paese.CampoDatiSet(1, QStringLiteral("COUNTRY"));
    paese.CampoDatiSet(2, QStringLiteral("DE_CH"));
    paese.CampoDatiSet(3, QStringLiteral("Schweiz"));
    esempi.AddContCampo(paese);
    esempi.AddContCampo(record(QStringLiteral("100"), QStringLiteral("110"),
        QStringLiteral("Company"), QStringLiteral("/ex/company.ac2"), QStringLiteral("de_CH")));

    // The example.
    whenModal([](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("Create new file"));
        // The same type is offered both as an example and as a blank document. The condition on
        // the file picks between them, and here it wants the row that has one.
        QVERIFY(chooseNewFile(modal, CartellaAppDes(100, 110, 100),
            [](const QString& file) { return !file.isEmpty(); }));
        qobject_cast<QDialog*>(modal)->accept();
    });
    DialogNuovaCartella dialogs;
    INuovaCartellaDlg::Scelta scelta;
    QVERIFY(dialogs.CreaNuova(esempi, scelta));
    QCOMPARE(scelta.nomeFile, QStringLiteral("/ex/company.ac2"));
    QCOMPARE(scelta.tipo, CartellaAppDes(100, 110, 100));
    // The locale is the one in the example's field 6.
    QCOMPARE(scelta.localeEsempi.name(), QStringLiteral("de_CH"));

    // A blank document of the type.
    whenModal([](QWidget* modal) {
        QVERIFY(chooseNewFile(modal, CartellaAppDes(100, 110, 100),
            [](const QString& file) { return file.isEmpty(); }));
        qobject_cast<QDialog*>(modal)->accept();
    });
    // A fresh result object, so the empty file name cannot be mistaken for a leftover of the first
    // choice.
    INuovaCartellaDlg::Scelta vuota;
    QVERIFY(dialogs.CreaNuova(esempi, vuota));
    QVERIFY(vuota.nomeFile.isEmpty());
    QCOMPARE(vuota.tipo, CartellaAppDes(100, 110, 100));
}

void DocumentManagerDialogsTest::outlineEditsOptions()
{
    whenModal([](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("Outline to create new file"));
        auto* decimali = modal->findChild<QSpinBox*>(QStringLiteral("decimalsAmountsSpinBox"));
        QVERIFY(decimali);
        // 2 is the value the options start with; 4 is set below to see it come back.
        QCOMPARE(decimali->value(), 2);
        // A new file of a type without foreign currencies shows no row for
        // their decimals.
        QVERIFY(decimali->isVisibleTo(modal));
        // isVisibleTo() asks whether the field would show with the dialog, so it finds a row that
        // was hidden on purpose.
        QVERIFY(!modal->findChild<QSpinBox*>(QStringLiteral("decimalsForeignCurrencySpinBox"))
                     ->isVisibleTo(modal));
        decimali->setValue(4);
        // Ticks all boxes found without naming them; the two options checked at the end must then
        // be true.
        const QList<QCheckBox*> boxes = modal->findChildren<QCheckBox*>();
        for (QCheckBox* box : boxes)
            box->setChecked(true);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 100));
    // The hidden currency row above depends on this type having no foreign currencies, so that is
    // checked before the dialog opens.
    QVERIFY(!GruppiApplicazioni::IsCartellaMultiDivisa(opzioni.tipo));
    DialogNuovaCartella dialogs;
    QVERIFY(dialogs.ImpostazioniNuova(opzioni, false));
    QCOMPARE(opzioni.decimaliImporto, 4);
    QVERIFY(opzioni.conTabBudget);
    QVERIFY(opzioni.conIndirizziInTabConti);
}

void DocumentManagerDialogsTest::cancelChangesNothing()
{
    whenModal([](QWidget* modal) {
        // The value is changed before the cancel, so the 2 read afterwards shows that the 7 was
        // dropped.
        modal->findChild<QSpinBox*>(QStringLiteral("decimalsAmountsSpinBox"))->setValue(7);
        qobject_cast<QDialog*>(modal)->reject();
    });
    OpzioniCreaCartella opzioni;
    DialogNuovaCartella dialogs;
    QVERIFY(!dialogs.ImpostazioniNuova(opzioni, false));
    QCOMPARE(opzioni.decimaliImporto, 2);

    // An empty list of examples must still open a dialog that can be cancelled.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    INuovaCartellaDlg::Scelta scelta;
    QVERIFY(!dialogs.CreaNuova(ListaContCampo(), scelta));
}

void DocumentManagerDialogsTest::outlineOfConversionOffersTheLanguageOnly()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 130, 100));
    opzioni.lingua = QLocale(QStringLiteral("fr_FR"));
    // Differs from the default 2, so finding 3 at the end shows that the conversion kept the
    // caller's value.
    opzioni.decimaliImporto = 3;
    whenModal([](QWidget* modal) {
        // The decimals come from the converted file.
        for (QSpinBox* spin : modal->findChildren<QSpinBox*>())
            QVERIFY(!spin->isVisibleTo(modal));
        auto* lingue = modal->findChild<QComboBox*>(QStringLiteral("languageComboBox"));
        QVERIFY(lingue && lingue->isVisibleTo(modal));
        // Column 0 of the model holds the locale codes, while the text the box shows is the
        // language's name, such as English.
        const QStringList chiavi = [lingue]() {
            QStringList k;
            for (int i = 0; i < lingue->count(); ++i)
                k << lingue->model()->index(i, 0).data().toString();
            return k;
        }();
        const int inglese = chiavi.indexOf(QStringLiteral("en_US"));
        // indexOf() gives -1 when the code is missing, which as a row would clear the choice.
        QVERIFY(inglese >= 0);
        lingue->setCurrentIndex(inglese);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    DialogNuovaCartella dialogs;
    // The flag true marks a conversion and hides the number fields.
    QVERIFY(dialogs.ImpostazioniNuova(opzioni, true));
    QCOMPARE(opzioni.lingua.name(), QStringLiteral("en_US"));
    QCOMPARE(opzioni.decimaliImporto, 3);

    // Accepted without a change, the language reads back as the row shown,
    // found by the language alone.
    opzioni.lingua = QLocale(QStringLiteral("en_GB"));
    whenModal([](QWidget* modal) {
        // The same object now runs without the conversion flag, and the decimals have to be
        // visible again.
        QVERIFY(modal->findChild<QSpinBox*>(QStringLiteral("decimalsAmountsSpinBox"))
                    ->isVisibleTo(modal));
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(dialogs.ImpostazioniNuova(opzioni, false));
    QCOMPARE(opzioni.lingua.name(), QStringLiteral("en_US"));
}

// With LANG=C the locale names no language: the box offers the system's
// language and English, and keeps the choice when nothing is changed.
void DocumentManagerDialogsTest::outlineUnderTheCLocaleOffersEnglish()
{
    // A default-built QLocale copies the default of the moment, so it has to be taken before
    // setDefault() changes it.
    const QLocale prima;
    QLocale::setDefault(QLocale::c());
    // Restores the locale also when a failed check leaves the test early; otherwise later tests
    // would run under C.
    const auto ripristina = qScopeGuard([&prima]() { QLocale::setDefault(prima); });
    OpzioniCreaCartella opzioni;
    opzioni.lingua = QLocale::c();
    QStringList testi;
    QString attuale;
    // The references stay valid because the dialog opens and closes within this function.
    whenModal([&](QWidget* modal) {
        auto* lingue = modal->findChild<QComboBox*>(QStringLiteral("languageComboBox"));
        QVERIFY(lingue);
        attuale = lingue->currentText();
        for (int i = 0; i < lingue->count(); ++i)
            testi << lingue->itemText(i);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    DialogNuovaCartella dialogs;
    QVERIFY(dialogs.ImpostazioniNuova(opzioni, false));
    // The row shown must have a text, and no row may be empty. On failure the message lists the
    // rows, parted by a bar.
    QVERIFY2(!attuale.trimmed().isEmpty(), qPrintable(testi.join(QLatin1Char('|'))));
    QVERIFY2(!testi.contains(QString()), qPrintable(testi.join(QLatin1Char('|'))));
    QVERIFY2(testi.contains(QStringLiteral("English")), qPrintable(testi.join(QLatin1Char('|'))));
    // Accepting without a change keeps C, although the box shows a language's name for it.
    QCOMPARE(opzioni.lingua.language(), QLocale::C);

    // English chosen.
    whenModal([](QWidget* modal) {
        auto* lingue = modal->findChild<QComboBox*>(QStringLiteral("languageComboBox"));
        QVERIFY(lingue);
        // Found by the text shown, unlike the search by code in the conversion test.
        lingue->setCurrentIndex(lingue->findText(QStringLiteral("English")));
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(dialogs.ImpostazioniNuova(opzioni, false));
    // An explicit choice replaces C with a full locale, language and country.
    QCOMPARE(opzioni.lingua.name(), QStringLiteral("en_US"));
}

KIVARA_REGISTER_TEST(DocumentManagerDialogsTest)
#include "tst_dialognuovacartella.moc"
