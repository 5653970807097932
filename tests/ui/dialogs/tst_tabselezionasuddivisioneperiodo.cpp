#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "system/cdate.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

using Coppie = std::set<std::pair<QString, QString>>;

// A double-entry file with an ordinary account and, when asked, the
// segments of two levels with their titles.
struct SegmentBooks : JournalBooks
{
    explicit SegmentBooks(bool withSegments = true)
    {
        conto({ { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Cash") } });
        if (!withSegments)
            return;
        for (const auto& [id, testo] :
            std::initializer_list<std::pair<const char*, const char*>> { { ":", "Region" },
                { ":N", "North" }, { ":S", "South" }, { "::", "Product" }, { "::A", "Apples" } })
            conto({ { 1011, QLatin1String(id) }, { 1012, QLatin1String(testo) } });
    }
};

// A page over a record of its own, with its widgets.
struct Page
{
    Page(ContBase* cont, CreaListaSerie_Parametri& record)
        : page(std::make_unique<TabSelezionaSuddivisionePeriodo>(cont, record, nullptr))
    {
        nessuna = child<QRadioButton>("suddivisioneNessunaRadioButton");
        periodo = child<QRadioButton>("suddivisionePeriodoRadioButton");
        segmenti = child<QRadioButton>("suddivisioneSegmentiRadioButton");
        lunghezze = child<QComboBox>("suddivisionicomboBox");
        singolo = child<QComboBox>("singoloSegmentoComboBox");
        titoli = child<QComboBox>("titoliSegmentiComboBox");
        intestazioni = child<QComboBox>("intestazioneSegmentiComboBox");
        anno = child<QCheckBox>("periodoAnnoCompletocheckBox");
        massimo = child<QLineEdit>("maxNrPeriodiLineEdit");
        lista = child<QListView>("segmentiListView");
        modello = qobject_cast<QStandardItemModel*>(lista->model());
    }

    template <typename W> W* child(const char* name) const
    {
        return page->findChild<W*>(QLatin1String(name));
    }

    bool shown(const char* name) const { return child<QWidget>(name)->isVisibleTo(page.get()); }

    QStringList texts(const QComboBox* box) const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < modello->rowCount(); ++r)
            out << modello->item(r)->text();
        return out;
    }

    QStandardItem* row(const QString& text) const
    {
        for (int r = 0; r < modello->rowCount(); ++r)
            if (modello->item(r)->text() == text)
                return modello->item(r);
        return nullptr;
    }

    // As the user picks an entry.
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    std::unique_ptr<TabSelezionaSuddivisionePeriodo> page;
    QRadioButton* nessuna;
    QRadioButton* periodo;
    QRadioButton* segmenti;
    QComboBox* lunghezze;
    QComboBox* singolo;
    QComboBox* titoli;
    QComboBox* intestazioni;
    QCheckBox* anno;
    QLineEdit* massimo;
    QListView* lista;
    QStandardItemModel* modello;
};

QString xmlOf(const CreaListaSerie_Parametri& record)
{
    return record.ToXml().toDocument().toString();
}

// Every field away from its default, all values found in the lists of
// SegmentBooks; level 1 lists only North.
void nonDefault(CreaListaSerie_Parametri& r)
{
    r.tipoSuddivisione = 1;
    r.contiPeriodiNrMesi = -1;
    r.periodiAnnoCompleto = false;
    r.maxNrPeriodi = 12;
    r.colonnaTotalePeriodi = false;
    r.csSegmentoPeriodi = QStringLiteral(":S");
    r.nrLivelloSegmento = 1;
    r.listaSegmenti = { { QStringLiteral("1"), QStringLiteral("N") },
        { QStringLiteral("2"), QStringLiteral("A") } };
    r.listaSelezionaTuttiSegmenti = { { 1, false }, { 2, true } };
    r.colonnaTotaleSegmenti = false;
    r.intestazioneSegmenti = 1;
}

// Values that no list offers, as a favourite of another version may hold.
void unknownValues(CreaListaSerie_Parametri& r)
{
    r.tipoSuddivisione = 7;
    r.contiPeriodiNrMesi = 5;
    r.maxNrPeriodi = -40;
    r.csSegmentoPeriodi = QStringLiteral(":ZZ");
    r.nrLivelloSegmento = 9;
    r.listaSegmenti = { { QStringLiteral("9"), QStringLiteral("Q") } };
    r.listaSelezionaTuttiSegmenti = { { 1, false }, { 9, false } };
    r.intestazioneSegmenti = 7;
}

} // namespace

// The subdivision page: the record follows every change of the user at
// once, the segment list keeps the choices of each level, and an untouched
// OK gives the record back as it was.
class TabSelezionaSuddivisionePeriodoTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CDate::SetTodayForTest(QDate()); }
    void newRecordShowsNoneAndTheFirstLevel();
    void periodLengthsAreStoredByTheirKey();
    void wholeYearBoxFollowsThePeriodPage();
    void levelWithoutChoiceSelectsEverySegment();
    void segmentChecksKeepOtherLevels();
    void headerKindCodeIsStoredAsZero();
    void headerChoiceSurvivesOtherSubdivisions();
    void untouchedOkGivesTheRecordBack_data();
    void untouchedOkGivesTheRecordBack();
    void fileWithoutTitlesDisablesSegments();
};

void TabSelezionaSuddivisionePeriodoTest::newRecordShowsNoneAndTheFirstLevel()
{
    SegmentBooks b;
    QVERIFY(b.valido());
    CreaListaSerie_Parametri record;
    Page p(b.motore, record);
    QVERIFY(p.nessuna->isChecked());
    QCOMPARE(p.nessuna->text(), QStringLiteral("&None"));
    QCOMPARE(p.page->windowTitle(), QStringLiteral("Subdivision"));
    for (const char* nascosto : { "suddivisionicomboBox", "singoloSegmentoComboBox",
             "periodoAnnoCompletocheckBox", "maxNrPeriodiLineEdit", "titoliSegmentiComboBox",
             "segmentiListView", "intestazioneSegmentiComboBox" })
        QVERIFY2(!p.shown(nascosto), nascosto);
    QVERIFY(p.segmenti->isEnabled());
    QCOMPARE(p.texts(p.titoli), (QStringList { ": Region", ":: Product" }));
    QCOMPARE(p.titoli->currentText(), QStringLiteral(": Region"));
    QCOMPARE(record.nrLivelloSegmento, 1);
    QCOMPARE(p.texts(p.lunghezze).first(), QStringLiteral("Daily"));
    QCOMPARE(p.texts(p.lunghezze).size(), 10);
    QCOMPARE(p.lunghezze->currentText(), QStringLiteral("3 Months (Quarter)"));
    // No restriction first, then every segment of every level.
    const QStringList singoli = p.texts(p.singolo);
    QCOMPARE(singoli.first(), QString());
    for (const char* atteso : { ":N North", ":S South", "::A Apples" })
        QVERIFY2(singoli.contains(QLatin1String(atteso)), qPrintable(singoli.join(',')));

    // Titles of the second level only: the record takes that level.
    JournalBooks soloSecondo;
    soloSecondo.conto({ { 1011, QStringLiteral("::") }, { 1012, QStringLiteral("Product") } });
    soloSecondo.conto({ { 1011, QStringLiteral("::A") }, { 1012, QStringLiteral("Apples") } });
    CreaListaSerie_Parametri altro;
    Page q(soloSecondo.motore, altro);
    QCOMPARE(q.titoli->currentText(), QStringLiteral(":: Product"));
    QCOMPARE(altro.nrLivelloSegmento, 2);
}

void TabSelezionaSuddivisionePeriodoTest::periodLengthsAreStoredByTheirKey()
{
    SegmentBooks b;
    CreaListaSerie_Parametri record;
    Page p(b.motore, record);
    QSignalSpy cambi(p.page.get(), &TabSelezionaSuddivisionePeriodo::suddivisioneChanged);
    p.periodo->click();
    QCOMPARE(record.tipoSuddivisione, 1);
    QCOMPARE(cambi.count(), 1);
    QVERIFY(p.shown("suddivisionicomboBox"));
    QVERIFY(p.shown("maxNrPeriodiLineEdit"));
    QVERIFY(!p.shown("segmentiListView"));

    cambi.clear();
    Page::choose(p.lunghezze, QStringLiteral("Daily"));
    QCOMPARE(record.contiPeriodiNrMesi, -1);
    QCOMPARE(cambi.count(), 1);
    Page::choose(p.lunghezze, QStringLiteral("3 Months (Quarter)"));
    QCOMPARE(record.contiPeriodiNrMesi, 3);
    Page::choose(p.lunghezze, QStringLiteral("Yearly"));
    QCOMPARE(record.contiPeriodiNrMesi, 12);
    Page::choose(p.singolo, QStringLiteral(":S South"));
    QCOMPARE(record.csSegmentoPeriodi, QStringLiteral(":S"));
    Page::choose(p.singolo, QString());
    QVERIFY(record.csSegmentoPeriodi.isEmpty());

    // The maximum: a number, anything else 0.
    cambi.clear();
    p.massimo->setText(QStringLiteral("24"));
    QCOMPARE(record.maxNrPeriodi, 24);
    QCOMPARE(cambi.count(), 1);
    p.massimo->setText(QStringLiteral("many"));
    QCOMPARE(record.maxNrPeriodi, 0);
    p.child<QCheckBox>("conColonnaTotaleCheckBox")->click();
    QVERIFY(!record.colonnaTotalePeriodi);

    p.nessuna->click();
    QCOMPARE(record.tipoSuddivisione, 0);
    QVERIFY(!p.shown("suddivisionicomboBox"));
}

void TabSelezionaSuddivisionePeriodoTest::wholeYearBoxFollowsThePeriodPage()
{
    RegionalSetup regionale(QStringLiteral("en_GB"));
    CDate::SetTodayForTest(QDate(2026, 6, 15));
    SegmentBooks b;
    CreaListaSerie_Parametri record;
    DatiSelezionaPeriodo intero;
    intero.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
    intero.periodoSpecificato = true;
    TabSelezionaPeriodo paginaPeriodo(record.periodo, intero, nullptr);
    Page p(b.motore, record);
    QObject::connect(
        &paginaPeriodo, SIGNAL(periodoChanged()), p.page.get(), SLOT(AbilitaPeriodoAnnoCompleto()));
    p.periodo->click();
    QVERIFY(p.shown("periodoAnnoCompletocheckBox"));
    p.anno->click();
    QVERIFY(!record.periodiAnnoCompleto);

    paginaPeriodo.findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
    QVERIFY(record.periodo.periodoSpecificato);
    QVERIFY(!p.shown("periodoAnnoCompletocheckBox"));
    paginaPeriodo.findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"))->click();
    QVERIFY(p.shown("periodoAnnoCompletocheckBox"));
}

void TabSelezionaSuddivisionePeriodoTest::levelWithoutChoiceSelectsEverySegment()
{
    SegmentBooks b;
    CreaListaSerie_Parametri record;
    Page p(b.motore, record);
    QCOMPARE(p.rows().first(), QStringLiteral("(Select all)"));
    QVERIFY(p.rows().contains(QStringLiteral("N North")));
    QVERIFY(p.rows().contains(QStringLiteral("S South")));
    QVERIFY(!p.rows().contains(QStringLiteral("A Apples")));
    for (int r = 0; r < p.modello->rowCount(); ++r)
        QCOMPARE(p.modello->item(r)->checkState(), Qt::Checked);
    QCOMPARE(p.modello->item(0)->data(TabSelezionaSuddivisionePeriodo::RuoloSegmento).toString(),
        QStringLiteral("_selectAll_"));
    QVERIFY(!(p.modello->item(0)->flags() & Qt::ItemIsDragEnabled));
    QVERIFY(p.row(QStringLiteral("N North"))->flags() & Qt::ItemIsDragEnabled);
    QCOMPARE(record.listaSelezionaTuttiSegmenti.value(1, false), true);
    // Every segment of the level, the empty one included.
    Coppie attese;
    for (int r = 1; r < p.modello->rowCount(); ++r)
        attese.insert({ QStringLiteral("1"),
            p.modello->item(r)->data(TabSelezionaSuddivisionePeriodo::RuoloSegmento).toString() });
    QVERIFY(attese.count({ QStringLiteral("1"), QStringLiteral("N") }));
    QVERIFY(attese.count({ QStringLiteral("1"), QStringLiteral("S") }));
    QCOMPARE(record.listaSegmenti, attese);
}

void TabSelezionaSuddivisionePeriodoTest::segmentChecksKeepOtherLevels()
{
    SegmentBooks b;
    CreaListaSerie_Parametri record;
    record.tipoSuddivisione = 2;
    record.listaSegmenti = { { QStringLiteral("2"), QStringLiteral("A") } };
    record.listaSelezionaTuttiSegmenti = { { 2, false } };
    Page p(b.motore, record);
    QVERIFY(p.segmenti->isChecked());
    QVERIFY(p.shown("segmentiListView"));
    QVERIFY(!p.shown("suddivisionicomboBox"));
    QSignalSpy cambi(p.page.get(), &TabSelezionaSuddivisionePeriodo::suddivisioneChanged);
    QStandardItem* tutti = p.modello->item(0);

    p.row(QStringLiteral("S South"))->setCheckState(Qt::Unchecked);
    QCOMPARE(cambi.count(), 1);
    QCOMPARE(tutti->checkState(), Qt::PartiallyChecked);
    QCOMPARE(record.listaSelezionaTuttiSegmenti.value(1), false);
    QVERIFY(!record.listaSegmenti.count({ QStringLiteral("1"), QStringLiteral("S") }));
    QVERIFY(record.listaSegmenti.count({ QStringLiteral("1"), QStringLiteral("N") }));
    p.row(QStringLiteral("S South"))->setCheckState(Qt::Checked);
    QCOMPARE(tutti->checkState(), Qt::Checked);
    QCOMPARE(record.listaSelezionaTuttiSegmenti.value(1), true);

    tutti->setCheckState(Qt::Unchecked);
    for (int r = 0; r < p.modello->rowCount(); ++r)
        QCOMPARE(p.modello->item(r)->checkState(), Qt::Unchecked);
    QCOMPARE(record.listaSegmenti, (Coppie { { QStringLiteral("2"), QStringLiteral("A") } }));
    QCOMPARE(record.listaSelezionaTuttiSegmenti.value(1), false);

    // The second level keeps its own choice: only Apples, not all.
    p.row(QStringLiteral("N North"))->setCheckState(Qt::Checked);
    Page::choose(p.titoli, QStringLiteral(":: Product"));
    QCOMPARE(record.nrLivelloSegmento, 2);
    QVERIFY(p.row(QStringLiteral("A Apples")));
    QCOMPARE(p.row(QStringLiteral("A Apples"))->checkState(), Qt::Checked);
    QCOMPARE(p.modello->item(0)->checkState(), Qt::PartiallyChecked);
    QVERIFY(record.listaSegmenti.count({ QStringLiteral("1"), QStringLiteral("N") }));
    QVERIFY(record.listaSegmenti.count({ QStringLiteral("2"), QStringLiteral("A") }));
}

void TabSelezionaSuddivisionePeriodoTest::headerKindCodeIsStoredAsZero()
{
    SegmentBooks b;
    CreaListaSerie_Parametri record;
    record.tipoSuddivisione = 2;
    record.intestazioneSegmenti = 1;
    Page p(b.motore, record);
    QCOMPARE(p.texts(p.intestazioni), (QStringList { "Code", "Description", "Alternate Text" }));
    QCOMPARE(p.intestazioni->currentText(), QStringLiteral("Description"));
    // Written on OK only.
    Page::choose(p.intestazioni, QStringLiteral("Code"));
    QCOMPARE(record.intestazioneSegmenti, 1);
    QVERIFY(p.page->LeggiDatiDialog());
    QCOMPARE(record.intestazioneSegmenti, 0);

    // Without the alternate text a stored 2 shows Code, and OK stores it.
    record.intestazioneSegmenti = 2;
    Page senza(b.motore, record);
    senza.page->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    QCOMPARE(senza.texts(senza.intestazioni), (QStringList { "Code", "Description" }));
    QCOMPARE(senza.intestazioni->currentText(), QStringLiteral("Code"));
    QVERIFY(senza.page->LeggiDatiDialog());
    QCOMPARE(record.intestazioneSegmenti, 0);

    // A kind no entry offers shows Code, and OK stores it.
    record.intestazioneSegmenti = 7;
    Page ignota(b.motore, record);
    QCOMPARE(ignota.intestazioni->currentText(), QStringLiteral("Code"));
    QVERIFY(ignota.page->LeggiDatiDialog());
    QCOMPARE(record.intestazioneSegmenti, 0);
    Page::choose(ignota.intestazioni, QStringLiteral("Description"));
    QVERIFY(ignota.page->LeggiDatiDialog());
    QCOMPARE(record.intestazioneSegmenti, 1);

    // A new record shown on the same page brings its own header kind.
    record.intestazioneSegmenti = 2;
    ignota.page->AggiornaDatiDialog();
    QCOMPARE(ignota.intestazioni->currentText(), QStringLiteral("Alternate Text"));
    QVERIFY(ignota.page->LeggiDatiDialog());
    QCOMPARE(record.intestazioneSegmenti, 2);
}

// Picking another subdivision keeps the header kind the user chose but has
// not confirmed yet.
void TabSelezionaSuddivisionePeriodoTest::headerChoiceSurvivesOtherSubdivisions()
{
    SegmentBooks b;
    CreaListaSerie_Parametri record;
    record.tipoSuddivisione = 2;
    Page p(b.motore, record);
    Page::choose(p.intestazioni, QStringLiteral("Description"));
    p.nessuna->click();
    p.segmenti->click();
    QCOMPARE(p.intestazioni->currentText(), QStringLiteral("Description"));
    QVERIFY(p.page->LeggiDatiDialog());
    QCOMPARE(record.intestazioneSegmenti, 1);
}

void TabSelezionaSuddivisionePeriodoTest::untouchedOkGivesTheRecordBack_data()
{
    QTest::addColumn<bool>("withSegments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("levelAfter");
    // 0 defaults, 1 every field changed, 2 values in no list.
    QTest::newRow("defaults, no segments") << false << 0 << 1;
    QTest::newRow("changed, no segments") << false << 1 << 1;
    QTest::newRow("unknown values, no segments") << false << 2 << 9;
    QTest::newRow("changed, segments") << true << 1 << 1;
    QTest::newRow("unknown values, segments") << true << 2 << 1;
    QTest::newRow("by segment, second level") << true << 3 << 2;
}

void TabSelezionaSuddivisionePeriodoTest::untouchedOkGivesTheRecordBack()
{
    QFETCH(bool, withSegments);
    QFETCH(int, kind);
    QFETCH(int, levelAfter);
    SegmentBooks b(withSegments);
    QVERIFY(b.valido());
    CreaListaSerie_Parametri record;
    if (kind == 1)
        nonDefault(record);
    if (kind == 2)
        unknownValues(record);
    if (kind == 3) {
        nonDefault(record);
        record.tipoSuddivisione = 2;
        record.nrLivelloSegmento = 2;
        record.listaSegmenti.insert({ QStringLiteral("2"), QStringLiteral("{}") });
    }
    CreaListaSerie_Parametri atteso = record;
    atteso.nrLivelloSegmento = levelAfter;
    // A header kind that no entry offers becomes the one shown, Code.
    if (kind == 2)
        atteso.intestazioneSegmenti = 0;
    {
        Page p(b.motore, record);
        p.page->AggiornaDatiDialog();
        QVERIFY(p.page->LeggiDatiDialog());
    }
    QCOMPARE(record.nrLivelloSegmento, levelAfter);
    QCOMPARE(xmlOf(record), xmlOf(atteso));
}

void TabSelezionaSuddivisionePeriodoTest::fileWithoutTitlesDisablesSegments()
{
    SegmentBooks b(false);
    CreaListaSerie_Parametri record;
    record.tipoSuddivisione = 2;
    Page p(b.motore, record);
    QVERIFY(!p.segmenti->isEnabled());
    QVERIFY(p.segmenti->isChecked());
    QVERIFY(p.shown("segmentiListView"));
    QCOMPARE(p.titoli->count(), 0);
    QCOMPARE(p.modello->rowCount(), 0);
    QCOMPARE(p.texts(p.singolo), QStringList { QString() });

    // Without an engine the lists are empty and nothing breaks.
    CreaListaSerie_Parametri senzaFile;
    Page q(nullptr, senzaFile);
    QVERIFY(q.nessuna->isChecked());
    QVERIFY(q.page->LeggiDatiDialog());
    QCOMPARE(senzaFile.intestazioneSegmenti, 0);
}

KIVARA_REGISTER_TEST(TabSelezionaSuddivisionePeriodoTest)
#include "tst_tabselezionasuddivisioneperiodo.moc"
