#pragma once

#include <QList>
#include <QObject>
#include <QString>

class ContBase;
class ContCassa;
class ContDoppia;
class KDTabDati;
class KivCartella;
class RigaList;

// The maintenance tool of the example library: checks the catalogue files,
// the files beside them and every example document, converts examples to the
// current program and writes HTML previews of them. Findings go to the
// program's message list; the checks change no file on disk. Main thread.
class Examples : public QObject
{
    Q_OBJECT

public:
    // The year into which the converter moves the dates of examples.
    static const QString NEW_YEAR_DATE;

    explicit Examples(KivCartella* cartella);

    // The catalogue of a library folder; true when no error was reported.
    static bool StartControlloCfg(const QString& cartella);
    // Files that are neither catalogues nor documents; true when none.
    static bool StartControlloFileEstranei(const QString& cartella);
    // Every example document below the folder; false when cancelled. A
    // document with findings stays open for inspection.
    static bool StartControlloEsempi(const QString& cartella, bool keepData);
    static bool StartControlloEsempio(KivCartella* cartella, bool keepData);
    static bool ControlloSiglaCountry(const QString& sigle);

    // One file or every example below a folder, converted and saved over
    // itself; false when one failed or the user cancelled.
    static bool StartConverti(const QString& percorso, bool keepData);
    static bool StartConvertiFile(const QString& percorso, bool keepData);

    // HTML previews "<example>.html" beside one file or every example below
    // a folder.
    static bool StartCreaAnteprimaHtml(const QString& percorso);
    // With chiedi the user picks the output name; false when cancelled or
    // the file could not be written.
    static bool StartCreaAnteprimaHtmlFile(const QString& percorso, bool chiedi);
    static QString StartCreaAnteprimaHtmlFile_TabDati(
        KDTabDati* tabella, const QList<int>& colonne);

    bool ControllaEsempio();
    void ControllaNcdCampi(KDTabDati* tabella);
    void ControllaTabConti(KDTabDati* tabella);
    // The VAT codes against the reference table of the example's country,
    // "ExamplesReferences/<country>.vattable.ac2" beside the library.
    void ConfrontaTabIva();
    // A difference line without the LaTeX row end " \\".
    static QString ConfrontaTabIva_PulisciRiga(const QString& riga);

    void ConvertiEsempio(bool keepData);
    static void ConvertiEsempio_Data(QString& data);
    static void ConvertiEsempio_DataDesc(QString& testo);
    static void ConvertiEsempio_DataMov(RigaList* righe);
    void SetParametriColonne();
    // The monthly and quarterly favourites of the accounting report, named
    // in the example's creation language; the quarterly one is the system
    // favourite. With cancellaTutti every other favourite of it goes too.
    void AggiungiPreferitiResoconto(bool cancellaTutti);

    KivCartella* cartella = nullptr;
    ContBase* contBase = nullptr;
    ContDoppia* contDoppia = nullptr;
    ContCassa* contCassa = nullptr;
    bool keepData = false;

private:
    // The example files below the folder: documents first, then files of the
    // second document type.
    static QStringList exampleFiles(const QString& cartella);
    void message(const QString& testo);
};
