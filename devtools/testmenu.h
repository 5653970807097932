#pragma once

#include <QMenu>

class KivCartella;

// The developer "&Test" menu of the main window: the message ids that no
// source file uses, the translations in the data analysis dialog, the
// export of the message ids, and two tools. GUI thread.
class TestMenu : public QMenu
{
    Q_OBJECT

public:
    // Larger source images are refused before their pixels are loaded.
    static constexpr qint64 MaxIconSourcePixels = 64LL * 1024 * 1024;

    explicit TestMenu(QWidget* parent);
    TestMenu(const QString& title, QWidget* parent);

    // Adds the entries of the commands that do something.
    void initMenu();

    // The ids of the Italian translations that no source file uses, sorted,
    // one a line ended by CR LF between lines: error messages only, or with
    // the texts too.
    static QString unusedIdsText(bool includeTextIds);

    // Completes the transactions of a double-entry book that have an amount
    // in base currency but neither a currency nor a currency amount, as one
    // undo step; true, with a message of the document, when the balance of
    // the expenses or the difference changed. Other books are left alone.
    static bool RiempiImportiMonetaMancanti(KivCartella* cartella);

protected slots:
    // The self-tests run into result files, compared with a reference run,
    // and an add-on applied to each document of a folder.
    void testEseguiTest();
    void testCompare();
    void testApplicaScript();
    void testAnalizzaTraduzioni();
    void testAnalizzaTraduzioniAffiancate();
    void testEsportaMessaggiErrore();
    void testTrovaMessaggiErroreNonUsati();
    void testTrovaMessaggiNonUsati();
    void toolCreaIconePerDimensione();
    // On the document of the current window.
    void toolRiempiImportiMonetaMancanti();

private:
    // The window that owns the dialogs and message boxes of the commands.
    QWidget* ownerWindow() const;
    // False, after telling the user, when no source tree lies above the program.
    bool checkSourceFolder();
};
