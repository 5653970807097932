#include "ui/dialogs/menupreferiti.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/values/kivpairmodel.h"

#include <QSignalMapper>

MenuPreferiti::MenuPreferiti(QWidget* parent)
    : QMenu(parent)
    , mapper(new QSignalMapper(this))
{
    connect(mapper, &QSignalMapper::mappedString, this, &MenuPreferiti::Seleziona);
    connect(this, &QMenu::aboutToShow, this, &MenuPreferiti::RiempiMenu);
}

MenuPreferiti::MenuPreferiti(const IPreferiti* store, QWidget* parent)
    : MenuPreferiti(parent)
{
    SetPreferiti(store);
}

MenuPreferiti::MenuPreferiti(KivAction* engine, const QString& id, QWidget* parent)
    : MenuPreferiti(parent)
{
    SetPreferiti(engine, id);
}

void MenuPreferiti::SetPreferiti(const IPreferiti* newStore)
{
    store = newStore;
    engine = nullptr;
    id.clear();
}

void MenuPreferiti::SetPreferiti(KivAction* newEngine, const QString& newId)
{
    store = nullptr;
    engine = newEngine;
    id = newId;
}

void MenuPreferiti::SetDefaultAction(const QString& nomePreferito, const QString& descrPreferito)
{
    if (nomePreferito.isEmpty()) {
        ClearDefaultAction();
        return;
    }
    nomeDefault = nomePreferito;
    descrDefault = descrPreferito;
}

void MenuPreferiti::ClearDefaultAction()
{
    nomeDefault.clear();
    descrDefault.clear();
}

int MenuPreferiti::NrPreferitiVisibili() const
{
    KivPairModel entries;
    GetListaPreferiti(entries);
    int count = entries.rowCount();
    if (!nomeDefault.isEmpty()
        && entries.kivFindRowFromKey(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)) < 0)
        ++count;
    return count;
}

void MenuPreferiti::Seleziona(const QString& nome)
{
    emit PreferitoClicked(GetIdPreferiti(), nome);
}

void MenuPreferiti::RiempiMenu()
{
    clear();
    bool separatorPending = false;
    if (!nomeDefault.isEmpty()) {
        QAction* entry = addAction(descrDefault);
        connect(entry, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(entry, nomeDefault);
        separatorPending = true;
    }
    KivPairModel entries;
    GetListaPreferiti(entries);
    for (int i = 0; i < entries.rowCount(); ++i) {
        const QString key = entries.kivGetKey(i);
        // The default entry stands for the list's own default row.
        if (!nomeDefault.isEmpty() && key == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
            continue;
        if (separatorPending) {
            addSeparator();
            separatorPending = false;
        }
        QAction* entry = addAction(entries.kivGetValue(i));
        connect(entry, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(entry, key);
    }
}

QString MenuPreferiti::GetIdPreferiti() const
{
    if (store)
        return store->Id();
    return id;
}

void MenuPreferiti::GetListaPreferiti(KivPairModel& model) const
{
    model.clear();
    if (store) {
        store->GetListaPreferiti(model, nascosti, ellipsis);
    } else if (engine && !id.isEmpty()) {
        engine->PreferitiGetParam(id).GetListaPreferiti(model, nascosti, ellipsis);
    }
}
