/*
 * Tests how the accounting engine gets hold of the previous year's document. Files are written
 * into the fixture's folder and GetCartAnnoPrec opens them through the fixture's manager; password
 * questions land in its prompt and messages in its list, where the tests count them. Two things
 * decide the outcome: the stored check value, which spares a question while it matches, and the
 * second argument, which says whether the engine keeps the document or the caller must release it.
 * The last test follows the same route for the transactions copied for Smart Fill.
 */
#include "base/document/datibasecartella.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "tests/support/managerfixture.h"

#include <QCryptographicHash>
#include <QTest>

#include <memory>

namespace {

OpzioniCreaCartella opzioniDoppia()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 100));
    o.lingua = QLocale(QLocale::English);
    return o;
}

// Makes an accounting document in memory, outside the manager, so the caller owns it through the
// unique_ptr. The engine is attached before the tables are created, since the tables are the
// engine's to make. Null means that their creation failed.
std::unique_ptr<KivCartella> nuovaContabilita(const QString& password)
{
    const OpzioniCreaCartella o = opzioniDoppia();
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    if (!cartella->CreateAllDataUnits(o))
        return nullptr;
    // The password is set on a copy that goes back through SetDatiBase. What scriviPrecedente
    // reads from the field afterwards is the stored verifier.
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

// Counts messages, not occurrences: a message that holds the text twice still adds 1.
int messaggiCon(const MsgMgr& messaggi, const QString& parte)
{
    int n = 0;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        n += m.testo.contains(parte) ? 1 : 0;
    return n;
}

// Lists the help ids in the order of the messages. Comparing the list with a single id therefore
// also proves that no other message was issued.
QStringList helpIds(const MsgMgr& messaggi)
{
    QStringList ids;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        ids << m.helpId;
    return ids;
}

// The check value worked out apart from the program: MD5 of the UTF-16
// code units, low byte first, in lower-case hexadecimal.
QString checkValue(
    const QString& percorso, const KivCartella& precedente, const KivCartella& corrente)
{
    const DatiBaseCartella& p = precedente.GetDatiBase();
    // The order of the parts matters, and the previous file's header goes in twice, around its
    // password. As the current file's name and password are included, the value holds for this
    // pair of files alone and changes when the current file is saved under another name.
    const QString testo = percorso + p.intestazione1 + p.password + p.intestazione1
        + corrente.GetNomeFile() + corrente.GetDatiBase().password;
    QByteArray byte;
    // Splitting each unit by hand keeps the result independent of the machine's byte order: "A",
    // 0x0041, gives the bytes 41 and 00.
    for (const QChar c : testo) {
        byte.append(char(c.unicode() & 0xff));
        byte.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(QCryptographicHash::hash(byte, QCryptographicHash::Md5).toHex());
}

} // namespace

class ContBaseAnnoPrecTest : public QObject
{
    Q_OBJECT

private slots:
    void previousYearAccess_data();
    void previousYearAccess();
    void checkValueSparesTheQuestionUntilTheFileIsRenamed();
    void keptYearIsHeldOnceHoweverOftenAsked();
    void refusalIsReportedOnlyWhenAsked();
    void ownFileAndMissingFile();
    void smartFillCacheFromThePreviousYear();
};

// The column domande is the number of password questions expected. It tells apart cases that end
// alike: an unanswered question is refused after 1, a wrong answer after 2, because the question
// is put again and then finds no reply waiting.
void ContBaseAnnoPrecTest::previousYearAccess_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<bool>("trovato");
    QTest::addColumn<int>("domande");

    QTest::newRow("no password, no question") << ""
                                              << "" << true << 0;
    QTest::newRow("nobody answers: refused") << "pw"
                                             << "" << false << 1;
    QTest::newRow("the right password") << "pw"
                                        << "pw" << true << 1;
    QTest::newRow("a wrong password, then nobody") << "pw"
                                                   << "no" << false << 2;
}

void ContBaseAnnoPrecTest::previousYearAccess()
{
    QFETCH(QString, password);
    QFETCH(QString, risposta);
    QFETCH(int, domande);
    cartmgrtest::ManagerFixture f;
    const QString percorso = QDir(f.docs).filePath(QStringLiteral("prec.ac2"));
    QString verificatore;
    QVERIFY(scriviPrecedente(percorso, password, verificatore));

    const std::unique_ptr<KivCartella> corrente = nuovaContabilita(QString());
    QVERIFY(corrente);
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    conta->datiBaseConta.NomeFileAnnoPrecedente = percorso;
    // A value that is not this pair's check value proves nothing.
    const QString altro = QStringLiteral("0123456789abcdef0123456789abcdef");
    conta->datiBaseConta.HashFileAnnoPrecedente = altro;
    // An empty risposta queues nothing, so a question that comes up stays unanswered.
    if (!risposta.isEmpty())
        f.prompt->AggiungiPassword(risposta);
    // Clears the mark left by the setup, so that the later check sees just what GetCartAnnoPrec
    // itself changes.
    corrente->SetModified(false);

    KivCartella* precedente = conta->GetCartAnnoPrec(false, true);
    // QTEST compares with the data column of that name, which is why trovato is not fetched above.
    QTEST(precedente != nullptr, "trovato");
    QCOMPARE(f.prompt->Domande().size(), domande);
    // The check value is no change the user has to save for.
    QVERIFY(!corrente->IsModified());
    if (precedente) {
        QCOMPARE(conta->listaCartAnnoPrec, QList<KivCartella*>({ precedente }));
        // Stored only when the password was asked and given.
        QCOMPARE(conta->datiBaseConta.HashFileAnnoPrecedente,
            domande > 0 ? checkValue(percorso, *precedente, *corrente) : altro);
        // Taken off the engine's list before the release by hand. The engine gives up the
        // documents on that list when it closes, so the single reference would otherwise be
        // dropped twice.
        conta->listaCartAnnoPrec.clear();
        f.mgr->RilasciaKivCartella(precedente, false);
    } else {
        // A refusal must not touch the stored value: it is still the one set before the call.
        QCOMPARE(conta->datiBaseConta.HashFileAnnoPrecedente, altro);
        // Refused documents are not kept open.
        QVERIFY(conta->listaCartAnnoPrec.isEmpty());
        QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(percorso, false));
    }
}

void ContBaseAnnoPrecTest::checkValueSparesTheQuestionUntilTheFileIsRenamed()
{
    cartmgrtest::ManagerFixture f;
    const QString percorso = QDir(f.docs).filePath(QStringLiteral("prec.ac2"));
    QString verificatore;
    QVERIFY(scriviPrecedente(percorso, QStringLiteral("pw"), verificatore));
    const QString nomeCorrente = QDir(f.docs).filePath(QStringLiteral("corrente.ac2"));
    QVERIFY(scriviPrecedente(nomeCorrente, QString(), verificatore));
    KivCartella* corrente = f.mgr->LeggiDaFile(nomeCorrente, QString(), false);
    QVERIFY(corrente);
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    // A bare name, looked for beside the current file. The check value expected below is
    // nevertheless computed with the full path, so the engine hashes the resolved path and not the
    // text stored here.
    conta->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("prec.ac2");

    // Given once: the check value is kept.
    f.prompt->AggiungiPassword(QStringLiteral("pw"));
    KivCartella* precedente = conta->GetCartAnnoPrec(false, false);
    QVERIFY(precedente);
    QCOMPARE(f.prompt->Domande().size(), 1);
    const QString primo = checkValue(percorso, *precedente, *corrente);
    QCOMPARE(conta->datiBaseConta.HashFileAnnoPrecedente, primo);
    // The second argument was false, so the reference belongs to this test and has to be released
    // here. This also makes the next request open the file anew.
    f.mgr->RilasciaKivCartella(precedente, false);

    // It is kept in the file: after saving and reading again nothing is asked.
    QVERIFY(corrente->SalvaInFile(nomeCorrente, false, false));
    f.mgr->RilasciaKivCartella(corrente, false);
    corrente = f.mgr->LeggiDaFile(nomeCorrente, QString(), false);
    QVERIFY(corrente);
    // The old engine went with the document released above, so the pointer must be taken again
    // from the one just read.
    conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    QCOMPARE(conta->datiBaseConta.HashFileAnnoPrecedente, primo);
    precedente = conta->GetCartAnnoPrec(false, false);
    QVERIFY(precedente);
    // Still 1 although no password is queued: the stored value matched. A new question would have
    // raised the count to 2 and ended in a refusal.
    QCOMPARE(f.prompt->Domande().size(), 1);
    f.mgr->RilasciaKivCartella(precedente, false);

    // Under another name the value no longer matches: asked once more, the
    // new value stored.
    const QString nuovoNome = QDir(f.docs).filePath(QStringLiteral("rinominato.ac2"));
    // Saving under a new name changes GetNomeFile, which is part of the hashed text, so the value
    // kept until now stops matching.
    QVERIFY(corrente->SalvaInFile(nuovoNome, false, false));
    f.prompt->AggiungiPassword(QStringLiteral("pw"));
    precedente = conta->GetCartAnnoPrec(false, false);
    QVERIFY(precedente);
    QCOMPARE(f.prompt->Domande().size(), 2);
    const QString secondo = checkValue(percorso, *precedente, *corrente);
    QVERIFY(secondo != primo);
    QCOMPARE(conta->datiBaseConta.HashFileAnnoPrecedente, secondo);
    f.mgr->RilasciaKivCartella(precedente, false);

    // A changed header of the previous file asks again as well.
    KivCartella* vecchio = f.mgr->LeggiDaFile(percorso, QStringLiteral("pw"), false);
    QVERIFY(vecchio);
    vecchio->GetDatiBase().intestazione1 = QStringLiteral("Company 2025");
    QVERIFY(vecchio->SalvaInFile(percorso, false, false));
    f.mgr->RilasciaKivCartella(vecchio, false);
    // The first header line is part of the hashed text, so the stored value no longer fits and the
    // question comes back. With no reply queued it ends in a refusal: a null result and a third
    // question.
    QVERIFY(!conta->GetCartAnnoPrec(false, false));
    QCOMPARE(f.prompt->Domande().size(), 3);
    f.mgr->RilasciaKivCartella(corrente, false);
}

// Every HTTP request and script call asks again; the engine keeps the year
// once, with one reference, until it is itself closed.
void ContBaseAnnoPrecTest::keptYearIsHeldOnceHoweverOftenAsked()
{
    cartmgrtest::ManagerFixture f;
    const QString percorso = QDir(f.docs).filePath(QStringLiteral("prec.ac2"));
    QString verificatore;
    QVERIFY(scriviPrecedente(percorso, QString(), verificatore));
    const QString nomeCorrente = QDir(f.docs).filePath(QStringLiteral("corrente.ac2"));
    QVERIFY(scriviPrecedente(nomeCorrente, QString(), verificatore));
    KivCartella* corrente = f.mgr->LeggiDaFile(nomeCorrente, QString(), false);
    QVERIFY(corrente);
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    conta->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("prec.ac2");

    KivCartella* precedente = conta->GetCartAnnoPrec(false, true);
    QVERIFY(precedente);
    // Three more requests return the same pointer, and the checks below find it once in the list
    // with a count of 1. A reference added by each call would have made it 4.
    for (int volta = 0; volta < 3; ++volta)
        QCOMPARE(conta->GetCartAnnoPrec(false, true), precedente);
    QCOMPARE(conta->listaCartAnnoPrec, QList<KivCartella*>({ precedente }));
    QCOMPARE(precedente->ReferenceCount(), 1);
    // A caller that does not ask to keep it still gets a reference of its own.
    QCOMPARE(conta->GetCartAnnoPrec(false, false), precedente);
    QCOMPARE(precedente->ReferenceCount(), 2);
    f.mgr->RilasciaKivCartella(precedente, false);

    // The count of precedente is back to 1, held by the engine. Closing the current document
    // closes its engine, which lets go of that last reference, so the manager ends with no
    // documents at all.
    f.mgr->RilasciaKivCartella(corrente, false);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void ContBaseAnnoPrecTest::refusalIsReportedOnlyWhenAsked()
{
    cartmgrtest::ManagerFixture f;
    const QString percorso = QDir(f.docs).filePath(QStringLiteral("prec.ac2"));
    QString verificatore;
    QVERIFY(scriviPrecedente(percorso, QStringLiteral("pw"), verificatore));
    const std::unique_ptr<KivCartella> corrente = nuovaContabilita(QString());
    QVERIFY(corrente);
    auto* conta = dynamic_cast<ContBase*>(corrente->GetKivAction());
    QVERIFY(conta);
    conta->datiBaseConta.NomeFileAnnoPrecedente = percorso;

    // A password not given is a file not available: without messaggio, silent.
    QVERIFY(!conta->GetCartAnnoPrec(false, false));
    QCOMPARE(f.prompt->Domande().size(), 1);
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());

    // The same refusal, now with the first argument true, gives exactly one message. Its help id
    // is the one ownFileAndMissingFile expects too, so a password not given is reported like a
    // file that is not available.
    QVERIFY(!conta->GetCartAnnoPrec(true, false));
    QCOMPARE(helpIds(f.messages), QStringList { QStringLiteral("ContaMsg::FILEANNOPREC_NONTROV") });
    QCOMPARE(messaggiCon(f.messages, QStringLiteral("Previous year file not available")), 1);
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

    // A document cannot be its own previous year. The file exists and is open, yet the request
    // returns null and reports it as not available.
    conta->datiBaseConta.NomeFileAnnoPrecedente = percorso;
    QVERIFY(!conta->GetCartAnnoPrec(true, false));
    QCOMPARE(messaggiCon(f.messages, QStringLiteral("not available")), 1);
    QCOMPARE(helpIds(f.messages), QStringList { QStringLiteral("ContaMsg::FILEANNOPREC_NONTROV") });

    // A name whose folder is gone finds the file of that name beside this one.
    QVERIFY(scriviPrecedente(
        QDir(f.docs).filePath(QStringLiteral("prec.ac2")), QString(), verificatore));
    conta->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("/no/such/folder/prec.ac2");
    KivCartella* precedente = conta->GetCartAnnoPrec(false, false);
    QVERIFY(precedente);
    // Guards against the search beside the current file ending at the current file itself.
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
    // With the option on but no file of that name, the update switches the option off and issues
    // one message. Its help id is Smart Fill's own, and the exact comparison shows that the
    // general message about the previous year is not added to it.
    conta->datiBaseConta.RiprendiDesMovAnnoPrec = true;
    conta->datiBaseConta.NomeFileAnnoPrecedente = QDir(f.docs).filePath(QStringLiteral("x.ac2"));
    conta->AggiornaListaMovAnnoPrec();
    QVERIFY(!conta->datiBaseConta.RiprendiDesMovAnnoPrec);
    QCOMPARE(messaggiCon(f.messages, QStringLiteral("Smart Fill")), 1);
    QCOMPARE(helpIds(f.messages),
        QStringList { QStringLiteral("ContaMsg::SMARTFILL_FILEANNOPREC_NONTROV") });

    QString verificatore;
    QVERIFY(scriviPrecedente(conta->datiBaseConta.NomeFileAnnoPrecedente, QString(), verificatore));
    // Has to be set again, because the failed attempt above switched it off. This time the file
    // exists, so the list is filled and the option stays on.
    conta->datiBaseConta.RiprendiDesMovAnnoPrec = true;
    conta->AggiornaListaMovAnnoPrec();
    QVERIFY(conta->listaMovAnnoPrec.count() > 0);
    QVERIFY(conta->datiBaseConta.RiprendiDesMovAnnoPrec);
    // Released again after the copy.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(conta->datiBaseConta.NomeFileAnnoPrecedente, false));
}

KIVARA_REGISTER_TEST(ContBaseAnnoPrecTest)
#include "tst_contbase_annoprec.moc"
