#pragma once

#include <QString>

class CmdExecute_param;
class ConvertToBase;
class IPreferiti;
class KivCartella;

// The exporters as the services every engine inherits reach them: they sit
// above the document, and the export room implements this and sets it when
// the library loads. GUI thread only, like the documents.
class IEngineExport
{
public:
    // Null only before the library has loaded.
    static IEngineExport* Get() { return installed; }
    // Not owned. Returns true so that the setting can initialise a constant
    // at load.
    static bool Set(IEngineExport* exporter)
    {
        installed = exporter;
        return true;
    }

    // The whole document in the format the command names; false for an
    // unknown format (with its message), no document or a failed export.
    virtual bool ExportDocument(KivCartella* documento, CmdExecute_param& param) = 0;
    // The steps that follow the choice of the exporter.
    virtual bool ExportWithCommand(
        KivCartella* documento, CmdExecute_param& param, ConvertToBase& esportazione)
        = 0;
    virtual void ReportUnknownFormat(KivCartella* documento, const QString& nome) = 0;
    // The favourites of the export to a format.
    virtual IPreferiti ExportFavourites(KivCartella* documento, int formato) const = 0;

protected:
    ~IEngineExport() = default;

private:
    static inline IEngineExport* installed = nullptr;
};
