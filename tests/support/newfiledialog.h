#pragma once

#include "base/files/cartellaappdes.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QListView>
#include <QString>
#include <QWidget>

#include <functional>

// Chooses in the "Create new file" dialog, as a person clicks: the group
// that holds the type, the type, then the first example whose file
// `example` accepts (the blank file has an empty file), in the country
// shown or else in the first country that offers one. False when the
// dialog does not offer them.
inline bool chooseNewFile(QWidget* dialog, const CartellaAppDes& type,
    const std::function<bool(const QString&)>& example)
{
    auto* groups = dialog->findChild<QListView*>(QStringLiteral("groupsListView"));
    auto* files = dialog->findChild<QListView*>(QStringLiteral("fileListView"));
    auto* examples = dialog->findChild<QListView*>(QStringLiteral("examplesListView"));
    if (!groups || !files || !examples)
        return false;
    const QString key = type.GetSelectionValue();
    bool typeFound = false;
    for (int g = 0; g < groups->model()->rowCount() && !typeFound; ++g) {
        groups->setCurrentIndex(groups->model()->index(g, 1));
        QAbstractItemModel* types = files->model();
        for (int t = 0; t < types->rowCount(); ++t) {
            if (types->index(t, 0).data().toString() == key) {
                files->setCurrentIndex(types->index(t, 1));
                typeFound = true;
                break;
            }
        }
    }
    if (!typeFound)
        return false;
    auto* lands = dialog->findChild<QComboBox*>(QStringLiteral("landsComboBox"));
    for (int c = -1; c < (lands ? lands->count() : 0); ++c) {
        if (c >= 0)
            lands->setCurrentIndex(c);
        QAbstractItemModel* list = examples->model();
        for (int e = 0; e < list->rowCount(); ++e) {
            if (example(list->index(e, 0).data().toString())) {
                examples->setCurrentIndex(list->index(e, 1));
                return true;
            }
        }
    }
    return false;
}

// Chooses the country whose key contains `code` (letter case ignored).
inline bool chooseNewFileCountry(QWidget* dialog, const QString& code)
{
    auto* lands = dialog->findChild<QComboBox*>(QStringLiteral("landsComboBox"));
    if (!lands)
        return false;
    QAbstractItemModel* model = lands->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString().split(QLatin1Char(';')).contains(
                code, Qt::CaseInsensitive)) {
            lands->setCurrentIndex(r);
            return true;
        }
    }
    return false;
}
