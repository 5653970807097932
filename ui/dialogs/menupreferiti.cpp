#include "ui/dialogs/menupreferiti.h"

#include "base/app/kivaction.h"
#include "base/document/ipreferiti.h"
#include "base/models/kivpairmodel.h"

MenuPreferiti::MenuPreferiti(QWidget* parent)
    : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, &MenuPreferiti::fill);
}

void MenuPreferiti::SetPreferiti(KivAction* newEngine, const QString& newId)
{
    engine = newEngine;
    id = newId;
}

void MenuPreferiti::fill()
{
    clear();
    if (!engine || id.isEmpty())
        return;
    const IPreferiti preferiti = engine->PreferitiGetParam(id);
    KivPairModel entries;
    preferiti.GetListaPreferiti(entries, nascosti, ellipsis);
    for (int i = 0; i < entries.rowCount(); ++i) {
        const QString nome = entries.kivGetKey(i);
        QAction* action = addAction(entries.kivGetValue(i));
        connect(
            action, &QAction::triggered, this, [this, nome]() { emit PreferitoClicked(id, nome); });
    }
}
