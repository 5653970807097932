// The parameter records that favourites store: the first byte chooses the
// record, the rest is the XML of its element as a favourite holds it. The
// record reads it, is saved as a favourite, and the list is written and read
// again; the record loaded from there writes the same XML as the first.
#include "fuzz/fuzzsupport.h"

#include "base/commands/estrairighe_parametri.h"
#include "base/document/classelistapreferiti.h"
#include "base/document/parametridlgxml.h"
#include "base/document/parametrivistexml.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "system/xmldepthcheck.h"

#include <QDomDocument>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<ParametriDlgXML>()>;

// Serves the records that can be made without arguments; the others have their own lambda in the
// list.
template <typename Record> Maker maker()
{
    return [] { return std::make_unique<Record>(); };
}

// The position in the list is what the first input byte selects, modulo the 14 entries: byte 12 is
// the Excel record, byte 27 gives 27 % 14 = 13, the Pdf one. Inserting or reordering entries
// changes which record a stored input reaches. The list holds makers, not records, so each call
// yields a fresh object.
const std::vector<Maker>& records()
{
    static const std::vector<Maker> list {
        maker<ParametriDlgXML>(),
        maker<SchedaConto_Parametri>(),
        maker<EstraiRighe_Parametri>(),
        maker<RiassuntoIva_Parametri>(),
        maker<ProspettoParam>(),
        maker<JournalTransactionsParam>(),
        maker<CreaListaSerie_Parametri>(),
        maker<SingleEntryJournal_Param>(),
        maker<ClientiFornitori_Parametri>(),
        maker<ParametriVisteXML>(),
        [] { return std::make_unique<ReportBilancioOpzioni>(nullptr); },
        [] { return std::make_unique<ReportSempliceOpzioni>(nullptr); },
        [] {
            return std::make_unique<ConvertTo_Parametri_ContaBase>(
                ConvertTo_Parametri::Excel, nullptr, nullptr);
        },
        [] {
            return std::make_unique<ConvertTo_Parametri_ContaBase>(
                ConvertTo_Parametri::Pdf, nullptr, nullptr);
        },
    };
    return list;
}

// The element belongs to the document ToXml made it in, so a deep copy is imported before it is
// appended. Both texts compared below come from here, with the same indentation.
QString written(const ParametriDlgXML& record)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(record.ToXml(), true));
    return doc.toString(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 65536)
        return 0;
    const Maker& make = records().at(data[0] % records().size());
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));

    QDomDocument doc;
    if (!XmlDepthCheck::SetContent(doc, bytes, false))
        return 0;
    std::unique_ptr<ParametriDlgXML> first = make();
    // Initial values go in first, so that what the XML holds is read on top of them.
    first->InitValues();
    first->FromXml(doc.documentElement());
    // The reference is what the record writes, not the input itself: the input may hold content
    // the record ignores. From this point on, storing must change nothing.
    const QString once = written(*first);

    ClasseListaPreferiti lista;
    const QString name = QStringLiteral("Fuzz");
    lista.SalvaFavorito(name, *first);
    // A second list, filled from the text alone, so nothing can survive merely by staying in
    // memory.
    ClasseListaPreferiti riletta;
    riletta.FromString(lista.ToString());
    std::unique_ptr<ParametriDlgXML> second = make();
    // The read error is tested first, so the favourite is applied only from a list that was read
    // without one. Applying it is what fills the second record.
    if (!riletta.GetErroreLettura().isEmpty() || !riletta.ImpostaFavorito(name, *second))
        FuzzSupport::fail("favouriterecords",
            QStringLiteral("the stored favourite does not read again: %1")
                .arg(riletta.GetErroreLettura()));
    const QString twice = written(*second);
    if (once != twice)
        FuzzSupport::fail("favouriterecords",
            QStringLiteral("a record reads differently once stored:\n%1\n%2").arg(once, twice));
    return 0;
}
