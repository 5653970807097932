// The XML the program keeps inside documents and takes from outside:
// favourites lists, column models, XML turned into JSON. Deep nesting is
// refused before any DOM parse, and every favourites list read is written so
// that it reads again with all its favourites.
#include "fuzz/fuzzsupport.h"

#include "base/document/classelistapreferiti.h"
#include "base/tables/colonnevistecontainer.h"
#include "system/xmltoqjson.h"

namespace {

void favourites(const QString& text)
{
    ClasseListaPreferiti lista;
    lista.FromString(text);
    const QStringList nomi = lista.GetListaPreferitiContenuti();
    const QString scritto = lista.ToString();
    ClasseListaPreferiti riletta;
    riletta.FromString(scritto);
    if (!riletta.GetErroreLettura().isEmpty()
        || riletta.GetListaPreferitiContenuti().size() != nomi.size())
        FuzzSupport::fail("xmlrecords",
            QStringLiteral("a favourites list of %1 does not read again after writing: %2 in %3")
                .arg(nomi.size())
                .arg(riletta.GetErroreLettura(), scritto.left(200)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 3) {
    case 0:
        // The stored form of favourites: one character per byte.
        favourites(QString::fromLatin1(bytes));
        favourites(QString::fromUtf8(bytes));
        break;
    case 1: {
        ColonneVisteContainer viste;
        viste.FromXmlText(QString::fromUtf8(bytes));
        break;
    }
    default: {
        XmlToQJson converter;
        converter.xmlToJson(QString::fromUtf8(bytes), QJsonDocument::Compact);
        break;
    }
    }
    return 0;
}
