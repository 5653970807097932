#pragma once

#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

class ContBase;
class ContCampo;
class DatiSelezionaPeriodo;
class IPreferiti;
class KDTabDati;
class ParametriDlgXML;
class QWidget;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableNode;
class TableRowNode;
} // namespace Report

// What the two Swiss VAT returns (effective and flat-rate method) share: the
// form entries and their journal queries, the checks of the Gr1 column, the
// texts, the style sheet, the page header, error list and footer, and the
// building blocks of both forms. Amounts are decimal from the journal's texts
// to the printout, so long amounts keep their cents. The print preview
// reaches a return through the report creator of the windows; the dialogs
// are opened through ResocontoIvaChDialoghi. GUI thread only.
class ResocontoIvaChBase
{
public:
    // One entry of the form: a cipher ("200") or the key of a computed total.
    struct FormCode
    {
        FormCode() = default;
        explicit FormCode(const QString& codice)
            : code(codice)
        {
        }
        QString code;
        CDecimal vatTaxable;
        CDecimal vatPosted;
        CDecimal vatAmount;
    };
    enum class Importo { Taxable, Posted, Amount };

    explicit ResocontoIvaChBase(ContBase* contabilita);
    virtual ~ResocontoIvaChBase();
    ResocontoIvaChBase(const ResocontoIvaChBase&) = delete;
    ResocontoIvaChBase& operator=(const ResocontoIvaChBase&) = delete;

    // What the report creator of the preview forwards.
    virtual bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini)
        = 0;
    virtual bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) = 0;
    // These reports are edited only through a favourites store.
    virtual bool ModificaParametri(QWidget*) { return false; }
    virtual ParametriDlgXML* GetParametriDlg() = 0;
    virtual int OrientamentoPagina() const { return 2; }
    // The document's file name with its extension; empty for a document never
    // saved or without accounting.
    virtual QString TitoloReport() const;
    virtual QString GetIdReport() const = 0;
    virtual QString GetDescrizioneReport() const = 0;
    // The first two characters of the locale name choose the texts: "it"
    // Italian, "fr" French, anything else German.
    virtual void SetLocal(QString language);
    virtual void CaricaTesti_Italiano() = 0;
    virtual void CaricaTesti_Francese() = 0;
    virtual void CaricaTesti_Tedesco() = 0;
    // The totals of a VAT-code query ("V1|V2|") within the report's period.
    virtual ContCampo GetImportiVatCode(QString query);

    void SetPeriodo(const QString& inizio, QString fine);
    void SetPeriodoAll();

    bool GetImporti(FormCode& record) const;
    ContCampo GetImportiGr1(QString cifra);
    bool ControlloCodiciIva();
    bool LeggiTotaleIva();
    bool LeggiCompanyInfo();

    void ApplicaStile(Report::CssStyleSheet& stile, const QtMarginsF& margini);
    void Stampa_IntestazionePagina(Report::DocumentNode& doc);
    void Stampa_Errori(Report::DocumentNode& doc);
    void Stampa_PiePagina(Report::DocumentNode& doc);
    QString FormattaImporto(double valore) const;
    QString FormattaImporto(const CDecimal& valore) const;

    // The period of the return: the effective report's own, the flat-rate
    // report's inside its record.
    virtual DatiSelezionaPeriodo& Periodo() = 0;
    const DatiSelezionaPeriodo& Periodo() const;

    QString versioneReport;
    QStringList listaErrori;
    QList<FormCode> codici;
    QString companyCity;
    QString companyName;
    QString companyVatNumber;
    QMap<QString, QString> testi;
    CArrotonda arrotondamento;
    ContBase* contabilita;
    QString lingua;

protected:
    // Set by a query that got no complete journal; each build clears it
    // first.
    bool senzaGiornale = false;

    // The engine's full recalculation when the accounting asks for one.
    void ricalcolaSeRichiesto();
    // After a build's queries: when one of them found the journal busy or
    // cancelled, its amounts are not the books'; the form and its checks
    // give way to the message that says so. True when it did.
    bool giornaleMancante();
    // Page header, messages, form and footer; without a journal only the
    // header, the message and the footer.
    void stampa(Report::DocumentNode* documento, bool conModulo);
    virtual void Stampa_Formulario(Report::DocumentNode& doc) = 0;
    // The Gr1 entries of a VAT code: split at ";", empty parts dropped, no
    // trimming, so " 205" stays an entry of its own.
    static QStringList partiGr1(const QString& gr1);
    // A form entry read as a number; 0 for "xxx" and the total keys.
    static int numeroCodice(const QString& code);
    // The amounts of the journal's texts with the sign rule of the forms:
    // every cipher from 200 to 381 but 235 is inverted.
    static void applicaSegno(FormCode& record);
    static CDecimal amount(const FormCode& record, Importo quale);
    // True when the two amounts round to the same text.
    bool stessoImporto(const CDecimal& a, const CDecimal& b) const;
    void appendi(const QString& code, Importo quale, const CDecimal& valore);

    // Building blocks of the two forms.
    void tabellaPeriodo(Report::DocumentNode& doc);
    static Report::TableNode* nuovaTabella(Report::DocumentNode& doc, const QString& classe);
    static Report::TableRowNode* nuovaRiga(Report::TableNode* tabella);
    void testo(Report::TableRowNode* riga, const char* chiave, const QString& classe,
        unsigned short span = 1) const;
    static void cella(Report::TableRowNode* riga, const QString& testo, const QString& classe,
        unsigned short span = 1);
    static void cifra(Report::TableRowNode* riga, const QString& codice);
    static void calcolata(Report::TableRowNode* riga, const QString& codice);
    static void vuota(Report::TableRowNode* riga) { cella(riga, QString(), QString()); }
    // An amount cell: empty when the form has no such entry.
    bool cellaImporto(Report::TableRowNode* riga, const QString& code, Importo quale,
        const QString& nomeTest, CDecimal* letto = nullptr, const QString& classe = QString());
    void cellaImportoFisso(Report::TableRowNode* riga, const CDecimal& valore,
        const QString& nomeTest, const QString& classe = QString());
    void rigaRisultato(Report::TableNode* tabella, const char* chiave, const QString& code,
        const QString& nomeTest);
    void rigaRisultatoFisso(Report::TableNode* tabella, const char* chiave,
        const CDecimal& valore, const QString& nomeTest);
    // The control row; its status, empty when the entry is missing.
    QString rigaControllo(Report::TableNode* tabella, const CDecimal* valore);
    static QString stato(const CDecimal& valore);
    void avvertenze(Report::DocumentNode& doc, const QString& statoControllo);
    void istruzioni(Report::DocumentNode& doc);
    // Sections I (turnover; the effective form has the row of 205) and III
    // (other cash flows), alike in both forms.
    void sezioneFatturato(Report::DocumentNode& doc, bool conCifra205);
    void sezioneAltriFlussi(Report::DocumentNode& doc);
    // Section II up to the rate rows; the rows themselves follow.
    Report::TableNode* sezioneImpostaInizio(Report::DocumentNode& doc);
    // A rate row: the supplies and tax of one cipher from 2011 and of one
    // until 2010, each with its rate text (empty for the acquisition tax).
    void rigaAliquota(Report::TableNode* tabella, const char* chiave, const QString& cifra2011,
        const QString& aliquota2011, const QString& cifra2010, const QString& aliquota2010);
    // From the total 399 to the tax heading of the deductions.
    void sezioneImpostaTotale(Report::TableNode* tabella);
    // A deduction row with one amount in the first amount column.
    void rigaDeduzione(Report::TableNode* tabella, const char* chiave, const QString& cifra,
        Importo quale);
    // The rows of the amount payable (500) and of the credit (510).
    void righePagamento(Report::TableNode* tabella);
};
