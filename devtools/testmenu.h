#pragma once

#include <QMenu>
#include <QString>

class KivCartella;

// The developer test menu. Nothing builds it into a window and it has no
// entries: its slots are reached by name only. Two list the message ids that
// no source file uses, two are tools, the others do nothing. GUI thread.
class TestMenu : public QMenu
{
    Q_OBJECT

public:
    // Larger source images are refused before their pixels are loaded.
    static constexpr qint64 MaxIconSourcePixels = 64LL * 1024 * 1024;

    explicit TestMenu(QWidget* parent);
    TestMenu(const QString& title, QWidget* parent);

    // Adds nothing.
    void initMenu();

    // The standard examples folder, ending in "/", as it was at construction.
    QString examplesFolder() const { return m_examplesFolder; }

    // The ids of the Italian translations that no source file uses, sorted,
    // joined by CR LF: error messages only, or with the texts too. What
    // cannot be read is left out.
    static QString unusedIdsText(bool includeTextIds);

    // Completes the transactions of a double-entry book that have an amount
    // in base currency but neither a currency nor a currency amount, as one
    // undo step; true, with a message of the document, when the balance of
    // the expenses or the difference changed. Other books are left alone.
    static bool RiempiImportiMonetaMancanti(KivCartella* cartella);

protected slots:
    void testConta();
    void testCompare();
    void testCreateAc2Files();
    void testAnalizzaTraduzioni();
    void testAnalizzaTraduzioniAffiancate();
    void testAnalizzaErroriTraduzioni();
    void testEsportaMessaggiErrore();
    void testTrovaMessaggiErroreNonUsati();
    void testTrovaMessaggiNonUsati();
    void testCartellaCorrente();
    void testCfgEsempiKivara();
    void testEsempiInternet();
    void testConvertiEsempi();
    void testConvertiEsempiInternet();
    void testCreaAnteprimaHtml();
    void testApplicaScript();
    void testSpareOne();
    void testSpareTwo();
    void toolCreaIconePerDimensione();
    void toolResetPortalData();
    // On the document of the current window.
    void toolRiempiImportiMonetaMancanti();

private:
    QString m_examplesFolder;
};
