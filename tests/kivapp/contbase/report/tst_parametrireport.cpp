#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"
#include "kivapp/contbase/report/variabileflags.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <functional>
#include <memory>

class RowParametersTest : public QObject
{
    Q_OBJECT

private slots:
    void getters_data();
    void getters();
    void setters_data();
    void setters();
    void doubleEntry_data();
    void doubleEntry();
    void choiceLists();
    void copiesAndSignals();
    void settersRoundTripThroughTheOptionsText();
};

namespace {

QString tri(const TriStateBool& v)
{
    return v.IsDefined() ? (v.Value() ? QStringLiteral("true") : QStringLiteral("false"))
                         : QStringLiteral("undef");
}

QString tri(const TriStateInt& v)
{
    return v.IsDefined() ? QString::number(v.Value()) : QStringLiteral("undef");
}

QString tri(const TriStateQString& v)
{
    return v.IsDefined() ? QStringLiteral("s:") + v.Value() : QStringLiteral("undef");
}

QString tri(const TriState<ElementiReport::Visualizzazione>& v)
{
    return v.IsDefined() ? QString::number(v.Value()) : QStringLiteral("undef");
}

QString plain(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

TriStateBool argBool(const QString& a)
{
    return a == QLatin1String("undef") ? TriStateBool() : TriStateBool(a == QLatin1String("true"));
}

TriStateInt argInt(const QString& a)
{
    return a == QLatin1String("undef") ? TriStateInt() : TriStateInt(a.toInt());
}

TriStateQString argText(const QString& a)
{
    return a == QLatin1String("undef") ? TriStateQString() : TriStateQString(a.mid(2));
}

using Getter = std::function<QString(const ParametriReport&)>;
using Setter = std::function<void(ParametriReport&, const QString&)>;

// Every getter, by name, answering as text.
const QMap<QString, Getter>& getterTable()
{
    static const QMap<QString, Getter> map {
        { "EscludiSezione", [](const ParametriReport& p) { return tri(p.EscludiSezione()); } },
        { "EscludiConti", [](const ParametriReport& p) { return tri(p.EscludiConti()); } },
        { "EscludiRiga", [](const ParametriReport& p) { return tri(p.EscludiRiga()); } },
        { "EscludiRigheVuote",
            [](const ParametriReport& p) { return tri(p.EscludiRigheVuote()); } },
        { "EscludiFigli", [](const ParametriReport& p) { return tri(p.EscludiFigli()); } },
        { "EscludiGruppi", [](const ParametriReport& p) { return tri(p.EscludiGruppi()); } },
        { "PageBreakBefore", [](const ParametriReport& p) { return tri(p.PageBreakBefore()); } },
        { "PageBreakAfter", [](const ParametriReport& p) { return tri(p.PageBreakAfter()); } },
        { "IncludiContiSaldoZero",
            [](const ParametriReport& p) { return tri(p.IncludiContiSaldoZero()); } },
        { "IncludiGruppiSaldoZero",
            [](const ParametriReport& p) { return tri(p.IncludiGruppiSaldoZero()); } },
        { "IncludiContiConMovimenti",
            [](const ParametriReport& p) { return tri(p.IncludiContiConMovimenti()); } },
        { "InvertiRiga", [](const ParametriReport& p) { return tri(p.InvertiRiga()); } },
        { "UsaValoriBase", [](const ParametriReport& p) { return plain(p.UsaValoriBase()); } },
        { "UsaFormattazioneUtente",
            [](const ParametriReport& p) { return plain(p.UsaFormattazioneUtente()); } },
        { "IgnoraEsclusioniRigaGruppo",
            [](const ParametriReport& p) { return plain(p.IgnoraEsclusioniRigaGruppo()); } },
        { "EscludiSezioneDallaLista",
            [](const ParametriReport& p) { return tri(p.EscludiSezioneDallaLista()); } },
        { "EscludiLivello", [](const ParametriReport& p) { return tri(p.EscludiLivello()); } },
        { "RiferimentoPercSezione",
            [](const ParametriReport& p) { return tri(p.RiferimentoPercSezione()); } },
        { "UsaComeRiferimentoPerc",
            [](const ParametriReport& p) { return tri(p.UsaComeRiferimentoPerc()); } },
        { "Descrizione", [](const ParametriReport& p) { return tri(p.Descrizione()); } },
        { "GruppoParificatoAConto",
            [](const ParametriReport& p) { return tri(p.GruppoParificatoAConto()); } },
        { "InvertiSezione", [](const ParametriReport& p) { return plain(p.InvertiSezione()); } },
        { "Visualizzazione", [](const ParametriReport& p) { return tri(p.Visualizzazione()); } },
        { "Sezione", [](const ParametriReport& p) { return tri(p.Sezione()); } },
        { "LivelloSezione",
            [](const ParametriReport& p) { return QString::number(p.LivelloSezione()); } },
        { "Gruppo", [](const ParametriReport& p) { return tri(p.Gruppo()); } },
        { "LivelloGruppo", [](const ParametriReport& p) { return tri(p.LivelloGruppo()); } },
        { "LivelloTitolo", [](const ParametriReport& p) { return tri(p.LivelloTitolo()); } },
    };
    return map;
}

// Every setter, by name, with its argument as text: "undef", "true",
// "false", a number or "s:" and a text.
const QMap<QString, Setter>& setterTable()
{
    static const QMap<QString, Setter> map {
        { "EscludiSezione",
            [](ParametriReport& p, const QString& a) { p.EscludiSezione(argBool(a)); } },
        { "EscludiConti",
            [](ParametriReport& p, const QString& a) { p.EscludiConti(argBool(a)); } },
        { "EscludiRiga", [](ParametriReport& p, const QString& a) { p.EscludiRiga(argBool(a)); } },
        { "EscludiRigheVuote",
            [](ParametriReport& p, const QString& a) { p.EscludiRigheVuote(argBool(a)); } },
        { "EscludiFigli",
            [](ParametriReport& p, const QString& a) { p.EscludiFigli(argBool(a)); } },
        { "PageBreakBefore",
            [](ParametriReport& p, const QString& a) { p.PageBreakBefore(argBool(a)); } },
        { "PageBreakAfter",
            [](ParametriReport& p, const QString& a) { p.PageBreakAfter(argBool(a)); } },
        { "IncludiContiSaldoZero",
            [](ParametriReport& p, const QString& a) { p.IncludiContiSaldoZero(argBool(a)); } },
        { "IncludiGruppiSaldoZero",
            [](ParametriReport& p, const QString& a) { p.IncludiGruppiSaldoZero(argBool(a)); } },
        { "IncludiContiConMovimenti",
            [](ParametriReport& p, const QString& a) { p.IncludiContiConMovimenti(argBool(a)); } },
        { "InvertiRiga", [](ParametriReport& p, const QString& a) { p.InvertiRiga(argBool(a)); } },
        { "UsaValoriBase",
            [](ParametriReport& p, const QString& a) { p.UsaValoriBase(a == "true"); } },
        { "UsaFormattazioneUtente",
            [](ParametriReport& p, const QString& a) { p.UsaFormattazioneUtente(a == "true"); } },
        { "IgnoraEsclusioniRigaGruppo",
            [](ParametriReport& p, const QString& a) {
                p.IgnoraEsclusioniRigaGruppo(a == "true");
            } },
        { "EscludiLivello",
            [](ParametriReport& p, const QString& a) { p.EscludiLivello(argInt(a)); } },
        { "RiferimentoPercSezione",
            [](ParametriReport& p, const QString& a) { p.RiferimentoPercSezione(argText(a)); } },
        { "Descrizione", [](ParametriReport& p, const QString& a) { p.Descrizione(argText(a)); } },
        { "GruppoParificatoAConto",
            [](ParametriReport& p, const QString& a) { p.GruppoParificatoAConto(argBool(a)); } },
        { "InvertiSezione",
            [](ParametriReport& p, const QString& a) { p.InvertiSezione(a == "true"); } },
        { "Visualizzazione",
            [](ParametriReport& p, const QString& a) {
                p.Visualizzazione(a == "undef" ? TriState<ElementiReport::Visualizzazione>()
                                               : TriState<ElementiReport::Visualizzazione>(
                                                   ElementiReport::Visualizzazione(a.toInt())));
            } },
        { "Sezione", [](ParametriReport& p, const QString& a) { p.Sezione(argInt(a)); } },
        { "Gruppo", [](ParametriReport& p, const QString& a) { p.Gruppo(argInt(a)); } },
        { "LivelloGruppo",
            [](ParametriReport& p, const QString& a) { p.LivelloGruppo(argInt(a)); } },
        { "LivelloTitolo",
            [](ParametriReport& p, const QString& a) { p.LivelloTitolo(argInt(a)); } },
    };
    return map;
}

std::unique_ptr<ParametriReport> make(
    bool doppia, const QString& own, const QString& defaults, const QString& code)
{
    std::unique_ptr<ParametriReport> p;
    if (doppia)
        p = std::make_unique<ParametriReportSezioniDoppia>(own, code);
    else
        p = std::make_unique<ParametriReport>(own, code);
    p->SetVariabile(own, defaults);
    return p;
}

QStringList answers(const ParametriReport& p)
{
    QStringList out;
    for (auto it = getterTable().cbegin(); it != getterTable().cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value()(p);
    return out;
}

} // namespace

void RowParametersTest::getters_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* tag, const QString& own, const QString& defaults, const QString& code,
                   const QString& getter, const QString& expected) {
        QTest::newRow(tag) << own << defaults << code << getter << expected;
    };
    const QString none;
    const QString noHeading = QString::number(INT_MAX);

    row("inherited XA", none, "XA", none, "EscludiConti", "true");
    row("own ZA over XA", "ZA", "XA", none, "EscludiConti", "false");
    row("NOXL forces false", "NOXL;XA", "XA", none, "EscludiConti", "false");
    row("NOXL leaves section", "NOXL;XA", none, none, "EscludiSezione", "undef");
    for (const char* g :
        { "EscludiConti", "EscludiRiga", "EscludiRigheVuote", "EscludiFigli", "EscludiGruppi" })
        QTest::addRow("inherited NOXL %s", g) << "XA;XL;XE;XC;XG"
                                              << "NOXL" << none << g << "false";
    row("first flag wins", "ZA;XA", none, none, "EscludiConti", "true");
    row("empty rows not inherited", none, "XE", none, "EscludiRigheVuote", "undef");
    row("GA hides children", "GA", none, none, "EscludiFigli", "true");
    row("ZC before GA", "GA;ZC", none, none, "EscludiFigli", "false");
    row("no page break after", none, none, none, "PageBreakAfter", "false");
    row("no page break before", none, none, none, "PageBreakBefore", "undef");
    row("PN before", "PN", "PB", none, "PageBreakBefore", "false");
    row("PN after", "PN", "PA", none, "PageBreakAfter", "false");
    row("XB0", "XB0", "ZB0", none, "IncludiContiSaldoZero", "false");
    row("ZB0 inherited", none, "ZB0", none, "IncludiContiSaldoZero", "true");
    row("perc bare", "%", none, none, "RiferimentoPercSezione", "s:");
    row("perc bare reference", "%", none, none, "UsaComeRiferimentoPerc", "true");
    row("perc short", "%3", none, none, "RiferimentoPercSezione", "s:3");
    row("perc short no reference", "%3", none, none, "UsaComeRiferimentoPerc", "undef");
    row("perc equals", "%=3", none, none, "RiferimentoPercSezione", "s:3");
    row("perc equals reference", "%=3", none, none, "UsaComeRiferimentoPerc", "true");
    row("empty DES inherits", "DES=", "DES=Base", none, "Descrizione", "s:Base");
    row("XG3 level", "XG3", none, none, "EscludiLivello", "3");
    row("XG3 not groups", "XG3", none, none, "EscludiGruppi", "undef");
    row("XG=3 level", "XG=3", none, none, "EscludiLivello", "3");
    row("XG=3 groups", "XG=3", none, none, "EscludiGruppi", "true");
    row("ZG stops inheritance", "ZG", "XG2", none, "EscludiLivello", "undef");
    row("G2", "G2", none, none, "LivelloGruppo", "2");
    row("bare G", "G", none, none, "LivelloGruppo", "0");
    row("T inherited", none, "T1", none, "LivelloTitolo", "1");
    row("heading level 1", none, none, "*", "LivelloSezione", "1");
    row("heading level 3", none, none, "***", "LivelloSezione", "3");
    row("notes no heading", none, none, "#", "LivelloSezione", noHeading);
    row("section no heading", none, none, "1", "LivelloSezione", noHeading);
    row("row no heading", none, none, none, "LivelloSezione", noHeading);
    row("kind of #X", none, none, "#X", "Sezione", "2");
    row("kind of text", none, none, "abc", "Sezione", "1");
    row("kind is case-sensitive", none, none, "#x", "Sezione", "1");
    row("kind of row", none, none, none, "Sezione", "undef");
    row("hidden not in list", none, none, "#X", "EscludiSezioneDallaLista", "true");
    row("SINVERT cancels out", "SINVERT", "SINVERT", none, "InvertiSezione", "false");
    row("SINVERT inherited", none, "SINVERT", none, "InvertiSezione", "true");
    row("NOBASE inherited", none, "NOBASE", none, "UsaValoriBase", "false");
    row("display order", "VNOTES;VBALANCE", none, none, "Visualizzazione", "2");
    row("display inherited", none, "VFIRSTP", none, "Visualizzazione", "6");
    row("base has no group", "GPB", none, none, "Gruppo", "undef");
}

void RowParametersTest::getters()
{
    QFETCH(QString, own);
    QFETCH(QString, defaults);
    QFETCH(QString, code);
    QFETCH(QString, getter);
    QFETCH(QString, expected);
    const auto p = make(false, own, defaults, code);
    QVERIFY(getterTable().contains(getter));
    QCOMPARE(getterTable().value(getter)(*p), expected);
}

void RowParametersTest::setters_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("codeAfter");
    QTest::addColumn<int>("emitted");
    auto row = [](const char* tag, const QString& own, const QString& defaults, const QString& code,
                   const QString& setter, const QString& arg, const QString& text,
                   const QString& answer, const QString& codeAfter, int emitted) {
        QTest::newRow(tag) << own << defaults << code << setter << arg << text << answer
                           << codeAfter << emitted;
    };
    const QString none;

    row("equal to inherited", none, "XA", none, "EscludiConti", "true", none, "true", none, 1);
    row("differs from inherited", none, "XA", none, "EscludiConti", "false", "ZA", "false", none,
        1);
    row("undefined removes", "ZA", "XA", none, "EscludiConti", "undef", none, "true", none, 1);
    row("false equals undefined", none, none, none, "EscludiConti", "false", none, "undef", none,
        1);
    row("empty rows false", none, none, none, "EscludiRigheVuote", "false", none, "undef", none, 1);
    row("empty rows true", none, none, none, "EscludiRigheVuote", "true", "XE", "true", none, 1);
    row("undefined zero balance acts as false", none, "ZB0", none, "IncludiContiSaldoZero", "undef",
        "XB0", "false", none, 1);
    row("page break releases PN", "PN", none, none, "PageBreakBefore", "true", "PB", "true", none,
        1);
    row("invert written always", none, "LINVERT", none, "InvertiRiga", "true", "LINVERT", "true",
        none, 1);
    row("children unchanged keeps flags", "GA;XC", none, none, "EscludiFigli", "true", "GA;XC",
        "true", none, 0);
    row("children false over GA", "GA", none, none, "EscludiFigli", "false", "ZC;GA", "false", none,
        1);
    row("group level short form", none, none, none, "LivelloGruppo", "3", "G3", "3", none, 1);
    row("group level equal to inherited", "G3", "G2", none, "LivelloGruppo", "2", none, "2", none,
        1);
    row("title level", none, none, none, "LivelloTitolo", "1", "T1", "1", none, 1);
    row("exclusion level", none, none, none, "EscludiLivello", "2", "XG=2", "2", none, 1);
    row("exclusion level undefined over inherited", "XG=1", "XG2", none, "EscludiLivello", "undef",
        "ZG", "undef", none, 1);
    row("perc bare", none, none, none, "RiferimentoPercSezione", "s:", "%", "s:", none, 1);
    row("perc group", "%", none, none, "RiferimentoPercSezione", "s:G1", "%=G1", "s:G1", none, 1);
    row("description", none, none, none, "Descrizione", "s:Total", "DES=Total", "s:Total", none, 1);
    row("description empty", "DES=x", none, none, "Descrizione", "s:", "DES", "undef", none, 1);
    row("section inversion toggles", "SINVERT", "SINVERT", none, "InvertiSezione", "true", none,
        "true", none, 1);
    row("display kind", "VNOTES", none, none, "Visualizzazione", "3", "VINCOME", "3", none, 1);
    row("sezione 4 on notes", none, none, "#", "Sezione", "4", none, "4", "*", 1);
    row("sezione 1 on heading", none, none, "*", "Sezione", "1", none, "1", "?", 1);
    row("sezione 9 changes nothing", none, none, "#", "Sezione", "9", none, "3", "#", 1);
    row("no base", none, none, none, "UsaValoriBase", "false", "NOBASE", "false", none, 1);
    row("no base released", "NOBASE", none, none, "UsaValoriBase", "true", none, "true", none, 1);
    row("ignore exclusions", none, none, none, "IgnoraEsclusioniRigaGruppo", "true", "NOXL", "true",
        none, 1);
    row("group as account", none, none, none, "GruppoParificatoAConto", "true", "GA", "true", none,
        1);
    row("unknown flags kept", "FOO=1;CBALANCE;XA", none, none, "EscludiConti", "false",
        "FOO=1;CBALANCE", "undef", none, 1);
    row("base group does nothing", "XA", none, none, "Gruppo", "2", "XA", "undef", none, 0);
}

void RowParametersTest::setters()
{
    QFETCH(QString, own);
    QFETCH(QString, defaults);
    QFETCH(QString, code);
    QFETCH(QString, setter);
    QFETCH(QString, arg);
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(QString, codeAfter);
    QFETCH(int, emitted);
    const auto p = make(false, own, defaults, code);
    QSignalSpy changed(p.get(), &ParametriReport::DataChanged);
    setterTable().value(setter)(*p, arg);
    QCOMPARE(p->GetVariabile(), text);
    QCOMPARE(getterTable().value(setter)(*p), answer);
    QCOMPARE(p->GetStruttura(), codeAfter);
    QCOMPARE(changed.count(), emitted);
}

void RowParametersTest::doubleEntry_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codeAfter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("emitted");
    auto row = [](const char* tag, const QString& own, const QString& code, const QString& setter,
                   const QString& arg, const QString& text, const QString& codeAfter,
                   const QString& kind, const QString& display, int emitted) {
        QTest::newRow(tag) << own << code << setter << arg << text << codeAfter << kind << display
                           << emitted;
    };
    const QString none;

    row("expenses", none, "3", none, none, none, "3", "9", "3", 0);
    row("display flag wins", "VNOTES", "3", none, none, "VNOTES", "3", "9", "4", 0);
    row("similar to assets", none, "01", none, none, none, "01", "11", "2", 0);
    row("notes", none, "#", none, none, none, "#", "3", "4", 0);
    row("heading 2", none, "**", none, none, none, "**", "5", "5", 0);
    row("hidden", none, "#X", none, none, none, "#X", "2", "2", 0);
    row("plain section", none, "abc", none, none, none, "abc", "1", "2", 0);
    row("row", none, none, none, none, none, none, "0", "undef", 0);
    row("kind 14 on 1", none, "1", "Sezione", "14", none, "04", "14", "3", 0);
    row("kind 14 again", none, "04", "Sezione", "14", none, "04", "14", "3", 0);
    row("kind 4 on 1", none, "1", "Sezione", "4", none, "*", "4", "5", 1);
    row("group 2 on GPB", "GPB;XA", none, "Gruppo", "2", "GPI;XA", none, "0", "undef", 0);
    row("group undefined", "GPB;GPI;GP0;XA", none, "Gruppo", "undef", "XA", none, "0", "undef", 0);
    row("display undefined", "VNOTES;SNOLIST;XA", "3", "Visualizzazione", "undef", "XA", "3", "9",
        "3", 0);
}

void RowParametersTest::doubleEntry()
{
    QFETCH(QString, own);
    QFETCH(QString, code);
    QFETCH(QString, setter);
    QFETCH(QString, arg);
    QFETCH(QString, text);
    QFETCH(QString, codeAfter);
    QFETCH(QString, kind);
    QFETCH(QString, display);
    QFETCH(int, emitted);
    const auto p = make(true, own, QString(), code);
    QSignalSpy changed(p.get(), &ParametriReport::DataChanged);
    if (!setter.isEmpty())
        setterTable().value(setter)(*p, arg);
    QCOMPARE(p->GetVariabile(), text);
    QCOMPARE(p->GetStruttura(), codeAfter);
    QCOMPARE(tri(p->Sezione()), kind);
    QCOMPARE(tri(p->Visualizzazione()), display);
    QCOMPARE(changed.count(), emitted);
}

void RowParametersTest::choiceLists()
{
    auto fields = [](const ListaContCampo& lista) {
        QStringList out;
        for (int i = 0; i < lista.count(); ++i) {
            ContCampo c;
            lista.GetContCampoAtIndex(i, c);
            out << c.CampoDatiGetString(1) + QLatin1Char('|') + c.CampoDatiGetString(2)
                    + QLatin1Char('|') + c.CampoDatiGetString(3);
        }
        return out;
    };
    ParametriReport base;
    QCOMPARE(fields(base.GetSezioni()),
        QStringList({ "4|*|Heading", "5|**|Heading 2", "3|#|Notes", "2|#X|Hidden" }));
    QCOMPARE(base.GetVisualizzazioni().count(), 0);
    QCOMPARE(base.GetColonne().count(), 0);
    ParametriReportSezioniDoppia doppia;
    QCOMPARE(fields(doppia.GetSezioni()),
        QStringList({ "4|*|Heading", "5|**|Heading 2", "7|1|Assets", "8|2|Liabilities",
            "9|3|Expenses", "10|4|Revenue", "11|01|Similar to Assets",
            "12|02|Similar to Liabilities", "13|03|Similar to Expenses",
            "14|04|Similar to Revenues", "3|#|Notes", "2|#X|Hidden" }));
}

void RowParametersTest::copiesAndSignals()
{
    const ParametriReport vuoti(nullptr);
    QCOMPARE(vuoti.GetVariabile(), QString());
    QVERIFY(const_cast<ParametriReport&>(vuoti).Modificato());

    ParametriReport riga(QStringLiteral("XA"), QStringLiteral("*"));
    riga.Default()->SetVariabile(QStringLiteral("PB"));
    riga.Default()->Default()->SetVariabile(QStringLiteral("SINVERT"));
    const std::unique_ptr<ParametriReport> copia(riga.Copy());
    QCOMPARE(copia->GetVariabile(), QStringLiteral("XA"));
    QCOMPARE(copia->GetStruttura(), QStringLiteral("*"));
    QVERIFY(copia->InvertiSezione());
    // The copy constructor keeps the defaults' own text only.
    const ParametriReport piatta(riga);
    QVERIFY(piatta.PageBreakBefore().Value());
    QVERIFY(!piatta.InvertiSezione());

    // A double-entry row reads its group kind from a default text too.
    ParametriReportSezioniDoppia doppia;
    doppia.SetVariabile(QString(), QStringLiteral("GPI"));
    QCOMPARE(tri(doppia.Gruppo()), QStringLiteral("2"));
    const ParametriReportSezioniDoppia copiaDoppia(&doppia);
    QCOMPARE(tri(copiaDoppia.Gruppo()), QStringLiteral("2"));

    // An empty default text leaves no defaults.
    ParametriReport senza(QStringLiteral("XA"));
    QSignalSpy changed(&senza, &ParametriReport::DataChanged);
    senza.SetVariabile(QStringLiteral("ZA"), QString());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!static_cast<const ParametriReport&>(senza).Default());
    QCOMPARE(tri(senza.PageBreakAfter()), QStringLiteral("false"));
    senza.SezioneElimina();
    senza.Gruppo(TriStateInt(1));
    QCOMPARE(changed.count(), 1);
}

// After any edits, parameters rebuilt from the options text alone answer
// exactly as the edited ones; and a value equal to the inherited answer
// leaves the option's flags out of the text.
void RowParametersTest::settersRoundTripThroughTheOptionsText()
{
    const QStringList pool { "XA", "ZA", "NOXL", "XL", "ZL", "XE", "XC", "ZC", "GA", "XG", "XG2",
        "ZG", "XB0", "ZB0", "XD0", "ZM0", "PB", "PA", "PN", "%", "%=G1", "DES=Def", "LINVERT",
        "SINVERT", "VINCOME", "SNOLIST", "G2", "T1", "GPB", "GP0", "NOBASE", "XFORMAT", "XS",
        "FOO=bar", "" };
    const QStringList codes { "", "*", "**", "#", "#X", "1", "01", "04", "abc" };
    const QStringList boolArgs { "undef", "true", "false" };
    const QStringList intArgs { "undef", "-1", "0", "1", "2", "3", "7" };
    const QStringList textArgs { "undef", "s:", "s:Total", "s:G1", "s: spaced ", "s:a;b" };
    const QStringList intSetters { "EscludiLivello", "LivelloGruppo", "LivelloTitolo", "Sezione",
        "Gruppo", "Visualizzazione" };
    const QStringList textSetters { "RiferimentoPercSezione", "Descrizione" };
    struct Pattern
    {
        const char* name;
        const char* first;
        const char* second;
    };
    // EscludiFigli keeps flags that agree with the current answer and
    // InvertiRiga always writes its flag: both stand outside the pattern.
    const Pattern patterns[] = { { "EscludiSezione", "XS", "ZS" }, { "EscludiConti", "XA", "ZA" },
        { "EscludiRiga", "XL", "ZL" }, { "EscludiRigheVuote", "XE", "ZE" },
        { "PageBreakBefore", "PB", "PN" }, { "PageBreakAfter", "PA", "PN" },
        { "IncludiContiSaldoZero", "XB0", "ZB0" }, { "IncludiGruppiSaldoZero", "XD0", "ZD0" },
        { "IncludiContiConMovimenti", "XM0", "ZM0" } };

    QRandomGenerator rng(20260317);
    auto pick = [&rng](const QStringList& l) { return l.at(rng.bounded(l.size())); };
    auto options = [&](int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << pick(pool);
        return out.join(QLatin1Char(';'));
    };
    const QStringList names = setterTable().keys();
    for (int round = 0; round < 400; ++round) {
        const bool doppia = round % 2;
        const QString defaults = options(rng.bounded(4));
        const QString code = pick(codes);
        const auto edited = make(doppia, options(rng.bounded(4)), defaults, code);
        const int steps = rng.bounded(1, 12);
        for (int s = 0; s < steps; ++s) {
            const QString name = names.at(rng.bounded(names.size()));
            QString arg = intSetters.contains(name) ? pick(intArgs)
                : textSetters.contains(name)        ? pick(textArgs)
                                                    : pick(boolArgs);
            if (arg.contains(QLatin1Char(';')))
                QTest::ignoreMessage(
                    QtWarningMsg, QRegularExpression(QStringLiteral("^Report options: ")));
            setterTable().value(name)(*edited, arg);
        }
        const auto rebuilt = make(doppia, edited->GetVariabile(), defaults, edited->GetStruttura());
        QCOMPARE(answers(*rebuilt), answers(*edited));

        const Pattern& pattern = patterns[rng.bounded(int(std::size(patterns)))];
        VariabileFlags without(edited->GetVariabile());
        without.CancellaFlag(pattern.first);
        without.CancellaFlag(pattern.second);
        const auto inheriting = make(doppia, without.Get(), defaults, edited->GetStruttura());
        const QString inherited = getterTable().value(pattern.name)(*inheriting);
        setterTable().value(pattern.name)(*edited, inherited);
        const VariabileFlags after(edited->GetVariabile());
        QVERIFY2(!after.GetBooleanFlag(pattern.first) && !after.GetBooleanFlag(pattern.second),
            qPrintable(QStringLiteral("%1 = %2 left \"%3\" (defaults \"%4\")")
                           .arg(pattern.name, inherited, edited->GetVariabile(), defaults)));
        QCOMPARE(getterTable().value(pattern.name)(*edited), inherited);
    }
}

KIVARA_REGISTER_TEST(RowParametersTest)

#include "tst_parametrireport.moc"
