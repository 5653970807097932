/*
 * Writes two book files with stored export favourites and checks what is found when they are
 * opened. The first holds three favourites under the current Excel key. The second stores one
 * favourite under each older key and then has its version bytes patched, so that opening it has to
 * move the lists to the current keys. Each writer returns false on failure and is handed, with its
 * file name, to the helpers that supply the test rows and open the document.
 */
#include "base/document/classelistapreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "tests/support/documentfile.h"

#include <QFile>
#include <QTest>

namespace {

// The favourites self-test's document: a double-entry file whose
// spreadsheet exports hold three favourites with awkward names and
// descriptions, and no system favourite.
QString idArchiviaExcel()
{
    // Shared by the writer and the check, so both use the same key.
    return QStringLiteral("ArchiviaExcel");
}

// The texts are UTF-8 bytes and have to go through QString::fromUtf8, or the accented letters
// would be garbled.
struct Favorito
{
    const char* nome;
    const char* descrizione;
};

// The ampersand and quotes are special in XML, so these names test the escaping. The first entry
// also becomes the last selected and the default one.
const Favorito favoriti[] = {
    { "Città 1 (Favorito&)", "commento su più righe sul favorito Città 1:::" },
    { "Cittàü 2 (Favorito&/+\"*ç=')$£", "xxx Città 2" },
    { "Città 3", "Città 3" },
};

// The book of both favourites documents: a double-entry file in English.
auto nuovoLibro()
{
    return DocumentBuilder(CartellaAppDes(100, 100, 100))
        .language(QLocale(QLocale::English))
        .programEngine()
        .build();
}

bool scriviDocumento(const QString& percorso)
{
    const auto documento = nuovoLibro();
    if (!documento)
        return false;
    KivCartella& cartella = *documento;

    // The list is filled in memory first. Only SalvaInSyskey puts it into the book, so that call
    // has to come before the file is written.
    ClasseListaPreferiti lista;
    for (const Favorito& f : favoriti) {
        ConvertTo_Parametri_ContaBase parametri(ConvertTo_Parametri::Excel, &cartella, nullptr);
        parametri.csDescrizioneParametri = QString::fromUtf8(f.descrizione);
        lista.SalvaFavorito(QString::fromUtf8(f.nome), parametri);
    }
    // Both settings name a favourite, so they follow the loop that adds it.
    lista.SetUltimoSelezionato(QString::fromUtf8(favoriti[0].nome));
    lista.SetPredefinito(QString::fromUtf8(favoriti[0].nome));
    if (!lista.SalvaInSyskey(&cartella, idArchiviaExcel()))
        return false;

    return writeDocumentFile(cartella, percorso);
}

// The older favourites self-test's document: one favourite under each export
// key, stored under the keys that programs before 6.0.9 used, in a file that
// reads as last saved by 6.0.8.
const struct
{
    // Differs from chiave only in the case of the letter after Archivia, so key lookups must not
    // be made case-insensitive without looking at this test.
    const char* chiaveVecchia;
    const char* chiave;
    ConvertTo_Parametri::ConvertToTipo tipo;
    const char* nome;
} esportazioniVecchie[] = {
    { "Archiviaexcel", "ArchiviaExcel", ConvertTo_Parametri::Excel, "Favorit excel éàè" },
    { "Archiviaxml", "ArchiviaXml", ConvertTo_Parametri::Xml, "Favorit xml éàè" },
    { "Archiviahtml", "ArchiviaHtml", ConvertTo_Parametri::Html, "Favorit html éàè" },
    { "Archiviapdf", "ArchiviaPdf", ConvertTo_Parametri::Pdf, "Favorit pdf éàè" },
};

// The program only writes its own version into a file, so the generator
// turns every stored copy of it into an older version of the same length
// ("6.0.8", "6.0.08", ...); records are complemented UTF-16 and only the
// header carries a checksum.
QByteArray versioneNelFile(const QString& versione)
{
    // Each character becomes its 16-bit complement, low byte first. For example '6' is 0x0036, its
    // complement is 0xFFC9, and the bytes are C9 FF.
    QByteArray byte;
    for (const QChar c : versione) {
        const ushort u = ushort(~c.unicode());
        byte.append(char(u & 0xFF));
        byte.append(char(u >> 8));
    }
    return byte;
}

bool scriviDocumentoKivara6(const QString& percorso)
{
    const auto documento = nuovoLibro();
    if (!documento)
        return false;
    KivCartella& cartella = *documento;
    for (const auto& e : esportazioniVecchie) {
        // A new list for each key, so that every key holds exactly one favourite.
        ClasseListaPreferiti lista;
        ConvertTo_Parametri_ContaBase parametri(e.tipo, &cartella, nullptr);
        lista.SalvaFavorito(QString::fromUtf8(e.nome), parametri);
        lista.SetPredefinito(QString::fromUtf8(e.nome));
        if (!lista.SalvaInSyskey(&cartella, QString::fromLatin1(e.chiaveVecchia)))
            return false;
    }
    if (!writeDocumentFile(cartella, percorso))
        return false;

    // The patch needs equal lengths so that nothing in the file shifts. A seven-character version
    // gives "6.0." plus two zeros plus "8", that is "6.0.008". A version shorter than five
    // characters cannot be matched and is refused below.
    const QString attuale = CProgrVersion::GetCurrentVersionString();
    const QString vecchia
        = QStringLiteral("6.0.") + QString(attuale.size() - 5, QLatin1Char('0')) + QLatin1Char('8');
    QFile file(percorso);
    if (attuale.size() < 5 || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray contenuto = file.readAll();
    file.close();
    // Without this check, a replace that matched nothing would go unnoticed and the file would
    // still carry the current version.
    if (!contenuto.contains(versioneNelFile(attuale)))
        return false;
    contenuto.replace(versioneNelFile(attuale), versioneNelFile(vecchia));
    // The file is rewritten in full, and comparing the byte count catches a short write.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(contenuto) == contenuto.size();
}

} // namespace

class PreferitiTestDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void documentHoldsTheFavourites_data();
    void documentHoldsTheFavourites();
    void olderDocumentHoldsItsExportFavourites_data();
    void olderDocumentHoldsItsExportFavourites();
};

void PreferitiTestDocumentTest::documentHoldsTheFavourites_data()
{
    // Supplies the path column that the test fetches; the writer is passed along so that the
    // document can be generated.
    addTestDocumentRows(QStringLiteral("test_preferiti.ac2"), scriviDocumento);
}

void PreferitiTestDocumentTest::documentHoldsTheFavourites()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(path, QStringLiteral("test_preferiti.ac2"), scriviDocumento);
    KivCartella* cartella = documento.get();
    QVERIFY(cartella);
    // The cast gives null if the book opened with another kind of action.
    QVERIFY(dynamic_cast<ContBase*>(cartella->GetKivAction()));

    const ClasseListaPreferiti lista(cartella, idArchiviaExcel());
    // Checked before the contents, so a list that could not be read fails with its reason and not
    // just with a wrong count.
    QCOMPARE(lista.GetErroreLettura(), QString());
    QCOMPARE(lista.NumeroDiPreferiti, 3);
    QCOMPARE(lista.csNomeDiSistema, QString());
    QStringList nomi;
    for (const Favorito& f : favoriti) {
        const QString nome = QString::fromUtf8(f.nome);
        nomi.append(nome);
        QCOMPARE(lista.GetDescrizionePreferito(nome), QString::fromUtf8(f.descrizione));
    }
    // Both name lists are sorted, so the order of the favourites in the stored list is not part of
    // this check.
    QStringList letti = lista.GetListaPreferitiContenuti();
    letti.sort();
    nomi.sort();
    QCOMPARE(letti, nomi);
}

void PreferitiTestDocumentTest::olderDocumentHoldsItsExportFavourites_data()
{
    addTestDocumentRows(QStringLiteral("test_preferiti_da_kivara6.ac2"), scriviDocumentoKivara6);
}

void PreferitiTestDocumentTest::olderDocumentHoldsItsExportFavourites()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(
        path, QStringLiteral("test_preferiti_da_kivara6.ac2"), scriviDocumentoKivara6);
    KivCartella* cartella = documento.get();
    QVERIFY(cartella);
    QVERIFY(dynamic_cast<ContBase*>(cartella->GetKivAction()));
    // Confirms that the patched version was read, since otherwise the checks on the moved keys
    // would not concern an older file.
    QVERIFY(CProgrVersionNum(cartella->GetVersioneUltimoSalvataggio())
        < CProgrVersionNum(QStringLiteral("6.0.9")));
    // The highest version is compared as well, because the patch replaces every stored copy and
    // not just the last-saved one.
    QVERIFY(CProgrVersionNum(cartella->GetVersioneMassima())
        < CProgrVersionNum(QStringLiteral("6.0.9")));
    // Opening moved each export's favourites to the key of today's programs.
    for (const auto& e : esportazioniVecchie) {
        // The writer stored only under chiaveVecchia, so finding the favourite under chiave shows
        // that it was moved.
        const ClasseListaPreferiti lista(cartella, QString::fromLatin1(e.chiave));
        QCOMPARE(lista.NumeroDiPreferiti, 1);
        QCOMPARE(lista.GetListaPreferitiContenuti(), QStringList { QString::fromUtf8(e.nome) });
    }
}

KIVARA_REGISTER_TEST(PreferitiTestDocumentTest)
#include "tst_preferiti_document.moc"
