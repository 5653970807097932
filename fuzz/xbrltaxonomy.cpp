// A taxonomy schema with its linkbase, both from outside: the input's first
// part is the schema, the rest after a line "----" the one linkbase file
// "lb.xml" beside it. Loading reads the schema, its references and the
// linkbase. A remote location starts its download, which the end of the run
// abandons unanswered. Every fault must end as a message.
#include "fuzz/fuzzsupport.h"

#include "kivapp/xbrl/xbrldocumentparam.h"
#include "kivapp/xbrl/xbrltemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const int split = bytes.indexOf("\n----\n");
    const QByteArray schema = split < 0 ? bytes : bytes.left(split);
    const QByteArray linkbase = split < 0 ? QByteArray() : bytes.mid(split + 6);
    const QString entry = FuzzSupport::scratchPath(QStringLiteral("entry.xsd"));
    const QString lb = FuzzSupport::scratchPath(QStringLiteral("lb.xml"));
    if (!FuzzSupport::writeFile(
            entry, reinterpret_cast<const uint8_t*>(schema.constData()), size_t(schema.size()))
        || !FuzzSupport::writeFile(
            lb, reinterpret_cast<const uint8_t*>(linkbase.constData()), size_t(linkbase.size())))
        FuzzSupport::fail("xbrltaxonomy", QStringLiteral("cannot write the scratch files"));
    XbrlTemplate xbrl(nullptr);
    XbrlDocumentParam param;
    param.schema_path = entry;
    xbrl.Load(param);
    for (const auto& pair : xbrl.labelTexts.keys())
        xbrl.GetLabelText(pair.first, pair.second);
    return 0;
}
