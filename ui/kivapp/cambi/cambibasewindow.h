#pragma once

#include "ui/documentwindow/kivdatawindow.h"

class QAction;
class QMenu;
class StoricoCambi;

// The window of an exchange-rate history: the Exchange menu adds a dated
// series of rates and sorts the rates by date or by currency. GUI thread only.
class CambiBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    CambiBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    StoricoCambi* GetStoricoCambi() const;
    void retranslateUi() override;

    QAction* actionCreanNuovaSerieCambi = nullptr;
    QAction* actionOrdinaPerData = nullptr;
    QAction* actionOrdinaPerDivisa = nullptr;

public slots:
    bool OpenHelp() override;
    virtual void CreanNuovaSerieCambi();
    virtual void OrdinaPerData();
    virtual void OrdinaPerDivisa();

protected:
    void CreateActions() override;
    void CreateMenus();

private:
    QMenu* menuCambi = nullptr;
};
