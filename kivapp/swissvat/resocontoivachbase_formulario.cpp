/*
 * Lays out the sections shared by both Swiss VAT forms, row by row, with the small cell helpers of
 * the base class. A section opens its table, and each row must fill the table's whole width: 5
 * columns for turnover and other cash flows, 9 for the tax section. The tax section is built in
 * steps on one table: sezioneImpostaInizio returns it, and the rate rows, total, deductions and
 * payment rows are appended in the order of the calls. Amounts come through cellaImporto, so the
 * form entries must be loaded first.
 */
#include "kivapp/swissvat/resocontoivachbase.h"

#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"

namespace {

const QString AmountDescr = QStringLiteral("amountDescr");
const QString GroupDescr = QStringLiteral("groupDescr");
const QString ColumnDescr = QStringLiteral("columnDescr");
const QString TvaRif = QStringLiteral("tvaRif");
const QString RifToInsert = QStringLiteral("rifToInsert");
const QString Amount = QStringLiteral("amount");

// Cipher 200 gives "TVA_200". A cipher that prints two amounts in one row needs the suffix, as in
// "TVA_321_TAX" and "TVA_321_POST", or both cells would get the same name.
QString nomeTest(const QString& cifra, const char* suffisso = "")
{
    return QStringLiteral("TVA_") + cifra + QLatin1String(suffisso);
}

} // namespace

// Single items stand in the third column, the totals 200, 289 and 299 in the fourth.
void ResocontoIvaChBase::sezioneFatturato(Report::DocumentNode& doc, bool conCifra205)
{
    auto* t = nuovaTabella(doc, QStringLiteral("tvaTable"));
    cella(nuovaRiga(t), QString(), QStringLiteral("sectionBegin"), 5);

    auto* r = nuovaRiga(t);
    // Built by hand because this cell holds two paragraphs, each with its own style. A key missing
    // from testi gives an empty paragraph.
    auto* titolo = new Report::TableCellNode(1);
    r->AddChild(titolo);
    titolo->AddParagraph(testi.value(QStringLiteral("txt3")), QStringLiteral("tableDescr"));
    titolo->AddParagraph(testi.value(QStringLiteral("txt4")), QStringLiteral("tableDescrComment"));
    testo(r, "txt5", ColumnDescr);
    testo(r, "txt6", ColumnDescr);
    testo(r, "txt7", ColumnDescr);
    vuota(r);

    r = nuovaRiga(t);
    testo(r, "txt8", AmountDescr);
    cifra(r, QStringLiteral("200"));
    vuota(r);
    cellaImporto(r, QStringLiteral("200"), Importo::Taxable, nomeTest(QStringLiteral("200")));
    vuota(r);

    // Leaves the row two cells short, so that the caller can put a note or a subtotal there; each
    // use must add exactly two cells.
    const auto voce = [this, t](const char* chiave, const QString& c) {
        auto* riga = nuovaRiga(t);
        testo(riga, chiave, AmountDescr);
        cifra(riga, c);
        cellaImporto(riga, c, Importo::Taxable, nomeTest(c));
        return riga;
    };
    if (conCifra205) {
        r = voce("txt9", QStringLiteral("205"));
        vuota(r);
        vuota(r);
    }

    r = nuovaRiga(t);
    testo(r, "txt10", GroupDescr);
    for (int i = 0; i < 4; ++i)
        vuota(r);

    const QList<QPair<const char*, const char*>> deduzioni { { "txt11", "220" },
        { "txt12", "221" }, { "txt13", "225" }, { "txt14", "230" } };
    for (const auto& d : deduzioni) {
        r = voce(d.first, QLatin1String(d.second));
        vuota(r);
        vuota(r);
    }
    // The text keys do not follow the rows here: 235 takes txt15 and the note txt17, 280 takes
    // txt16.
    r = voce("txt15", QStringLiteral("235"));
    testo(r, "txt17", QStringLiteral("cellDescr"));
    vuota(r);
    r = voce("txt16", QStringLiteral("280"));
    // 289 has no row of its own: its subtotal closes the deductions on the row of 280, with the
    // cipher to the right of the amount.
    cellaImporto(r, QStringLiteral("289"), Importo::Taxable, nomeTest(QStringLiteral("289")));
    calcolata(r, QStringLiteral("289"));

    r = nuovaRiga(t);
    testo(r, "txt18", GroupDescr);
    calcolata(r, QStringLiteral("299"));
    vuota(r);
    cellaImporto(r, QStringLiteral("299"), Importo::Taxable, nomeTest(QStringLiteral("299")));
    vuota(r);

    r = nuovaRiga(t);
    for (int i = 0; i < 5; ++i)
        vuota(r);
}

// The 9 columns are the description and two groups of four: cipher, taxable amount, posted amount
// and rate.
Report::TableNode* ResocontoIvaChBase::sezioneImpostaInizio(Report::DocumentNode& doc)
{
    auto* t = nuovaTabella(doc, QStringLiteral("tvaTable"));
    cella(nuovaRiga(t), QString(), QStringLiteral("sectionBegin"), 9);
    testo(nuovaRiga(t), "txt19", QStringLiteral("tableDescr"), 9);
    auto* r = nuovaRiga(t);
    testo(r, "txt44", GroupDescr);
    cella(r, QString(), RifToInsert);
    testo(r, "txt49", ColumnDescr);
    testo(r, "txt50", ColumnDescr);
    cella(r, QString(), TvaRif);
    cella(r, QString(), RifToInsert);
    testo(r, "txt51", ColumnDescr);
    testo(r, "txt52", ColumnDescr);
    cella(r, QString(), TvaRif);
    return t;
}

void ResocontoIvaChBase::rigaAliquota(Report::TableNode* tabella, const char* chiave,
    const QString& cifra2011, const QString& aliquota2011, const QString& cifra2010,
    const QString& aliquota2010)
{
    auto* r = nuovaRiga(tabella);
    testo(r, chiave, AmountDescr);
    // The order of the pairs decides the columns: the cipher from 2011 fills columns 2 to 5, the
    // one until 2010 columns 6 to 9.
    for (const auto& gruppo : { qMakePair(cifra2011, aliquota2011), qMakePair(cifra2010, aliquota2010) }) {
        cifra(r, gruppo.first);
        cellaImporto(r, gruppo.first, Importo::Taxable, nomeTest(gruppo.first, "_TAX"));
        cellaImporto(r, gruppo.first, Importo::Posted, nomeTest(gruppo.first, "_POST"));
        cella(r, gruppo.second, TvaRif);
    }
}

void ResocontoIvaChBase::sezioneImpostaTotale(Report::TableNode* tabella)
{
    auto* r = nuovaRiga(tabella);
    // The span of 7 puts 399 in the eighth column, under the posted amounts of the right-hand
    // group.
    testo(r, "txt53", GroupDescr, 7);
    cellaImporto(r, QStringLiteral("399"), Importo::Posted, nomeTest(QStringLiteral("399")));
    calcolata(r, QStringLiteral("399"));
    r = nuovaRiga(tabella);
    cella(r, QString(), ColumnDescr, 5);
    cella(r, QString(), RifToInsert);
    testo(r, "txt27", ColumnDescr);
    cella(r, QString(), ColumnDescr);
    cella(r, QString(), TvaRif);
}

// The description spans five columns, so the amount falls in the seventh, under the heading txt27.
void ResocontoIvaChBase::rigaDeduzione(
    Report::TableNode* tabella, const char* chiave, const QString& c, Importo quale)
{
    auto* r = nuovaRiga(tabella);
    testo(r, chiave, AmountDescr, 5);
    cifra(r, c);
    cellaImporto(r, c, quale, nomeTest(c));
    cella(r, QString(), Amount);
    cella(r, QString(), TvaRif);
}

// 500 stands in the eighth column, in line with the total 399, and 510 in the seventh, in line
// with the deductions. The empty Amount cell on the other side keeps both rows at 9 columns.
void ResocontoIvaChBase::righePagamento(Report::TableNode* tabella)
{
    auto* r = nuovaRiga(tabella);
    testo(r, "txt34", GroupDescr, 5);
    calcolata(r, QStringLiteral("500"));
    cella(r, QString(), Amount);
    cellaImporto(r, QStringLiteral("500"), Importo::Posted, nomeTest(QStringLiteral("500")));
    cella(r, QString(), TvaRif);
    r = nuovaRiga(tabella);
    testo(r, "txt35", GroupDescr, 5);
    calcolata(r, QStringLiteral("510"));
    cellaImporto(r, QStringLiteral("510"), Importo::Posted, nomeTest(QStringLiteral("510")));
    cella(r, QString(), Amount);
    cella(r, QString(), TvaRif);
}

void ResocontoIvaChBase::sezioneAltriFlussi(Report::DocumentNode& doc)
{
    auto* t = nuovaTabella(doc, QStringLiteral("tvaTable"));
    cella(nuovaRiga(t), QString(), QStringLiteral("sectionBegin"), 5);
    testo(nuovaRiga(t), "txt41", QStringLiteral("tableDescr"), 5);
    const QList<QPair<const char*, const char*>> righe { { "txt42", "900" }, { "txt43", "910" } };
    for (const auto& v : righe) {
        auto* r = nuovaRiga(t);
        testo(r, v.first, AmountDescr);
        cifra(r, QLatin1String(v.second));
        cellaImporto(r, QLatin1String(v.second), Importo::Taxable, nomeTest(QLatin1String(v.second)));
        vuota(r);
        vuota(r);
    }
}
