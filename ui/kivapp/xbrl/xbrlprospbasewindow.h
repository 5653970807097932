#pragma once

#include "ui/documentwindow/kivdatawindow.h"

class ContXbrlProsp;
class QAction;
class QMenu;

// The window of an XBRL statement document: the Xbrl menu loads a
// taxonomy, writes the instance-creation add-on with its resource package,
// and converts its calculation tree into a new accounting file.
// GUI thread only.
class XbrlProspBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    XbrlProspBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document, without engine or for an engine of another kind.
    ContXbrlProsp* GetContXbrlProsp() const;
    void retranslateUi() override;

    QAction* actionLoadTaxonomy = nullptr;
    QAction* actionGenerateJavaScriptCode = nullptr;
    QAction* actionGenerateAc2File = nullptr;

public slots:
    bool OpenHelp() override;
    void LoadTaxonomy();
    void GenerateJavaScriptCode();
    void GenerateAc2File();

protected:
    void CreateActions() override;
    void CreateMenus();

private:
    // The Value of the script parameters with that Key1 (and Key2 when
    // given), in table order.
    QStringList scriptParamValues(const QString& key1, const QString& key2) const;

    QMenu* menuXbrl = nullptr;
};
