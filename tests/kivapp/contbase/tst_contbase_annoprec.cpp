#include "base/document/datibasecartella.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "tests/support/managerfixture.h"

#include <QTest>

#include <memory>

namespace {

OpzioniCreaCartella opzioniDoppia()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 100));
    o.lingua = QLocale(QLocale::English);
    return o;
}

std::unique_ptr<KivCartella> nuovaContabilita(const QString& password)
{
    const OpzioniCreaCartella o = opzioniDoppia();
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    if (!cartella->CreateAllDataUnits(o))
        return nullptr;
    DatiBaseCartella dati = cartella->GetDatiBase();
    dati.password = password;
    cartella->SetDatiBase(dati, nullptr);
    return cartella;
}

// Writes a double-entry file protected by the password (none when empty);
// its password verifier in `verificatore`.
bool scriviPrecedente(const QString& percorso, const QString& password, QString& verificatore)
{
    const std::unique_ptr<KivCartella> cartella = nuovaContabilita(password);
    if (!cartella)
        return false;
    verificatore = cartella->GetDatiBase().password;
    return writeDocumentFile(*cartella, percorso);
}

int messaggiCon(const MsgMgr& messaggi, const QString& parte)
{
    int n = 0;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        n += m.testo.contains(parte) ? 1 : 0;
    return n;
}

} // namespace

class ContBaseAnnoPrecTest : public QObject
{
    Q_OBJECT

private slots:
    void previousYearAccess_data();
    void previousYearAccess();
    void ownFileAndMissingFile();
    void smartFillCacheFromThePreviousYear();
};

void ContBaseAnnoPrecTest::previousYearAccess_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<bool>("stessoVerificatore");
    QTest::addColumn<bool>("trovato");
    QTest::addColumn<int>("domande");

    QTest::newRow("no password, no question") << ""
                                              << "" << false << true << 0;
    QTest::newRow("nobody answers: refused") << "pw"
                                             << "" << false << false << 1;
    QTest::newRow("the right password") << "pw"
                                        << "pw" << false << true << 1;
    QTest::newRow("a wrong password, then nobody") << "pw"
                                                   << "no" << false << false << 2;
    QTest::newRow("a copy with the same verifier") << "pw"
                                                   << "" << true << true << 0;
}

void ContBaseAnnoPrecTest::previousYearAccess()
{
    QFETCH(QString, password);
    QFETCH(QString, risposta);
    QFETCH(bool, stessoVerificatore);
    cartmgrtest::ManagerFixture f;
    const QString percorso = QDir(f.docs).filePath(QStringLiteral("prec.ac2"));
    QString verificatore;
    QVERIFY(scriviPrecedente(percorso, password, verificatore));

    const std::unique_ptr<KivCartella> corrente = nuovaContabilita(QString());
    QVERIFY(corrente);
    if (stessoVerificatore)
        corrente->GetDatiBase().password = verificatore;
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    conta->datiBaseConta.NomeFileAnnoPrecedente = percorso;
    // A stored check value is never taken as proof of the password.
    conta->datiBaseConta.HashFileAnnoPrecedente = QStringLiteral("0123456789abcdef");
    if (!risposta.isEmpty())
        f.prompt->AggiungiPassword(risposta);

    KivCartella* precedente = conta->GetCartAnnoPrec(false, true);
    QTEST(precedente != nullptr, "trovato");
    QTEST(f.prompt->Domande().size(), "domande");
    QCOMPARE(conta->datiBaseConta.HashFileAnnoPrecedente, QStringLiteral("0123456789abcdef"));
    if (precedente) {
        QCOMPARE(conta->listaCartAnnoPrec, QList<KivCartella*>({ precedente }));
        QCOMPARE(messaggiCon(f.messages, QStringLiteral("password")), 0);
        conta->listaCartAnnoPrec.clear();
        f.mgr->RilasciaKivCartella(precedente, false);
    } else {
        QCOMPARE(messaggiCon(f.messages, QStringLiteral("not given")), 1);
        // Refused documents are not kept open.
        QVERIFY(conta->listaCartAnnoPrec.isEmpty());
        QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(percorso, false));
    }
}

void ContBaseAnnoPrecTest::ownFileAndMissingFile()
{
    cartmgrtest::ManagerFixture f;
    const QString percorso = QDir(f.docs).filePath(QStringLiteral("corrente.ac2"));
    QString verificatore;
    QVERIFY(scriviPrecedente(percorso, QString(), verificatore));
    KivCartella* corrente = f.mgr->LeggiDaFile(percorso, QString(), false);
    QVERIFY(corrente);
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);

    conta->datiBaseConta.NomeFileAnnoPrecedente = percorso;
    QVERIFY(!conta->GetCartAnnoPrec(true, false));
    QCOMPARE(messaggiCon(f.messages, QStringLiteral("not available")), 1);

    // A name whose folder is gone finds the file of that name beside this one.
    QVERIFY(scriviPrecedente(
        QDir(f.docs).filePath(QStringLiteral("prec.ac2")), QString(), verificatore));
    conta->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("/no/such/folder/prec.ac2");
    KivCartella* precedente = conta->GetCartAnnoPrec(false, false);
    QVERIFY(precedente);
    QVERIFY(precedente != corrente);
    f.mgr->RilasciaKivCartella(precedente, false);
    f.mgr->RilasciaKivCartella(corrente, false);
}

void ContBaseAnnoPrecTest::smartFillCacheFromThePreviousYear()
{
    cartmgrtest::ManagerFixture f;
    const std::unique_ptr<KivCartella> corrente = nuovaContabilita(QString());
    QVERIFY(corrente);
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    conta->datiBaseConta.RiprendiDesMovAnnoPrec = true;
    conta->datiBaseConta.NomeFileAnnoPrecedente = QDir(f.docs).filePath(QStringLiteral("x.ac2"));
    conta->AggiornaListaMovAnnoPrec();
    QVERIFY(!conta->datiBaseConta.RiprendiDesMovAnnoPrec);
    QCOMPARE(messaggiCon(f.messages, QStringLiteral("Smart Fill")), 1);

    QString verificatore;
    QVERIFY(scriviPrecedente(conta->datiBaseConta.NomeFileAnnoPrecedente, QString(), verificatore));
    conta->datiBaseConta.RiprendiDesMovAnnoPrec = true;
    conta->AggiornaListaMovAnnoPrec();
    QVERIFY(conta->listaMovAnnoPrec.count() > 0);
    QVERIFY(conta->datiBaseConta.RiprendiDesMovAnnoPrec);
    // Released again after the copy.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(conta->datiBaseConta.NomeFileAnnoPrecedente, false));
}

KIVARA_REGISTER_TEST(ContBaseAnnoPrecTest)
#include "tst_contbase_annoprec.moc"
