// The label records kept as favourites: the first byte chooses the label
// sheet format or the label printing parameters, the rest is the XML of the
// element. The record reads it, is stored as a favourite and read again; the
// second reading writes the same XML as the first, and reading never leaves
// a font size below 1.
#include "fuzz/fuzzsupport.h"

#include "base/document/classelistapreferiti.h"
#include "kivapp/flex/formatoetichette.h"
#include "kivapp/flex/strustampaetichette.h"
#include "system/xmldepthcheck.h"

#include <QDomDocument>

#include <memory>

namespace {

QString written(const ParametriDlgXML& record)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(record.ToXml(), true));
    return doc.toString(1);
}

std::unique_ptr<ParametriDlgXML> make(uint8_t kind)
{
    if (kind % 2 == 0)
        return std::make_unique<FormatoEtichette>();
    return std::make_unique<StruStampaEtichette>();
}

void checkSizes(const ParametriDlgXML& record)
{
    if (const auto* f = dynamic_cast<const FormatoEtichette*>(&record)) {
        if (f->defaultFontSize < 1 || f->minFontSize < 1)
            FuzzSupport::fail("labelrecords", QStringLiteral("a format reads a font size below 1"));
    }
    if (const auto* p = dynamic_cast<const StruStampaEtichette*>(&record)) {
        if (p->defaultFontSize < 1 || p->minFontSize < 1)
            FuzzSupport::fail(
                "labelrecords", QStringLiteral("printing parameters read a font size below 1"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QDomDocument doc;
    if (!XmlDepthCheck::SetContent(doc, bytes, false))
        return 0;
    std::unique_ptr<ParametriDlgXML> first = make(data[0]);
    first->FromXml(doc.documentElement());
    checkSizes(*first);
    const QString once = written(*first);

    ClasseListaPreferiti lista;
    const QString name = QStringLiteral("Fuzz");
    lista.SalvaFavorito(name, *first);
    ClasseListaPreferiti riletta;
    riletta.FromString(lista.ToString());
    std::unique_ptr<ParametriDlgXML> second = make(data[0]);
    if (!riletta.GetErroreLettura().isEmpty() || !riletta.ImpostaFavorito(name, *second))
        FuzzSupport::fail("labelrecords",
            QStringLiteral("the stored favourite does not read again: %1")
                .arg(riletta.GetErroreLettura()));
    checkSizes(*second);
    const QString twice = written(*second);
    if (once != twice)
        FuzzSupport::fail("labelrecords",
            QStringLiteral("a record reads differently once stored:\n%1\n%2").arg(once, twice));
    return 0;
}
