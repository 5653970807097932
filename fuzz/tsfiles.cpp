// A translation file from outside, merged into a translation document that
// already holds one language, then every language written back. A file the
// merge takes must give TS text that reads again; every other fault must
// end as a message.
#include "fuzz/fuzzsupport.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "kivapp/tsfiles/qttsfiles.h"

#include <QDomDocument>

#include <memory>

namespace {

// The merge target: language en, one context C and two messages, Open and Close, so an input can
// match these messages or bring others.
const char* const Base = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                         "<TS version=\"2.1\" language=\"en\"><context><name>C</name>"
                         "<message><source>Open</source><translation>Open</translation>"
                         "</message><message><source>Close</source><translation>Close"
                         "</translation></message></context></TS>";

} // namespace

// Both files are rewritten and a new document is built on each run, so no translations carry over
// from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString base = FuzzSupport::scratchPath(QStringLiteral("base.ts"));
    const QString input = FuzzSupport::scratchPath(QStringLiteral("input.ts"));
    // qstrlen stops before the terminating null, so base.ts holds the XML text alone.
    if (!FuzzSupport::writeFile(base, reinterpret_cast<const uint8_t*>(Base), qstrlen(Base))
        || !FuzzSupport::writeFile(input, data, size))
        FuzzSupport::fail("tsfiles", QStringLiteral("cannot write the scratch files"));
    const OpzioniCreaCartella opzioni(CartellaAppDes(410, 100, 100));
    auto cartella = std::make_unique<KivCartella>(opzioni);
    // The action must be attached before the cast below can find it and before CreateAllDataUnits
    // is called.
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), opzioni));
    // The cast gives null for an action of another type, which the next check reports together
    // with a failed table creation.
    auto* engine = qobject_cast<QtTsFiles*>(cartella->GetKivAction());
    if (!engine || !cartella->CreateAllDataUnits(opzioni))
        FuzzSupport::fail("tsfiles", QStringLiteral("no translation document"));
    if (!engine->ImportFile(base))
        FuzzSupport::fail("tsfiles", QStringLiteral("the base file was refused"));
    // The result is ignored because refusing the input is a valid outcome; the languages then in
    // the map are exported either way.
    engine->ImportFile(input);
    const QMap<QString, int> lingue = engine->LanguageMap();
    for (auto it = lingue.cbegin(); it != lingue.cend(); ++it) {
        QDomDocument doc;
        // setContent returns false when the exported text is not well-formed XML.
        if (!doc.setContent(engine->ExportTs_Text(it.key(), it.value(), QStringLiteral("2.1"))))
            FuzzSupport::fail("tsfiles", QStringLiteral("an export does not read again"));
    }
    return 0;
}
