// The catalogue of example files ("*.cfg"): separated lines naming countries
// and example documents, whose file names must stay inside their folder.
#include "fuzz/fuzzsupport.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/values/listacontcampo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString path = FuzzSupport::scratchPath(QStringLiteral("examples.cfg"));
    if (!FuzzSupport::writeFile(path, data, size))
        return 0;
    ListaContCampo righe;
    GruppiApplicazioni::GetEsempi_LeggiDaFile(righe, path);
    ListaContCampo nazioni;
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(righe, nazioni);
    ListaContCampo esempi;
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(
        100, 100, QStringLiteral("CH;DE"), righe, esempi);
    return 0;
}
