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

void MenuPreferiti::SetPreferiti(QSharedPointer<IPreferiti> newStore)
{
    store = newStore;
}

void MenuPreferiti::fill()
{
    clear();
    KivPairModel entries;
    QString listId = id;
    if (store) {
        listId = store->Id();
        store->GetListaPreferiti(entries, nascosti, ellipsis);
    } else if (engine && !id.isEmpty()) {
        engine->PreferitiGetParam(id).GetListaPreferiti(entries, nascosti, ellipsis);
    }
    for (int i = 0; i < entries.rowCount(); ++i) {
        const QString nome = entries.kivGetKey(i);
        QAction* action = addAction(entries.kivGetValue(i));
        connect(action, &QAction::triggered, this,
            [this, listId, nome]() { emit PreferitoClicked(listId, nome); });
    }
}
