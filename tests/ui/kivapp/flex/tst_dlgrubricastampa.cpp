/*
 * Drives the label printing dialogs without a user, on address books from newAddressBook. The
 * tests set widgets in the code, then read the pages through LeggiDatiDialog or accept, which
 * write into the very parameter object the dialog was built on. The checks therefore look at both
 * sides: what the widgets show for given parameters, and what the parameters hold afterwards.
 * Where a modal dialog opens inside a call, its answer is prepared beforehand.
 */
#include "base/document/ipreferiti.h"
#include "base/services/msgmgr.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/formatoetichette.h"
#include "kivapp/flex/strustampaetichette.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/kivapp/flex/dlgrubricaformatietichette.h"
#include "ui/kivapp/flex/dlgrubricastampa.h"
#include "ui/kivapp/flex/formatietichetteeditor.h"
#include "ui/kivapp/flex/tabdisponicampilabel.h"
#include "ui/kivapp/flex/tabpagesettingslabel.h"
#include "ui/kivapp/flex/tabstampalabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

class DlgRubricaStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void templateShowsNamesAndStoresNumbers_data();
    void templateShowsNamesAndStoresNumbers();
    void startPositionBeyondTheSheetIsReported();
    void selectedRowsFollowTheTable();
    void formatPageShowsCentimetres();
};

void DlgRubricaStampaTest::templateShowsNamesAndStoresNumbers_data()
{
    // QTest runs the test once per row. The same stored text is the input and the expected result
    // after reading back, so a row describes a round trip: <3101> is shown as <FirstName> and read
    // back as <3101>.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two names") << "<3101> <3103>"
                               << "<FirstName> <FamilyName>";
    // Brackets behind a backslash are plain text: only the inner <3101> is replaced, and the
    // escaped pair around it must survive both directions.
    QTest::newRow("escapes kept") << "\\<<3101>\\>"
                                  << "\\<<FirstName>\\>";
    // A number without a column in the table has no name to show, so it stays as it is in the
    // editor and in the parameters.
    QTest::newRow("no such column") << "<25033> x"
                                    << "<25033> x";
}

void DlgRubricaStampaTest::templateShowsNamesAndStoresNumbers()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    StruStampaEtichette p;
    p.testoLabel = stored;
    DlgRubricaStampa dialog(
        book->GetKivAction(), p, contacts->GetVisteList().GetListaCampi(), 100, nullptr);
    QCOMPARE(dialog.tabCampi->labelCompositionTextEdit->toPlainText(), shown);
    QVERIFY(dialog.tabFiltra);
    QVERIFY(dialog.tabOrdina);
    QCOMPARE(dialog.GetDlgTitle(), QStringLiteral("Print labels"));
    // Reads the page without closing the dialog, so the editor can be changed and read again
    // below.
    dialog.tabCampi->LeggiDatiDialog();
    QCOMPARE(p.testoLabel, stored);
    // A typed name that differs in letter case stays text.
    dialog.tabCampi->labelCompositionTextEdit->setPlainText(
        QStringLiteral("<firstname><FirstName>"));
    dialog.tabCampi->LeggiDatiDialog();
    QCOMPARE(p.testoLabel, QStringLiteral("<firstname><3101>"));
    // Adding a field puts its name at the cursor.
    dialog.tabCampi->labelCompositionTextEdit->clear();
    QListView* fields = dialog.tabCampi->fieldsListView;
    // Row 7 of the field list is the FirstName column here; a change in the column order of the
    // contacts table moves it.
    fields->setCurrentIndex(fields->model()->index(7, 0));
    dialog.tabCampi->addFieldButton->click();
    QCOMPARE(
        dialog.tabCampi->labelCompositionTextEdit->toPlainText(), QStringLiteral("<FirstName>"));
}

void DlgRubricaStampaTest::startPositionBeyondTheSheetIsReported()
{
    // Declared before managers, so it is destroyed after it.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    StruStampaEtichette p;
    p.nrCopie = 1;
    // Starts as the opposite of what the check box is set to below, so an unchanged value shows
    // that reading stopped before this option.
    p.warnError = true;
    DlgRubricaStampa dialog(book->GetKivAction(), p,
        book->GetTabDati(100)->GetVisteList().GetListaCampi(), 100, nullptr);
    TabStampaLabel* options = dialog.tabStampa;
    // The spin boxes count from 1 and the parameters from 0: 4 across and 2 down are stored as
    // column 3 and row 1. With three labels across, column 3 is one too far.
    options->startPosHorizontalSpinBox->setValue(4);
    options->startPosVerticalSpinBox->setValue(2);
    options->copiesCountSpinBox->setValue(5);
    options->warnTextExceedLabelCheckBox->setChecked(false);
    // Ok closes the dialog; the message is listed, the position and copies
    // are written and the options after them keep their values.
    const int before = messages.GetListaMessaggi().size();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(messages.GetListaMessaggi().size(), before + 1);
    QVERIFY(messages.GetListaMessaggi().last().testo.contains(
        QStringLiteral("Value exceeding the number of existing labels")));
    QCOMPARE(p.nrCopie, 5);
    QCOMPARE(p.inizioColonna, 3);
    QCOMPARE(p.inizioRiga, 1);
    QVERIFY(p.warnError);
    // The position is still 4, so reading fails again and lists a second message.
    QVERIFY(!options->LeggiDatiDialog());
    QCOMPARE(messages.GetListaMessaggi().size(), before + 2);
    // Three across on three labels across is the last column.
    options->startPosHorizontalSpinBox->setValue(3);
    // Now the position is valid, so reading goes on to the later options: warnError finally takes
    // the unchecked state, and no message is added.
    QVERIFY(options->LeggiDatiDialog());
    QCOMPARE(p.inizioColonna, 2);
    QCOMPARE(p.nrCopie, 5);
    QVERIFY(!p.warnError);
    QCOMPARE(p.tabDatiIdEtichette, 0);
    QCOMPARE(messages.GetListaMessaggi().size(), before + 2);
}

void DlgRubricaStampaTest::selectedRowsFollowTheTable()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    StruStampaEtichette p;
    // Fresh parameters carry no row selection, so there is nothing the check box could restrict
    // printing to.
    DlgRubricaStampa noSelection(book->GetKivAction(), p,
        book->GetTabDati(100)->GetVisteList().GetListaCampi(), 100, nullptr);
    QVERIFY(!noSelection.tabStampa->selectedRowsOnlyCheckBox->isEnabled());
    p.selezioneDaRiga = 0;
    p.selezioneARiga = 1;
    p.soloRigheSelezionate = true;
    DlgRubricaStampa dialog(book->GetKivAction(), p,
        book->GetTabDati(100)->GetVisteList().GetListaCampi(), 100, nullptr);
    QComboBox* tables = dialog.tabStampa->tableComboBox;
    QCOMPARE(tables->itemText(0), QStringLiteral("(Current)"));
    QVERIFY(dialog.tabStampa->selectedRowsOnlyCheckBox->isEnabled());
    // Greater than 0 rules out both -1, a name not found, and 0, the "(Current)" entry.
    const int groups = tables->findText(book->GetTabDati(107)->GetName());
    QVERIFY(groups > 0);
    // The selected rows belong to the current table, so choosing another one disables the option,
    // and going back to entry 0 enables it again.
    tables->setCurrentIndex(groups);
    QVERIFY(!dialog.tabStampa->selectedRowsOnlyCheckBox->isEnabled());
    // The field list is now the groups table's.
    QCOMPARE(dialog.tabCampi->fieldsListView->model()->rowCount(),
        book->GetTabDati(107)->GetVisteList().GetListaCampi().length());
    tables->setCurrentIndex(0);
    QVERIFY(dialog.tabStampa->selectedRowsOnlyCheckBox->isEnabled());
}

void DlgRubricaStampaTest::formatPageShowsCentimetres()
{
    FormatoEtichette format;
    // Lengths are kept in hundredths of a centimetre: 150 is shown as 1.50 cm, and the 0.5 typed
    // below is stored as 50.
    format.margineFoglioSx = 150;
    format.flowPrint = 1;
    DlgRubricaFormatiEtichette dialog(format, nullptr);
    TabPageSettingsLabel* page = dialog.pagina;
    QCOMPARE(page->pageLeftMarginSpinBox->text(), QStringLiteral("1.50 cm"));
    QVERIFY(page->arrangeLabelsRightToLeftCheckBox->isChecked());
    page->pageTopMarginSpinBox->setValue(0.5);
    page->fontSizeReduceToFitCheckBox->setChecked(false);
    QVERIFY(!page->fontMinSizeSpinBox->isEnabled());
    // A disabled spin box still accepts setValue, and the page reads it all the same: 7 is stored
    // although the automatic size is off.
    page->fontMinSizeSpinBox->setValue(7);
    QVERIFY(page->LeggiDatiDialog());
    QCOMPARE(format.margineFoglioAlto, 50.0);
    QCOMPARE(format.margineFoglioSx, 150.0);
    QVERIFY(!format.isCorpoAuto);
    QCOMPARE(format.minFontSize, 7);
    QCOMPARE(format.flowPrint, 1);

    // The favourites editor stores what the dialog accepted.
    std::unique_ptr<KivCartella> book = newAddressBook();
    IPreferiti formats = book->GetKivAction()->EtichetteFormati_Preferiti();
    FormatiEtichetteEditor editor;
    QString id = QStringLiteral("Sheet");
    // Must be set up before ModificaPreferito, which opens the dialog and does not return until it
    // is closed.
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgRubricaFormatiEtichette*>(modal);
        if (!d)
            return false;
        d->pagina->numberColumnsSpinBox->setValue(2);
        d->accept();
        return true;
    });
    QVERIFY(editor.ModificaPreferito(formats, id, nullptr));
    QCOMPARE(editor.formato.nrLabelOriz, 2);
}

KIVARA_REGISTER_TEST(DlgRubricaStampaTest)
#include "tst_dlgrubricastampa.moc"
