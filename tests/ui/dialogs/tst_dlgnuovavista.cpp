/*
 * Drives the new view dialog through its real widgets and checks what it proposes, refuses and
 * stores. Each test builds its own NewViewFixture, so no state passes from one to the next. Text
 * goes into the line edits, a click on Ok runs the checks, and the outcome is read in three
 * places: the dialog's visibility and result, the messages collected by the fixture's MsgMgr, and
 * the view object the dialog was given.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnevistecontainer.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlgnuovavista.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

ColonnaList view(int nr, const QString& name, const QString& xml)
{
    ColonnaList vista;
    vista.SetNrVista(nr);
    vista.SetNomeVista(name, false);
    vista.SetNomeVistaXML(xml);
    vista.append(TipoColonna(QStringLiteral("Description"), 102, TipoDefCampo(TVC_TESTO), 0));
    return vista;
}

// A table with the views "Base" (Base) and "Print" (PrintXml); the new view
// is a copy of "Base" numbered 1000.
struct NewViewFixture
{
    // The message manager is set before the dialog exists, so a refusal has somewhere to report.
    // Views 1 and 2 are stored first because both the new number and the duplicate checks depend
    // on them.
    NewViewFixture()
    {
        managers.set(&messages);
        viste.SetVista(view(1, QStringLiteral("Base"), QStringLiteral("Base")));
        viste.SetVista(view(2, QStringLiteral("Print"), QStringLiteral("PrintXml")));
        nuova = viste.GetVista(1);
        // Without a number of its own the copy would still be view 1. With 1000 it counts as a
        // different view, so "Base" in the container is one of the others it can clash with.
        nuova.SetNrVista(viste.GetNuovoNrVista());
        dialog = std::make_unique<DlgNuovaVista>(nuova, viste, nullptr);
        // The widgets are found by object name and stay owned by the dialog. A renamed widget
        // gives a null pointer here.
        name = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        xml = dialog->findChild<QLineEdit*>(QStringLiteral("xmlNameEdit"));
        ok = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))
                 ->button(QDialogButtonBox::Ok);
        // Shown so that the visibility checks after Ok tell an open dialog from a closed one.
        dialog->show();
    }

    // QLineEdit::setText does not emit editingFinished, so the signal is raised by hand to set off
    // the XML name proposal.
    void typeName(const QString& text)
    {
        name->setText(text);
        QMetaObject::invokeMethod(name, "editingFinished");
    }

    QStringList texts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    // Members are destroyed in reverse order: the dialog goes before the view and container it
    // works on, and the managers before the MsgMgr they were given.
    MsgMgr messages;
    ScopedManagers managers;
    ColonneVisteContainer viste;
    ColonnaList nuova;
    std::unique_ptr<DlgNuovaVista> dialog;
    QLineEdit* name = nullptr;
    QLineEdit* xml = nullptr;
    QPushButton* ok = nullptr;
};

} // namespace

// The new view dialog: the XML name proposed once from the first new name,
// names and XML names refused against the table's other views without
// regard to case, and what a success writes into the view.
class DlgNuovaVistaTest : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyAndProposesTheXmlNameOnce();
    void copiedViewsOwnNameProposesNothing();
    void refusalsKeepTheDialogOpen_data();
    void refusalsKeepTheDialogOpen();
    void successStoresTheXmlNameMadeValid();
};

void DlgNuovaVistaTest::startsEmptyAndProposesTheXmlNameOnce()
{
    NewViewFixture f;
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("New view"));
    QVERIFY(f.name->text().isEmpty());
    QVERIFY(f.xml->text().isEmpty());
    f.typeName(QStringLiteral("Summary"));
    QCOMPARE(f.xml->text(), QStringLiteral("Summary"));
    f.typeName(QStringLiteral("Short"));
    QCOMPARE(f.xml->text(), QStringLiteral("Summary"));
}

// Leaving the field with the view's present name does not use up the single proposal: "Base"
// leaves the XML name empty, then "Other" is still copied.
void DlgNuovaVistaTest::copiedViewsOwnNameProposesNothing()
{
    NewViewFixture f;
    f.typeName(QStringLiteral("Base"));
    QVERIFY(f.xml->text().isEmpty());
    f.typeName(QStringLiteral("Other"));
    QCOMPARE(f.xml->text(), QStringLiteral("Other"));
}

void DlgNuovaVistaTest::refusalsKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");
    const QString nameMsg = QStringLiteral("Name is empty or already exists");
    const QString xmlMsg = QStringLiteral("Name Xml is empty or already exists");
    // Both fields are wrong, yet only the name message is expected, so the name is checked first
    // and the check stops there.
    QTest::newRow("both empty") << QString() << QString() << nameMsg;
    QTest::newRow("name of another view in other case")
        << QStringLiteral("pRINT") << QStringLiteral("Fresh") << nameMsg;
    QTest::newRow("the copied view's own name")
        << QStringLiteral("Base") << QStringLiteral("Fresh") << nameMsg;
    QTest::newRow("empty xml") << QStringLiteral("Fresh") << QString() << xmlMsg;
    QTest::newRow("xml of another view in other case")
        << QStringLiteral("Fresh") << QStringLiteral("printxml") << xmlMsg;
    QTest::newRow("the copied view's own xml")
        << QStringLiteral("Fresh") << QStringLiteral("BASE") << xmlMsg;
    // The comparison uses the converted name: "Print Xml" becomes the "PrintXml" of view 2.
    QTest::newRow("xml that becomes another's")
        << QStringLiteral("Fresh") << QStringLiteral("Print Xml") << xmlMsg;
    QTest::newRow("xml that becomes empty")
        << QStringLiteral("Fresh") << QStringLiteral("--") << xmlMsg;
}

void DlgNuovaVistaTest::refusalsKeepTheDialogOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, xml);
    NewViewFixture f;
    f.name->setText(name);
    f.xml->setText(xml);
    f.ok->click();
    QVERIFY(f.dialog->isVisible());
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(f.texts().size(), 1);
    QTEST(f.texts().first(), "message");
    QCOMPARE(f.nuova.GetNomeVista(), QStringLiteral("Base"));
    QCOMPARE(f.nuova.GetNomeVistaXML(), QStringLiteral("Base"));
}

void DlgNuovaVistaTest::successStoresTheXmlNameMadeValid()
{
    NewViewFixture f;
    f.typeName(QStringLiteral("Open items"));
    f.xml->setText(QStringLiteral("open items (2)"));
    f.ok->click();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.nuova.GetNomeVista(), QStringLiteral("Open items"));
    QCOMPARE(f.nuova.GetNomeVistaXML(),
        CStringConversione::ConvertiPerNomeCampo(QStringLiteral("open items (2)")));
    // Shows that the conversion really changes this text; otherwise the comparison above would
    // also pass if the typed text were stored as it is.
    QVERIFY(f.nuova.GetNomeVistaXML() != QStringLiteral("open items (2)"));
    QCOMPARE(f.nuova.GetNrVista(), 1000);
    QVERIFY(f.texts().isEmpty());
    // The container is only read.
    QCOMPARE(f.viste.CountViste(), 2);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KIVARA_REGISTER_TEST(DlgNuovaVistaTest)
#include "tst_dlgnuovavista.moc"
