/*
 * Collects the invoices chosen for a printout as JSON objects, exports a prepared report to PDF
 * and passes on the request to mark invoices as printed. NumeriSelezionati turns the selection
 * mode into invoice numbers, and GetFattureJson looks these up among the journal's invoice rows
 * and extracts the object stored in each. Both work on the rows of the last LoadJournalInvoices,
 * which also clears the messages. Creating the PDF and marking the invoices are separate calls,
 * and neither starts the other.
 */
#include "kivapp/invoices/stampafatture.h"

#include "base/export/exporttarget.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "report/document/documentnode.h"
#include "report/outputs/reportexportertool.h"
#include "system/cdate.h"

#include <QFileInfo>
#include <QSet>

namespace {

using IC = InvoiceColumns;

// Empty and invalid dates come before every valid one.
bool prima(const QDate& a, const QDate& b)
{
    // Two invalid dates count as equal: the result is false whichever comes first.
    if (!a.isValid())
        return b.isValid();
    if (!b.isValid())
        return false;
    return a < b;
}

} // namespace

StampaFatture::StampaFatture(KivCartella* document, StampaFatture_Parametri& parametri)
    : parametri(parametri)
    , journal(document)
{
}

KDTabDati* StampaFatture::LoadJournalInvoices()
{
    messaggi.clear();
    journal.ContBase_LoadCustomers(
        parametri.filtraSingoloCliente ? parametri.csSingoloCliente : QString(), QString());
    return journal.GetTabDati();
}

bool StampaFatture::isInvoiceRow(const TipoRiga& row) const
{
    return row.CampoDatiGetString(IC::CD_OBJECTTYPE)
        == JournalInvoices::RowTypeToString(JournalInvoices::InvoiceDocument);
}

// The row's JSON text holds the invoice under a key equal to the row type's name. If that key is
// missing, the result is an empty object.
QJsonObject StampaFatture::invoiceObject(const TipoRiga& row)
{
    const QString name = JournalInvoices::RowTypeToString(JournalInvoices::InvoiceDocument);
    return journal.ConvertStringToJson(row.CampoDatiGetString(IC::CD_JSONDATA))
        .value(name)
        .toObject();
}

// A selection mode not handled below gives an empty list without a message.
QStringList StampaFatture::NumeriSelezionati()
{
    QStringList numeri;
    switch (parametri.tipoSelezione) {
    case StampaFatture_Parametri::SelezioneLista: {
        QString errore;
        numeri = parametri.GetListaFattureInStampa(&errore);
        // A faulty list is reported, but the numbers that were returned with the error are still
        // used.
        if (!errore.isEmpty())
            messaggi.append(TipoMessaggio(errore, QString(), journal.document, nullptr, -1, 0));
        break;
    }
    case StampaFatture_Parametri::SelezioneDate: {
        const QDate da = CDate::ToQDate(parametri.csFromDate);
        const QDate a = CDate::ToQDate(parametri.csToDate);
        QSet<QString> visti;
        for (const auto& r : journal.rows.listaRighe) {
            if (!isInvoiceRow(*r))
                continue;
            const QDate data = CDate::ToQDate(r->CampoDatiGetString(IC::CD_DATE));
            // Both limits are inclusive: from 1 March to 31 March takes in invoices of either day.
            // A row without a date drops out as soon as a valid start date is given.
            if (prima(data, da) || prima(a, data))
                continue;
            const QString numero = r->CampoDatiGetString(IC::CD_REFINVOICE);
            // Each number may appear just once, because GetFattureJson outputs all rows of a
            // number and a repeated one would print them twice.
            if (!visti.contains(numero)) {
                visti.insert(numero);
                numeri.append(numero);
            }
        }
        break;
    }
    case StampaFatture_Parametri::SelezioneNonStampate: {
        QSet<QString> visti;
        for (const auto& r : journal.rows.listaRighe) {
            if (!isInvoiceRow(*r))
                continue;
            const QString numero = r->CampoDatiGetString(IC::CD_REFINVOICE);
            if (visti.contains(numero))
                continue;
            const QJsonValue stampato = invoiceObject(*r)
                                            .value(QLatin1String("document_info"))
                                            .toObject()
                                            .value(QLatin1String("printed"));
            // Anything but a non-empty string counts as not printed, including a missing key. A
            // number with several rows is selected as soon as one of them is unprinted.
            if (stampato.toString().isEmpty()) {
                visti.insert(numero);
                numeri.append(numero);
            }
        }
        break;
    }
    default:
        break;
    }
    return numeri;
}

QJsonArray StampaFatture::GetFattureJson()
{
    QJsonArray result;
    const QStringList numeri = NumeriSelezionati();
    if (numeri.isEmpty())
        return result;
    const QSet<QString> noti = journal.GetMapInvoices();
    // Invoice rows by number, in journal order, so a long list stays linear.
    QHash<QString, QVector<const TipoRiga*>> fatture;
    // The map holds bare pointers into the journal's rows, so the journal must not be reloaded
    // while it is in use.
    for (const auto& r : journal.rows.listaRighe) {
        if (isInvoiceRow(*r))
            fatture[r->CampoDatiGetString(IC::CD_REFINVOICE)].append(r.get());
    }
    for (const QString& numero : numeri) {
        if (numero.isEmpty())
            continue;
        // An unknown number leaves a warning and the remaining ones are still processed.
        if (!noti.contains(numero)) {
            messaggi.append(TipoMessaggio(
                ClientiFornitoriMsg(ClientiFornitoriMsg::wrnFatturaNonCreata, -1).addArg(numero),
                QString(), journal.document, nullptr, -1, 0));
            continue;
        }
        for (const TipoRiga* r : fatture.value(numero))
            result.append(invoiceObject(*r));
    }
    return result;
}

QList<TipoMessaggio> StampaFatture::GetErrori() const
{
    return messaggi + journal.GetErrori();
}

bool StampaFatture::Errori() const
{
    return !messaggi.isEmpty() || journal.Errori();
}

bool StampaFatture::CreaPdf(
    const QString& fileName, Report::DocumentNode& document, Report::CssStyleSheet& styleSheet)
{
    // The target is checked before the prompt, so the user is not asked about replacing a file
    // that would be refused anyway.
    if (fileName.isEmpty() || !ExportTarget::Accepts(fileName, journal.document))
        return false;
    if (QFileInfo::exists(fileName)
        && !IUserPrompt::Get()->Continue(
            fileName, AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI, -1), false))
        return false;
    Report::ReportExporterTool exporter(document, styleSheet, nullptr);
    // Page numbers start from the document's own first page number, which must be set before the
    // export runs.
    exporter.SetStartNumbering(document.GetFirstPageNr());
    exporter.SetPrefixNumbering(QString());
    return exporter.ExportPdf(fileName);
}

bool StampaFatture::UpdatePrintedInvoiceField(const QStringList& invoices)
{
    // False is also returned when the option is off or the list is empty, so it does not by itself
    // mean that an update failed.
    if (!parametri.aggiornaColonnaStampato || invoices.isEmpty())
        return false;
    return journal.ContBase_UpdatePrintedInvoiceField(invoices);
}
