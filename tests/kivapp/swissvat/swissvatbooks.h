#pragma once

#include "kivapp/swissvat/resocontoivachbase.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/nodetestvisitor.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "system/textdef.h"
#include "report/outputs/qtmarginsf.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// A double-entry book with two decimals and an empty VAT codes table, to
// which the tests add VAT codes with their Gr1 ciphers and transactions,
// and the printed Swiss VAT returns read back through their test
// attributes. Main thread.
struct SwissVatBook : LibroContabile
{
    SwissVatBook()
    {
        if (!motore)
            return;
        for (KDTabDati* t : { motore->tabConti, motore->tabMov, motore->tabIvaCod })
            svuota(t);
        for (const char* conto : { "1000", "2200", "3000", "4000" })
            aggiungi(motore->tabConti, { { 1011, conto }, { 1012, QStringLiteral("A") + conto } });
    }

    // A VAT code on account 2200; `dovuta` for VAT due on sales.
    void codice(const QString& code, const QString& gr1, const QString& rate, bool dovuta,
        const QString& amountType = QString(), const QString& onGross = QString())
    {
        Riga riga { { 1011, code }, { 1012, code }, { 1016, rate }, { 1017, "2200" },
            { 1022, gr1 } };
        if (dovuta)
            riga << qMakePair(1015, QStringLiteral("1"));
        if (!amountType.isEmpty())
            riga << qMakePair(1018, amountType);
        if (!onGross.isEmpty())
            riga << qMakePair(1019, onGross);
        aggiungi(motore->tabIvaCod, riga);
    }

    // A sale (income account 3000) or purchase (expense 4000) of the gross
    // amount through the bank 1000.
    void vendita(const QString& data, const QString& lordo, const QString& code)
    {
        aggiungi(motore->tabMov,
            { { 1010, data }, { 1012, "sale" }, { 1350, "1000" }, { 1351, "3000" },
                { 1352, lordo }, { 1111, code } });
    }
    void acquisto(const QString& data, const QString& lordo, const QString& code)
    {
        aggiungi(motore->tabMov,
            { { 1010, data }, { 1012, "purchase" }, { 1350, "4000" }, { 1351, "1000" },
                { 1352, lordo }, { 1111, code } });
    }

    void ricalcola() { motore->RicalcolaTutto(); }
};

// The test attributes of a printed report, name and value, in document
// order.
class TestValues : public Report::NodeTestVisitor
{
public:
    // The page header holds the company, VAT number and version.
    bool PagedMedia() override { return true; }
    void WriteTestValue(const QString& name, const QString* value) override
    {
        valori.append(qMakePair(name, value ? *value : QString()));
    }
    QString valore(const QString& name) const
    {
        for (const auto& v : valori)
            if (v.first == name)
                return v.second;
        return QStringLiteral("<missing>");
    }
    QStringList nomi() const
    {
        QStringList n;
        for (const auto& v : valori)
            n << v.first;
        return n;
    }
    QList<QPair<QString, QString>> valori;
};

// One build of the report into a new document, as the preview makes it.
struct Stampa
{
    explicit Stampa(ResocontoIvaChBase& report)
    {
        report.CreaDocumento(&doc, &stile, QSizeF(595, 842), QtMarginsF());
        doc.Accept(valori);
    }
    // The rows of the tables of the body.
    int righeModulo() const
    {
        int righe = 0;
        for (const Report::INode* nodo : doc.GetChilds()) {
            if (nodo->GetTag() != QLatin1String("table"))
                continue;
            const auto* tabella = static_cast<const Report::TableNode*>(nodo);
            righe += tabella->GetBody()->GetChilds().count();
        }
        return righe;
    }
    Report::DocumentNode doc;
    Report::CssStyleSheet stile;
    TestValues valori;
};
