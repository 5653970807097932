/*
 * Checks how TipoNomeCampoCrea turns a semicolon-separated column text into a field name, an XML
 * name, a heading and a description, both in the source language and translated. initTestCase
 * first builds a small Italian language module by writing a .ts file, compiling it with lrelease
 * and loading the result. Each row of names_data then has names() build a one-text catalogue and
 * compare the four getters. The module is shared by the rows, so it must exist before the first
 * translated one runs.
 */
#include "base/tables/tiponomecampocrea.h"
#include "devtools/testregistry.h"
#include "system/langmodule.h"
#include "system/textdef.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// Used both for the text catalogue and for the context name in the .ts file. Qt looks a
// translation up by context and source text, so if the two differed the translated rows would get
// source texts.
const char context[] = "NomiTestText";

// A catalogue of column texts, as the program's catalogues declare them.
class NomiTestText : public TextDef
{
public:
    explicit NomiTestText(const char* source)
        : TextDef(context, -1)
    {
        setRow("CD_TEST", source);
    }
};

struct Translation
{
    const char* source;
    const char* text;
};

// Compiles the translations of the test catalogue into a language module.
std::unique_ptr<LangModule> makeLanguage(const QString& dir, const QVector<Translation>& rows)
{
    const QString tsPath = QDir(dir).filePath(QStringLiteral("kivtest_it.ts"));
    const QString qmPath = QDir(dir).filePath(QStringLiteral("kivtest_it.qm"));
    QFile ts(tsPath);
    if (!ts.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    QXmlStreamWriter xml(&ts);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("it_IT"));
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), QLatin1String(context));
    for (const Translation& row : rows) {
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), QString::fromUtf8(row.source));
        xml.writeTextElement(QStringLiteral("translation"), QString::fromUtf8(row.text));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // Closing flushes the XML to disk; lrelease is a separate process and would otherwise read an
    // incomplete file.
    ts.close();

    QProcess lrelease;
    lrelease.start(QStringLiteral(KIVARA_LRELEASE),
        { QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath });
    // waitForFinished is also false when the program could not be started, so a missing lrelease
    // ends here too, and the null result fails initTestCase.
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0)
        return nullptr;
    auto* translator = new QTranslator;
    if (!translator->load(qmPath)) {
        delete translator;
        return nullptr;
    }
    return std::make_unique<LangModule>(translator, QStringLiteral("it"));
}

} // namespace

class TipoNomeCampoCreaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void names_data();
    void names();

private:
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the translator is gone by the time the
    // directory with its .qm file is removed.
    std::unique_ptr<LangModule> m_italiano;
};

void TipoNomeCampoCreaTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // There is no entry for "Value" here; the fallback row of names_data depends on that.
    m_italiano = makeLanguage(m_dir.path(),
        { { "RowId;Id;Row Id", "Id riga;Id;Identificatore riga" },
            { "Name;;Full name", "Nome cliente;;Nome completo" },
            { "Links;Links", "Collegamenti" } });
    QVERIFY(m_italiano);
}

void TipoNomeCampoCreaTest::names_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("nomeCampo");
    QTest::addColumn<QString>("nomeCampoXML");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QString>("descrizione");

    QTest::newRow("one part") << "Key1" << false << "Key1"
                              << "Key1"
                              << "Key1"
                              << "";
    QTest::newRow("three parts, source language") << "RowId;Id;Row Id" << false << "RowId"
                                                  << "RowId"
                                                  << "Id"
                                                  << "Row Id";
    // From "Id riga;Id;Identificatore riga" the name part becomes "IdRiga": the space goes and the
    // next letter is raised. The XML name is taken from the source text, so it does not change
    // with the language.
    QTest::newRow("translated name, xml name stays source") << "RowId;Id;Row Id" << true << "IdRiga"
                                                            << "RowId"
                                                            << "Id"
                                                            << "Identificatore riga";
    // The second part of "Nome cliente;;Nome completo" is empty, so the heading is the first part
    // with its space kept, while the field name is joined to "NomeCliente".
    QTest::newRow("empty header takes the translated name unmade")
        << "Name;;Full name" << true << "NomeCliente"
        << "Name"
        << "Nome cliente"
        << "Nome completo";
    // The translation has one part where the source has two. The missing heading comes from the
    // translated name, not from the source's second part "Links".
    QTest::newRow("translation with fewer parts") << "Links;Links" << true << "Collegamenti"
                                                  << "Links"
                                                  << "Collegamenti"
                                                  << "";
    QTest::newRow("untranslated text falls back to source") << "Value" << true << "Value"
                                                            << "Value"
                                                            << "Value"
                                                            << "";
    QTest::newRow("empty text") << "" << false << ""
                                << ""
                                << ""
                                << "";
}

void TipoNomeCampoCreaTest::names()
{
    QFETCH(QString, source);
    QFETCH(bool, translated);
    // Kept in a named variable because constData() points into it; the bytes have to outlive the
    // catalogue and the names built from them.
    const QByteArray utf8 = source.toUtf8();
    const NomiTestText testo(utf8.constData());
    // A null language module asks for the source texts.
    const TipoNomeCampoCrea nomi(testo, translated ? m_italiano.get() : nullptr);
    QTEST(nomi.GetNomeCampo(), "nomeCampo");
    QTEST(nomi.GetNomeCampoXML(), "nomeCampoXML");
    QTEST(nomi.GetIntestazione(), "intestazione");
    QTEST(nomi.GetDescrizione(), "descrizione");
}

KIVARA_REGISTER_TEST(TipoNomeCampoCreaTest)

#include "tst_tiponomecampocrea.moc"
