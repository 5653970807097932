#include "base/files/tipofileparsec.h"
#include "base/services/appmsg.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/managerfixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>

using namespace cartmgrtest;

namespace {

// Writes a system document of the tests, changed first by `change`.
bool writeChangedDocument(const QString& path, const std::function<void(KivCartella&)>& change)
{
    const OpzioniCreaCartella opzioni = cartmgrtest::options(systemType());
    KivCartella cartella(opzioni);
    cartella.SetKivAction(GruppiApplicazioni::CreaKivAction(&cartella, opzioni));
    if (!cartella.GetKivAction() || !cartella.CreateAllDataUnits(opzioni))
        return false;
    for (KDTabDati* tabella : cartella.GetTabDatiList(false, true))
        tabella->SetSalvaConRighe(true);
    change(cartella);
    return writeDocumentFile(cartella, path);
}

// Three rows in table 100.
void addRows(KivCartella& cartella)
{
    RigaList* righe = cartella.GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < 3; ++i) {
        auto riga = std::make_unique<TipoRiga>();
        riga->CampoDatiSet(1, QStringLiteral("row %1").arg(i));
        righe->listaRighe.push_back(std::move(riga));
    }
}

// The file offsets of the records that name a table's unit (record 1 right
// after a unit block's control record), with the table id each names.
QList<QPair<qint64, int>> unitRecordOffsets(const QString& path)
{
    QList<QPair<qint64, int>> offsets;
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::OpenRead) || !file.SeekTo(StruFileHeader::Size))
        return offsets;
    bool afterUnitControl = false;
    for (;;) {
        const qint64 offset = file.GetFileOffset();
        if (!file.ReadNextStru())
            break;
        if (afterUnitControl && file.GetIdStru() == 1)
            offsets.append({ offset, file.GetContCampo().CampoDatiGetInt(1) });
        afterUnitControl
            = file.GetIdStru() == 1110 && file.GetContCampo().CampoDatiGetInt(9999) == 1110;
    }
    return offsets;
}

qint64 unitRecordOffset(const QString& path, int id)
{
    for (const auto& entry : unitRecordOffsets(path)) {
        if (entry.second == id)
            return entry.first;
    }
    return -1;
}

// The table in a file with the given rows, read back without a manager.
int rowsOfTable100(const QString& path)
{
    const OpzioniCreaCartella opzioni = cartmgrtest::options(systemType());
    KivCartella cartella(opzioni);
    cartella.SetKivAction(GruppiApplicazioni::CreaKivAction(&cartella, opzioni));
    if (!readDocumentFile(cartella, path) || !cartella.GetTabDati(100))
        return -1;
    return cartella.GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase)->count();
}

} // namespace

// Files made to hurt: a verifier that asks for endless work, a table whose
// identity is damaged, tables that lost their stored flags or views. None
// hangs, none loses what was read, and each refusal says why.
class KivCartMgrBadFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void craftedPasswordCostsAreRefusedAtOnce_data();
    void craftedPasswordCostsAreRefusedAtOnce();
    void tableWithDamagedIdentityIsRefused();
    void tableThatLostItsFlagsKeepsItsRowsThroughASave();
    void tableWithoutViewsKeepsItsFieldsThroughASave();
};

void KivCartMgrBadFilesTest::craftedPasswordCostsAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("verifier");
    const QString tail
        = QStringLiteral("$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA");
    QTest::newRow("endless passes")
        << QStringLiteral("$argon2id$v=19$m=65536,t=4294967295,p=1") + tail;
    QTest::newRow("four gigabytes") << QStringLiteral("$argon2id$v=19$m=4194304,t=2,p=1") + tail;
    QTest::newRow("many lanes") << QStringLiteral("$argon2id$v=19$m=65536,t=2,p=255") + tail;
    QTest::newRow("costs cut off") << QStringLiteral("$argon2id$v=19$m=65536");
    QTest::newRow("cost beyond any integer")
        << QStringLiteral("$argon2id$v=19$m=99999999999999999999,t=2,p=1") + tail;
}

void KivCartMgrBadFilesTest::craftedPasswordCostsAreRefusedAtOnce()
{
    QFETCH(QString, verifier);
    for (const QString& password : { QString(), QStringLiteral("guess") }) {
        ManagerFixture f;
        const QString path = f.doc(QStringLiteral("crafted.sys"));
        QVERIFY(writeChangedDocument(
            path, [&](KivCartella& cartella) { cartella.GetDatiBase().password = verifier; }));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!f.mgr->LeggiDaFile(path, password, false, true, true, false, true));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(f.messageTexts()
                == QStringList { QString(AppMsg(AppMsg::ERR_PASSWORDNONVERIFICABILE, -1)) },
            qPrintable(f.messageTexts().join(QLatin1Char('|'))));
        // Nobody was asked: the refusal comes before any question.
        QVERIFY(f.prompt->Domande().isEmpty());
        QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    }
}

void KivCartMgrBadFilesTest::tableWithDamagedIdentityIsRefused()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("flipped.sys"));
    QVERIFY(writeChangedDocument(path, addRows));
    const qint64 offset = unitRecordOffset(path, 100);
    QVERIFY(offset > 0);
    QByteArray bytes = readBytes(path);
    // One flipped byte: the record naming the table gets an unknown id.
    bytes[int(offset)] = char(0x4d);
    QVERIFY(writeBytes(path, bytes));

    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, true, true, false, false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    // The one refusal message, as for every file the reader cannot take.
    QVERIFY2(f.messageTexts() == QStringList { QString(AppMsg(AppMsg::ERR_FILENONVALIDO, -1)) },
        qPrintable(f.messageTexts().join(QLatin1Char('|'))));
    QCOMPARE(readBytes(path), bytes);
}

void KivCartMgrBadFilesTest::tableThatLostItsFlagsKeepsItsRowsThroughASave()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("flags.sys"));
    QVERIFY(writeChangedDocument(path, addRows));
    QCOMPARE(rowsOfTable100(path), 3);

    // The first table's unit record says "stored with rows" as "1"; a
    // damaged byte makes it "0", and the table no longer says it is stored.
    const qint64 offset = unitRecordOffset(path, 100);
    QVERIFY(offset > 0);
    TipoFileParsec reader(path);
    QVERIFY(reader.Open(TipoFile::OpenRead));
    QVERIFY(reader.SeekTo(offset));
    QVERIFY(reader.ReadNextStru());
    ContCampo unita = reader.GetContCampo();
    reader.Close();
    QCOMPARE(unita.CampoDatiGetInt(1), 100);
    QVERIFY(unita.CampoDatiGetBool(10));
    QVERIFY(!unita.CampoDatiGetBool(11));
    int length = 0;
    std::unique_ptr<unsigned short[]> before(unita.toUtf16(length));
    unita.CampoDatiSet(10, QStringLiteral("0"));
    int same = 0;
    std::unique_ptr<unsigned short[]> after(unita.toUtf16(same));
    QCOMPARE(same, length);
    QByteArray bytes = readBytes(path);
    for (int i = 0; i < length; ++i) {
        const ushort u = ushort(~after[size_t(i)]);
        bytes[int(offset) + 10 + 2 * i] = char(u & 0xff);
        bytes[int(offset) + 11 + 2 * i] = char(u >> 8);
    }
    QVERIFY(writeBytes(path, bytes));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY2(doc, qPrintable(f.messageTexts().join(QLatin1Char('|'))));
    QCOMPARE(doc->GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase)->count(), 3);
    const QString copy = f.doc(QStringLiteral("saved.sys"));
    QVERIFY(doc->SalvaInFile(copy, false, false));
    QCOMPARE(rowsOfTable100(copy), 3);
    f.mgr->RilasciaKivCartella(doc, false);
}

void KivCartMgrBadFilesTest::tableWithoutViewsKeepsItsFieldsThroughASave()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("noviews.sys"));
    int fields = 0;
    QVERIFY(writeChangedDocument(path, [&](KivCartella& cartella) {
        // Columns given to a container without views live in its field list only.
        ColonneVisteContainer& viste = cartella.GetTabDati(100)->GetVisteList();
        const ColonnaList campi = viste.GetListaCampi();
        viste.ClearColonneEViste();
        viste.AppendColonne(campi);
        fields = viste.CountViste() == 0 ? viste.GetListaCampi().length() : -1;
    }));
    QVERIFY(fields > 0);

    const OpzioniCreaCartella opzioni = cartmgrtest::options(systemType());
    KivCartella letta(opzioni);
    letta.SetKivAction(GruppiApplicazioni::CreaKivAction(&letta, opzioni));
    QVERIFY(readDocumentFile(letta, path));
    QCOMPARE(letta.GetTabDati(100)->GetVisteList().GetListaCampi().length(), fields);
}

KIVARA_REGISTER_TEST(KivCartMgrBadFilesTest)
#include "tst_kivcartmgr_badfiles.moc"
