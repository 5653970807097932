#include "base/document/classelistapreferiti.h"
#include "base/document/kivcartella.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "tests/support/documentfile.h"

#include <QTest>

namespace {

// The favourites self-test's document: a double-entry file whose
// spreadsheet exports hold three favourites with awkward names and
// descriptions, and no system favourite.
QString idArchiviaExcel()
{
    return QStringLiteral("ArchiviaExcel");
}

struct Favorito
{
    const char* nome;
    const char* descrizione;
};

const Favorito favoriti[] = {
    { "Città 1 (Favorito&)", "commento su più righe sul favorito Città 1:::" },
    { "Cittàü 2 (Favorito&/+\"*ç=')$£", "xxx Città 2" },
    { "Città 3", "Città 3" },
};

bool scriviDocumento(const QString& percorso)
{
    const auto documento = DocumentBuilder(CartellaAppDes(100, 100, 100))
                               .language(QLocale(QLocale::English))
                               .programEngine()
                               .build();
    if (!documento)
        return false;
    KivCartella& cartella = *documento;

    ClasseListaPreferiti lista;
    for (const Favorito& f : favoriti) {
        ConvertTo_Parametri_ContaBase parametri(ConvertTo_Parametri::Excel, &cartella, nullptr);
        parametri.csDescrizioneParametri = QString::fromUtf8(f.descrizione);
        lista.SalvaFavorito(QString::fromUtf8(f.nome), parametri);
    }
    lista.SetUltimoSelezionato(QString::fromUtf8(favoriti[0].nome));
    lista.SetPredefinito(QString::fromUtf8(favoriti[0].nome));
    if (!lista.SalvaInSyskey(&cartella, idArchiviaExcel()))
        return false;

    return writeDocumentFile(cartella, percorso);
}

} // namespace

class PreferitiTestDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void documentHoldsTheFavourites_data();
    void documentHoldsTheFavourites();
};

void PreferitiTestDocumentTest::documentHoldsTheFavourites_data()
{
    addTestDocumentRows(QStringLiteral("test_preferiti.ac2"), scriviDocumento);
}

void PreferitiTestDocumentTest::documentHoldsTheFavourites()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(path, QStringLiteral("test_preferiti.ac2"), scriviDocumento);
    KivCartella* cartella = documento.get();
    QVERIFY(cartella);
    QVERIFY(dynamic_cast<ContBase*>(cartella->GetKivAction()));

    const ClasseListaPreferiti lista(cartella, idArchiviaExcel());
    QCOMPARE(lista.GetErroreLettura(), QString());
    QCOMPARE(lista.NumeroDiPreferiti, 3);
    QCOMPARE(lista.csNomeDiSistema, QString());
    QStringList nomi;
    for (const Favorito& f : favoriti) {
        const QString nome = QString::fromUtf8(f.nome);
        nomi.append(nome);
        QCOMPARE(lista.GetDescrizionePreferito(nome), QString::fromUtf8(f.descrizione));
    }
    QStringList letti = lista.GetListaPreferitiContenuti();
    letti.sort();
    nomi.sort();
    QCOMPARE(letti, nomi);
}

KIVARA_REGISTER_TEST(PreferitiTestDocumentTest)
#include "tst_preferiti_document.moc"
