#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/support/modalanswer.h"
#include "ui/editors/dlghtmleditor.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaallegati.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

constexpr int idDocuments = 60;

KDTabDati* documenti(BilancioBooks& b)
{
    KDTabDati* tabella = b.cartella->GetTabDati(idDocuments);
    if (!tabella) {
        tabella = new KDTabDati(b.cartella.get(), idDocuments);
        if (!b.cartella->AddKivDataUnit(tabella))
            return nullptr;
    }
    return tabella;
}

void allegato(KDTabDati* tabella, const QString& chiave, const QString& nome,
    CampoMimeType::ContentType tipo, const QString& testo)
{
    CampoMimeType valore;
    valore.SetAttachmentType(tipo, QString());
    valore.SetAttachment(testo, QString());
    JournalBooks::aggiungi(tabella, { { 100, chiave }, { 102, nome }, { 105, valore.ToJson() } });
}

QStringList nomi(const QStandardItemModel* modello)
{
    QStringList out;
    for (int r = 0; r < modello->rowCount(); ++r)
        out << modello->item(r)->text();
    return out;
}

QStringList chiavi(const KDTabDati* tabella)
{
    QStringList out;
    const RigaList& righe = *const_cast<KDTabDati*>(tabella)->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe.count(); ++r)
        out << righe.at(r)->CampoDatiGetString(100);
    return out;
}

QString campo(KDTabDati* tabella, const QString& chiave, int ncd)
{
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe.count(); ++r)
        if (righe.at(r)->CampoDatiGetString(100) == chiave)
            return righe.at(r)->CampoDatiGetString(ncd);
    return QStringLiteral("<none>");
}

void answerEditor(const QString& testo)
{
    answerModal([testo](QWidget* modal) {
        auto* editor = qobject_cast<DlgHtmlEditor*>(modal);
        auto* campo = modal->findChild<QPlainTextEdit*>();
        if (!editor || !campo)
            return false;
        campo->setPlainText(testo);
        editor->accept();
        return true;
    });
}

} // namespace

// The attachments page: the report's ordered list of keys, the Documents
// table written only when the dialog is accepted, as one undo step.
class TabDoppiabaseStampaAllegatiTest : public QObject
{
    Q_OBJECT

private slots:
    void firstAttachmentCreatesTheTable();
    void includedFirstInReportOrderAndMissingKeysDropped();
    void newKeyFollowsTheHighestListed();
    void imagesAreNeverListedNorDeleted();
    void renameRewritesNameAsOneUndoStep();
    void removalWaitsForTheSave();
};

void TabDoppiabaseStampaAllegatiTest::firstAttachmentCreatesTheTable()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    QVERIFY(!b.cartella->GetTabDati(idDocuments));
    QStringList incluse;
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QCOMPARE(pagina.model()->rowCount(), 0);
    QVERIFY(!pagina.findChild<QPushButton*>(QStringLiteral("removeButton"))->isEnabled());
    answerEditor(QStringLiteral("<p>Notes</p>"));
    pagina.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(incluse, QStringList { QStringLiteral("attachment_1") });
    QVERIFY(!b.cartella->GetTabDati(idDocuments));
    QVERIFY(pagina.findChild<QPushButton*>(QStringLiteral("editButton"))->isEnabled());

    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    QVERIFY(pagina.LeggiDatiDialog());
    KDTabDati* tabella = b.cartella->GetTabDati(idDocuments);
    QVERIFY(tabella);
    QVERIFY(chiavi(tabella).contains(QStringLiteral("attachment_1")));
    QCOMPARE(campo(tabella, QStringLiteral("attachment_1"), 102), QStringLiteral("Attachment 1"));
    CampoMimeType valore;
    QVERIFY(valore.FromJson(campo(tabella, QStringLiteral("attachment_1"), 105)));
    QCOMPARE(valore.GetAttachmentType(QString()), CampoMimeType::ContentTypeHtml);
    QVERIFY(valore.GetAttachmentString(QString()).contains(QLatin1String("Notes")));
    QCOMPARE(incluse, QStringList { QStringLiteral("attachment_1") });
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
}

void TabDoppiabaseStampaAllegatiTest::includedFirstInReportOrderAndMissingKeysDropped()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    QVERIFY(tabella);
    allegato(tabella, QStringLiteral("a"), QStringLiteral("First"), CampoMimeType::ContentTypeHtml,
        QStringLiteral("<p>1</p>"));
    allegato(tabella, QStringLiteral("b"), QStringLiteral("Second"), CampoMimeType::ContentTypeText,
        QStringLiteral("2"));
    allegato(tabella, QStringLiteral("c"), QStringLiteral("Third"), CampoMimeType::ContentTypeHtml,
        QStringLiteral("<p>3</p>"));
    QStringList incluse { QStringLiteral("c"), QStringLiteral("gone"), QStringLiteral("a") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QCOMPARE(nomi(pagina.model()), (QStringList { "Third", "First", "Second" }));
    QCOMPARE(pagina.model()->item(2)->checkState(), Qt::Unchecked);
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(incluse, (QStringList { "c", "a" }));
    // Unticking everything keeps the attachments and empties the list.
    for (int r = 0; r < pagina.model()->rowCount(); ++r)
        pagina.model()->item(r)->setCheckState(Qt::Unchecked);
    QVERIFY(pagina.LeggiDatiDialog());
    QVERIFY(incluse.isEmpty());
    QVERIFY(chiavi(tabella).contains(QStringLiteral("b")));
}

void TabDoppiabaseStampaAllegatiTest::newKeyFollowsTheHighestListed()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    for (const char* chiave : { "attachment_2", "attachment_7", "attachment_x" })
        allegato(tabella, QLatin1String(chiave), QStringLiteral("n"),
            CampoMimeType::ContentTypeHtml, QStringLiteral("t"));
    // Only listed rows count: an image row with a higher key does not.
    allegato(tabella, QStringLiteral("attachment_20"), QStringLiteral("img"),
        CampoMimeType::ContentTypePng, QString());
    QStringList incluse;
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    const QPair<QString, QString> nuova = pagina.GetNuovaChiave();
    QCOMPARE(nuova.first, QStringLiteral("attachment_8"));
    QCOMPARE(nuova.second, QStringLiteral("Attachment 8"));
}

void TabDoppiabaseStampaAllegatiTest::imagesAreNeverListedNorDeleted()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("logo"), QStringLiteral("Logo"), CampoMimeType::ContentTypePng,
        QString());
    allegato(tabella, QStringLiteral("logo"), QStringLiteral("Logo text"),
        CampoMimeType::ContentTypeText, QStringLiteral("text"));
    QStringList incluse { QStringLiteral("logo") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QCOMPARE(nomi(pagina.model()), QStringList { QStringLiteral("Logo text") });
    pagina.listView()->setCurrentIndex(pagina.model()->index(0, 0));
    pagina.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
    QVERIFY(incluse.isEmpty());
    QVERIFY(pagina.LeggiDatiDialog());
    // The text row went; the image row under the same key stays.
    QCOMPARE(chiavi(tabella).count(QStringLiteral("logo")), 1);
    CampoMimeType valore;
    valore.FromJson(campo(tabella, QStringLiteral("logo"), 105));
    QCOMPARE(valore.GetAttachmentType(QString()), CampoMimeType::ContentTypePng);
}

void TabDoppiabaseStampaAllegatiTest::renameRewritesNameAsOneUndoStep()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("a"), QStringLiteral("Old name"),
        CampoMimeType::ContentTypeHtml, QStringLiteral("<p>1</p>"));
    QStringList incluse { QStringLiteral("a") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    // Nothing changed: no undo step.
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi);
    pagina.model()->item(0)->setText(QStringLiteral("New name"));
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(campo(tabella, QStringLiteral("a"), 102), QStringLiteral("New name"));
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    QVERIFY(b.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(campo(tabella, QStringLiteral("a"), 102), QStringLiteral("Old name"));
}

void TabDoppiabaseStampaAllegatiTest::removalWaitsForTheSave()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("a"), QStringLiteral("Kept"), CampoMimeType::ContentTypeHtml,
        QStringLiteral("<p>1</p>"));
    QStringList incluse { QStringLiteral("a") };
    {
        TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
        pagina.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
        QCOMPARE(pagina.model()->rowCount(), 0);
    }
    // The dialog was cancelled: the row is still there.
    QVERIFY(chiavi(tabella).contains(QStringLiteral("a")));
}

KIVARA_REGISTER_TEST(TabDoppiabaseStampaAllegatiTest)
#include "tst_tabdoppiabasestampaallegati.moc"
