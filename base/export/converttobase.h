#pragma once

#include <QString>

#include <memory>

class ConverterToBase;
class ConvertTo_Parametri;
class KDTabDati;
class KivCartella;
class QIODevice;

// One export of a document to an open device: owns the export options,
// loads them from the document's favourites of the format, creates the
// table writer and feeds it the tables. Main thread.
class ConvertToBase
{
public:
    // Makes the writer of a format that lives in a higher layer (PDF through
    // the report engine); registered once at start-up.
    using WriterFactory = ConverterToBase* (*)(const ConvertTo_Parametri& param);
    static void RegistraWriter(int tipo, WriterFactory factory);
    // Runs what the document's engine still has to recalculate; false when
    // something stays pending (the user stopped it). The engines live in a
    // higher layer, so the program sets it once at start-up; without it
    // nothing is run.
    using PendingRecalculation = bool (*)(KivCartella* cartella);
    static void SetPendingRecalculation(PendingRecalculation run);

    ConvertToBase(KivCartella* cartella, int tipo);
    virtual ~ConvertToBase();
    ConvertToBase(const ConvertToBase&) = delete;
    ConvertToBase& operator=(const ConvertToBase&) = delete;

    // The options of the default favourite of the format, or those of
    // InitValues when there is none; false without options.
    bool Parametri_SysKey_GetValue();
    // Stores the options as that default favourite; true when it changed.
    bool Parametri_SysKey_SetValue(bool conUndo);
    // True when the writer made the export.
    bool Archivia(QIODevice* device);

    ConvertTo_Parametri* GetParametri() const { return parametri.get(); }
    const QString& GetFavouritesKey() const { return favouritesKey; }

protected:
    virtual bool FaiTutto(QIODevice* device) = 0;
    // The full recalculation the options ask for ahead of the export.
    virtual void RicalcolaTutto();

    KivCartella* cartella;
    KDTabDati* statisticsTable = nullptr;
    std::unique_ptr<ConvertTo_Parametri> parametri;
    std::unique_ptr<ConverterToBase> writer;
    QString favouritesKey;
    QString formatSuffix;
};
