/*
 * Drives the favourite editor through its modal dialog, once accepted and once not, and reads the
 * editor's record afterwards. The answer is set up with answerModal before ModificaPreferito is
 * called, because that call does not return until the dialog has closed. The handler's return
 * value tells whether it has dealt with the dialog itself.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/tabselezionadalista.h"
#include "ui/kivapp/contbase/dlgsingleentryjournal.h"
#include "ui/kivapp/contbase/singleentryjournaleditor.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

// The favourite editor of the single-entry journal: its dialog edits a
// stored favourite, and only an accepted dialog changes the editor's record.
class SingleEntryJournalEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptedDialogTakesTheFavourite();
    void cancelledDialogChangesNothing();
};

void SingleEntryJournalEditorTest::acceptedDialogTakesTheFavourite()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    IPreferiti preferiti = libro.motore->SingleEntryJournal_Preferiti();
    QCOMPARE(preferiti.Id(), QStringLiteral("SingleEntryJournal"));
    // The stored period differs from a fresh record, so finding its end date in the editor later
    // shows that the dialog started from this favourite.
    SingleEntryJournal_Param stored;
    stored.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    stored.periodo.periodoSpecificato = true;
    preferiti.SetParametriPreferito(QStringLiteral("Quarter"), stored);

    SingleEntryJournalEditor editor(libro.motore);
    QString id = QStringLiteral("Quarter");
    bool seen = false;
    answerModal([&seen](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSingleEntryJournal*>(modal);
        auto* apertura = modal->findChild<QCheckBox*>(QStringLiteral("includiApertura"));
        auto* ordine = modal->findChild<TabSelezionaDaLista*>();
        if (!dialog || !apertura || !ordine)
            return false;
        // Set once the dialog and both of its parts were found, so a dialog of another make cannot
        // pass unnoticed.
        seen = true;
        apertura->setChecked(true);
        dialog->accept();
        return true;
    });
    QVERIFY(editor.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(seen);
    // The editor hands out its record by a general type. The cast holds because this editor keeps
    // SingleEntryJournal_Param.
    auto& record = static_cast<SingleEntryJournal_Param&>(*editor.GetParametriDlg());
    QVERIFY(record.includiApertura);
    QCOMPARE(record.periodo.GetDataFine(), QStringLiteral("20260331"));
    QCOMPARE(id, QStringLiteral("Quarter"));
    // Even with an accepted record in the editor, these two calls are expected to yield nothing.
    QVERIFY(!editor.ModificaParametri(nullptr));
    QVERIFY(!editor.CreaTabDatiRisultato());
}

void SingleEntryJournalEditorTest::cancelledDialogChangesNothing()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    IPreferiti preferiti = libro.motore->SingleEntryJournal_Preferiti();
    SingleEntryJournalEditor editor(libro.motore);
    QString id = QStringLiteral("__default__");
    answerModal([](QWidget* modal) {
        // The box is ticked before the dialog is given up, so there is an edit to lose. Without it
        // an unchanged record would prove nothing.
        if (auto* apertura = modal->findChild<QCheckBox*>(QStringLiteral("includiApertura")))
            apertura->setChecked(true);
        return false;
    });
    QVERIFY(!editor.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(!static_cast<SingleEntryJournal_Param&>(*editor.GetParametriDlg()).includiApertura);
    QCOMPARE(id, QStringLiteral("__default__"));
}

KIVARA_REGISTER_TEST(SingleEntryJournalEditorTest)
#include "tst_singleentryjournaleditor.moc"
