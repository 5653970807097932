#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/addons/builtinapps.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/addonfiles.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "ui/dialogs/dlgbase.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/invoices/dlgstampaestratti.h"
#include "ui/kivapp/invoices/dlgstampafatture.h"
#include "ui/kivapp/invoices/dlgstamparichiami.h"
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"
#include "ui/kivapp/invoices/stampeclienti_creator.h"
#include "ui/kivapp/invoices/tabstamparichiami.h"
#include "ui/kivapp/invoices/tabstamparichiami3.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWizard>

#include <functional>
#include <memory>

namespace CustomerLayoutAppsTestSupport {

using namespace addonfiles;

// Two customers with their addresses and a sender: Smith Ltd owes invoice 1
// of two lines (100 with 8.10 % VAT on top, and 20 without) and invoice 2
// of 80, Brown invoice 9 of 60. Everything is long overdue, so each invoice
// is due for a reminder.
struct CustomerBook : InvoiceBooks
{
    CustomerBook()
    {
        if (!motore)
            return;
        gestori.set(&manager);
        address(cliente, "Smith Ltd", "Station Road 12", "4001", "Baseltown");
        address(contoRow(QStringLiteral("110")), "Brown & Sons", "Lake Street 3", "8000",
            "Zurichville");
        DatiBaseIndirizzo& own = cartella->GetDatiBase().indirizzo;
        own.company = QStringLiteral("Kivara Trading");
        own.street1 = QStringLiteral("Main Square 1");
        own.zip = QStringLiteral("3000");
        own.city = QStringLiteral("Bernhill");
        conto({ { 1011, "2200" }, { 1012, "VAT due" }, { 1013, "2" } });
        svuota(motore->tabIvaCod);
        aggiungi(motore->tabIvaCod,
            { { 1011, "N81" }, { 1015, "1" }, { 1016, "8.10" }, { 1017, "2200" }, { 1018, "1" } });
        riga("20200105", "Consulting", "1", "1100", "3000", "100", { { 1111, "N81" } });
        riga("20200105", "Travel costs", "1", "1100", "3000", "20");
        riga("20200110", "Software", "2", "1100", "3000", "80");
        riga("20200301", "Training", "9", "110", "3000", "60");
        recalc();
    }

    int contoRow(const QString& account) const
    {
        const RigaList* righe = motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < righe->count(); ++i)
            if (righe->at(i)->CampoDatiGetString(1011) == account)
                return i;
        return -1;
    }

    void address(int row, const char* company, const char* street, const char* zip,
        const char* city)
    {
        TipoRiga r;
        motore->tabConti->RigaGet(row, r);
        r.CampoDatiSet(1102, QString::fromUtf8(company));
        r.CampoDatiSet(1104, QString::fromUtf8(street));
        r.CampoDatiSet(1107, QString::fromUtf8(zip));
        r.CampoDatiSet(1108, QString::fromUtf8(city));
        motore->tabConti->RigaSet(row, r);
    }

    KivCartMgr manager;
};

// An amount as the user reads it.
QString shown(const char* amount)
{
    return CStringNumero::ConvSNumToIntImporto(QString::fromLatin1(amount));
}

QStringList appsOf(IFilter::Task task)
{
    const SystemAddonsLibrary library;
    QStringList out;
    for (IFilter* addon : library.GetAddonsByTasks(task))
        out << addon->GetFilterPath() + (library.IsAddonEnabled(addon) ? "" : " (off)");
    return out;
}

// Presses Ok, or Finish on the wizard's last page.
void confirm(QWidget* modal)
{
    if (auto* wizard = qobject_cast<QWizard*>(modal)) {
        while (wizard->currentId() < 2)
            wizard->next();
        wizard->button(QWizard::FinishButton)->click();
    } else if (auto* box = modal->findChild<QDialogButtonBox*>()) {
        box->button(QDialogButtonBox::Ok)->click();
    }
}

// The leftmost and topmost edge of any word in the PDF, in points.
QPointF firstWordEdge(const QString& pdf)
{
    const QString boxes = PdfTest::run(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    QPointF edge(1e9, 1e9);
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    auto it = word.globalMatch(boxes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        edge.setX(qMin(edge.x(), m.captured(1).toDouble()));
        edge.setY(qMin(edge.y(), m.captured(2).toDouble()));
    }
    return edge;
}

} // namespace CustomerLayoutAppsTestSupport

using namespace CustomerLayoutAppsTestSupport;

// The layouts that come with the program: listed for a new user, and the
// customer statements, invoices and reminders printed through them.
class CustomerLayoutAppsTest : public QObject
{
    Q_OBJECT

private slots:
    void newUserGetsTheLayoutsOnce();
    void printsFromTheCustomersMenu_data();
    void printsFromTheCustomersMenu();
    void okWithoutALayoutStoresNone_data();
    void okWithoutALayoutStoresNone();
    void oneCustomerNamedByTheSetting_data();
    void oneCustomerNamedByTheSetting();
};

// Listed and switched on where no list of apps is yet; after that the
// user's choices stand, also a layout switched off or removed.
void CustomerLayoutAppsTest::newUserGetsTheLayoutsOnce()
{
    const CleanAddonFolders clean;
    QVERIFY(BuiltInApps::InstallForNewUser());
    const struct
    {
        IFilter::Task task;
    } tasks[] = { { IFilter::TASK_REPORT_CUSTOMER_STATEMENT },
        { IFilter::TASK_REPORT_CUSTOMER_INVOICE }, { IFilter::TASK_REPORT_CUSTOMER_REMINDER } };
    for (const auto& t : tasks) {
        const QString path = BuiltInApps::PathOf(t.task);
        QVERIFY(!path.isEmpty());
        QCOMPARE(appsOf(t.task), QStringList { path });
        const SystemAddonsLibrary library;
        IFilter* addon = library.GetAddonByPath(path);
        QVERIFY(addon && addon->IsValid());
        QCOMPARE(addon->GetTask(), t.task);
    }
    QCOMPARE(BuiltInApps::PathOf(IFilter::TASK_APP_COMMAND), QString());

    const QString invoice = BuiltInApps::PathOf(IFilter::TASK_REPORT_CUSTOMER_INVOICE);
    const QString statement = BuiltInApps::PathOf(IFilter::TASK_REPORT_CUSTOMER_STATEMENT);
    {
        SystemAddonsLibrary library;
        library.EnableAddon(invoice, false);
        QVERIFY(library.RemoveAddon(statement));
        QVERIFY(library.SaveAddons());
    }
    QVERIFY(!BuiltInApps::InstallForNewUser());
    QCOMPARE(appsOf(IFilter::TASK_REPORT_CUSTOMER_INVOICE), QStringList { invoice + " (off)" });
    QCOMPARE(appsOf(IFilter::TASK_REPORT_CUSTOMER_STATEMENT), QStringList());
}

void CustomerLayoutAppsTest::printsFromTheCustomersMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("pages");

    // A page for each document, found by its first text, which holds the
    // other texts in this order; "|" separates them.
    const QString sender = QStringLiteral("Kivara Trading|");
    QTest::newRow("statements")
        << "clientiStampaEstrattiAction"
        << QStringList { sender + "Smith Ltd|Station Road 12|4001 Baseltown|Statement of account|"
                             + shown("128.10") + "|" + shown("80.00") + "|Balance due:|"
                             + shown("208.10"),
               sender + "Brown & Sons|Lake Street 3|8000 Zurichville|Balance due:|" + shown("60.00") };
    QTest::newRow("invoices")
        << "clientiStampaFattureAction"
        << QStringList { sender + "Smith Ltd|Invoice 1|Consulting|8.10|" + shown("100.00")
                             + "|Travel costs|" + shown("20.00") + "|Total excl. VAT|"
                             + shown("120.00") + "|VAT 8.10%|" + shown("8.10") + "|Total|"
                             + shown("128.10"),
               sender + "Smith Ltd|Invoice 2|Software|Total|" + shown("80.00"),
               sender + "Brown & Sons|Invoice 9|Training|Total|" + shown("60.00") };
    // One reminder an invoice, each with the amount still open.
    QTest::newRow("reminders")
        << "clientiStampaRichiamiAction"
        << QStringList { sender + "Smith Ltd|Payment reminder|1|Open amount:|" + shown("128.10"),
               sender + "Smith Ltd|Payment reminder|2|Open amount:|" + shown("80.00"),
               sender + "Brown & Sons|Payment reminder|9|Open amount:|" + shown("60.00") };
}

// As a new user would, on a fresh home: the program lists its layouts, the
// printout's dialog offers its own, Ok; the preview's PDF holds a page for
// each customer's document with the customer and the open amount, printed
// inside the margins of the program's accounting reports (25 mm left and
// top).
void CustomerLayoutAppsTest::printsFromTheCustomersMenu()
{
    QFETCH(QString, action);
    QFETCH(QStringList, pages);

    const CleanAddonFolders clean;
    QVERIFY(BuiltInApps::InstallForNewUser());
    CustomerBook b;
    QVERIFY(b.valido());
    const PreviewCloser chiudi;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* stampa = window.findChild<QAction*>(action);
    QVERIFY(stampa);
    bool offered = false;
    answerModal([&](QWidget* modal) {
        auto* group = modal->findChild<GruppoLayoutStampeClienti*>();
        if (!group)
            return false;
        offered = group->templateComboBox->count() == 1
            && BuiltInApps::Paths().contains(group->GetScriptFile());
        confirm(modal);
        return true;
    });
    stampa->trigger();
    QVERIFY(offered);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("printout.pdf"));
    const QString text = previewText(pdf, preview);
    const double margin = 25.0 / 25.4 * 72.0 - 0.5;
    const QPointF edge = firstWordEdge(pdf);
    QVERIFY2(edge.x() >= margin && edge.y() >= margin,
        qPrintable(QStringLiteral("first word at %1, %2 pt").arg(edge.x()).arg(edge.y())));
    QStringList printed;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        if (!page.trimmed().isEmpty())
            printed << page;
    }
    for (const QString& page : pages) {
        const QStringList parts = page.split(QLatin1Char('|'));
        // The first page not yet matched that holds the document's texts.
        int found = -1;
        for (int i = 0; i < printed.size() && found < 0; ++i) {
            int from = 0;
            bool all = true;
            for (const QString& part : parts) {
                const int at = printed.at(i).indexOf(part, from);
                all = all && at >= 0;
                from = at + part.size();
            }
            if (all)
                found = i;
        }
        QVERIFY2(found >= 0, qPrintable(page + QStringLiteral(" in no page of\n") + text));
        printed.removeAt(found);
    }
    QCOMPARE(printed, QStringList());
}

void CustomerLayoutAppsTest::okWithoutALayoutStoresNone_data()
{
    QTest::addColumn<QString>("printout");
    QTest::newRow("statements") << "statements";
    QTest::newRow("invoices") << "invoices";
    QTest::newRow("reminders") << "reminders";
}

// No layout app at all and no portal to fetch one from: Ok (Finish on the
// wizard) closes the dialog and stores no layout; the printout then says
// the file is missing.
void CustomerLayoutAppsTest::okWithoutALayoutStoresNone()
{
    QFETCH(QString, printout);

    const CleanAddonFolders clean;
    CustomerBook b;
    QVERIFY(b.valido());
    const ListaContCampo clienti = StampeClienti_Creator::Clienti_GetListaConti(b.motore);
    StampaEstratti_Parametri estratti;
    StampaFatture_Parametri fatture;
    StampaRichiami_Parametri richiami;
    estratti.scriptFile = fatture.scriptFile = richiami.scriptFile = QStringLiteral("/gone.js");
    std::unique_ptr<QDialog> dialog;
    if (printout == QLatin1String("statements"))
        dialog = std::make_unique<DlgStampaEstratti>(b.motore, estratti, clienti, nullptr);
    else if (printout == QLatin1String("invoices"))
        dialog = std::make_unique<DlgStampaFatture>(b.motore, fatture, nullptr);
    else
        dialog = std::make_unique<DlgStampaRichiami>(b.motore, richiami, clienti, nullptr);
    QCOMPARE(dialog->findChild<GruppoLayoutStampeClienti*>()->GetScriptFile(), QString());

    QString told;
    answerModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        told = box->text();
        box->accept();
        return true;
    });
    dialog->show();
    confirm(dialog.get());
    // The answer's timer runs out here when no box came.
    QCoreApplication::processEvents();
    QCOMPARE(told, QString());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const QString stored = printout == QLatin1String("statements") ? estratti.scriptFile
        : printout == QLatin1String("invoices")                    ? fatture.scriptFile
                                                                   : richiami.scriptFile;
    QCOMPARE(stored, QString());
}

void CustomerLayoutAppsTest::oneCustomerNamedByTheSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("account") << "1100" << QStringList { "1100" };
    QTest::newRow("cost centre") << ";XY" << QStringList { ";XY" };
    QTest::newRow("group") << "CUST" << QStringList { "1100", "110", ";XY" };
    QTest::newRow("unknown") << "9999" << QStringList();
}

// The customers' setting names a group or an account: an account is that
// one customer, listed in Print statements and in the reminder wizard.
void CustomerLayoutAppsTest::oneCustomerNamedByTheSetting()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, listed);

    const CleanAddonFolders clean;
    CustomerBook b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.Clienti.csGruppo = setting;
    const ListaContCampo clienti = StampeClienti_Creator::Clienti_GetListaConti(b.motore);
    QStringList accounts;
    for (int i = 0; i < clienti.count(); ++i)
        accounts << clienti.GetReturnValueAtIndex(i);
    accounts.sort();
    listed.sort();
    QCOMPARE(accounts, listed);

    if (listed.size() != 1)
        return;
    StampaEstratti_Parametri estratti;
    estratti.filtraSingoloCliente = true;
    estratti.csSingoloCliente = listed.first();
    DlgStampaEstratti statements(b.motore, estratti, clienti, nullptr);
    auto* combo = statements.findChild<QComboBox*>(QStringLiteral("singleCustomerComboBox"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentIndex(), 0);
    StampaRichiami_Parametri richiami;
    DlgStampaRichiami wizard(b.motore, richiami, clienti, nullptr);
    QCOMPARE(wizard.pagina1->singleCustomerComboBox->count(), 1);
}

KIVARA_REGISTER_TEST(CustomerLayoutAppsTest)
#include "tst_customerlayoutapps.moc"
