/*
 * Builds a test document whose table 103 holds a single view of 38 columns, then opens the
 * document and checks the column list it gives back. colonneMovimenti makes the columns and
 * scriviDocumento puts them into the table and writes the file; that writer is passed both to the
 * data rows and to the opener. The checks depend on the exact counts and field numbers set while
 * building, so a change there needs the same change in the test.
 */
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentfile.h"

#include <QTest>

namespace {

// The column self-test's document: a transactions table of 38 columns, 12
// of them shown and printed, "Description" at field 1012, no user columns.
constexpr int ColonneTotali = 38;
constexpr int ColonneVisibili = 12;

ColonnaList colonneMovimenti()
{
    static const char* const visibili[ColonneVisibili]
        = { "Date", "Doc", "Description", "AccountDebit", "AccountCredit", "Amount", "VatCode",
              "VatAmount", "Notes", "DocOriginal", "Cc1", "Cc2" };
    ColonnaList vista;
    vista.SetNrVista(1);
    vista.SetNomeVista(QStringLiteral("Base"), true);
    for (int i = 0; i < ColonneVisibili; ++i) {
        // The numbers run from 1020 to 1031, except that index 2 takes 1012 in place of 1022.
        const int ncd = i == 2 ? 1012 : 1020 + i;
        const TipoValoreCampo tipo
            = i == 0 ? TVC_DATA : (i == 5 || i == 7 ? TVC_IMPORTO : TVC_TESTO);
        vista.append(TipoColonna(QString::fromLatin1(visibili[i]), ncd, TipoDefCampo(tipo), 200));
    }
    // The loop stops on the list's length, not on i: 38 - 12 gives 26 hidden columns, numbered
    // 1100 to 1125 and so clear of the visible ones.
    for (int i = 0; vista.length() < ColonneTotali; ++i) {
        TipoColonna nascosta(
            QStringLiteral("Hidden%1").arg(i + 1), 1100 + i, TipoDefCampo(TVC_TESTO), 100);
        nascosta.SetVisible(false);
        // Some hidden columns are also kept off print, so both removals have work.
        nascosta.SetExcludeFromPrint(i % 3 == 0);
        vista.append(nascosta);
    }
    return vista;
}

bool scriviDocumento(const QString& percorso)
{
    const auto documento = DocumentBuilder(CartellaAppDes(100, 100, 100))
                               .language(QLocale(QLocale::English))
                               .programEngine()
                               .build();
    if (!documento)
        return false;
    KivCartella& cartella = *documento;
    KDTabDati* movimenti = cartella.GetTabDati(103);
    if (!movimenti)
        return false;
    ColonneVisteContainer& viste = movimenti->GetVisteList();
    // Whatever the built table already holds must go first, or the total would not be 38.
    viste.ClearColonneEViste();
    viste.SetVista(colonneMovimenti());
    // This has to follow SetVista, because a default number that no view has is refused.
    viste.SetDefaultNrVista(1);

    return writeDocumentFile(cartella, percorso);
}

} // namespace

class ColonneTestDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void documentHasTheProperties_data();
    void documentHasTheProperties();
};

void ColonneTestDocumentTest::documentHasTheProperties_data()
{
    addTestDocumentRows(QStringLiteral("test_colonne.ac2"), scriviDocumento);
}

void ColonneTestDocumentTest::documentHasTheProperties()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(path, QStringLiteral("test_colonne.ac2"), scriviDocumento);
    KivCartella* cartella = documento.get();
    QVERIFY(cartella);
    KDTabDati* movimenti = cartella->GetTabDati(103);
    QVERIFY(movimenti);

    ColonnaList campi = movimenti->GetVisteList().GetListaCampi();
    QCOMPARE(campi.length(), ColonneTotali);
    int ncd = 0;
    QVERIFY(campi.NomeCampoGetNcd(QStringLiteral("Description"), ncd, true));
    QCOMPARE(ncd, 1012);
    QVERIFY(campi.GetColonnaByNcd(1012).IsVisible());
    int liberi = 0;
    for (int n = 4096; n <= 8191; ++n)
        liberi += campi.NcdExist(n) ? 0 : 1;
    QVERIFY(liberi > 0);
    // Both removals shorten the list they run on, so each gets its own full copy. The print
    // removal must drop all 26 hidden columns, not just the 9 whose i divides by 3.
    ColonnaList stampabili = campi;
    stampabili.TogliColonneNonStampabili();
    QCOMPARE(stampabili.length(), ColonneVisibili);
    campi.TogliColonneNonVisibili();
    QCOMPARE(campi.length(), ColonneVisibili);
}

KIVARA_REGISTER_TEST(ColonneTestDocumentTest)
#include "tst_colonne_document.moc"
