/*
 * Passes key and value calls to a pair model when there is one, and otherwise falls back on the
 * combo's own texts and user data. The current index is used directly as the model's row, so both
 * must number their rows alike.
 */
#include "ui/widgets/kivcombobox.h"

#include "base/values/kivpairmodel.h"

#include <QLineEdit>

namespace {
constexpr int ColonnaValori = 1;
}

KivComboBox::KivComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void KivComboBox::setKivPairModel(KivPairModel* model)
{
    pairModel = model;
    setModel(model);
    setModelColumn(ColonnaValori);
}

void KivComboBox::addPair(const QString& key, const QString& value)
{
    // The combo is the parent of this model, which is therefore deleted with it.
    if (!pairModel)
        setKivPairModel(new KivPairModel(this));
    pairModel->kivAddPair(key, value);
}

void KivComboBox::getCurrentPair(QString& key, QString& value) const
{
    if (pairModel)
        pairModel->kivGetPair(currentIndex(), key, value);
}

QString KivComboBox::getCurrentKey() const
{
    if (pairModel)
        return pairModel->kivGetKey(currentIndex());
    // Without a pair model the user data of the item, as text, stands in for the key.
    return GetCurrentItem().toString();
}

QString KivComboBox::getCurrentValue() const
{
    if (pairModel)
        return pairModel->kivGetValue(currentIndex());
    return currentText();
}

void KivComboBox::setCurrentPairByKey(const QString& key)
{
    if (!pairModel)
        return;
    const int row = pairModel->kivFindRowFromKey(key, KivPairModel::matchEqual);
    if (row >= 0)
        setCurrentIndex(row);
}

void KivComboBox::setCurrentPairByValue(const QString& value)
{
    if (!pairModel)
        return;
    const int row = pairModel->kivFindRowFromValue(value, KivPairModel::matchEqual);
    if (row >= 0)
        setCurrentIndex(row);
}

QVariant KivComboBox::GetCurrentItem() const
{
    const QString testo = currentText();
    if (!testo.isEmpty()) {
        for (int i = 0; i < count(); ++i) {
            // With items "Verde" and "Rosso", the text "ro" gives the data of "Rosso"; "blu"
            // matches neither and falls through to the current item.
            if (itemText(i).startsWith(testo, Qt::CaseInsensitive))
                return itemData(i, Qt::UserRole);
        }
    }
    if (currentIndex() < 0)
        return QVariant();
    return itemData(currentIndex(), Qt::UserRole);
}

void KivComboBox::SetCurrentItem(const QVariant& data)
{
    const int at = findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        setCurrentIndex(at);
    // Done even when no item matched, so the next typed character replaces the whole text.
    if (isEditable() && lineEdit())
        lineEdit()->selectAll();
}
