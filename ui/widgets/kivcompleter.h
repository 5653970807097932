#pragma once

#include "base/tables/tipodefcampo.h"
#include "base/values/tabdatiposition.h"

#include <QChar>
#include <QEvent>
#include <QItemSelection>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

class KivAction;
class KivLineEdit;
class KivTableView;
class SmartListModel;
class QWidget;

// The list of proposals under a cell editor that follows the typing. Every
// edit asks the document's engine for the proposals of the typed text,
// completes the text with the best one (the added tail selected, so that
// typing on replaces it) and lets Up, Down and a click choose; the chosen key
// goes into the editor and a click announces completionDone once its
// selection change is through. Texts of parts joined by a separator complete
// part by part; a True/False column lists its two words and never changes;
// in a date column a typed punctuation character becomes the date separator.
// Owned by its line edit. GUI thread only.
class KivCompleter : public QObject
{
    Q_OBJECT

public:
    // Registered once when the program starts.
    static const QEvent::Type EventCompletionDone;

    KivCompleter(KivLineEdit* lineEdit, TipoValoreCampo valueType, const TabDatiPosition& position,
        KivAction* action);
    ~KivCompleter() override;

    void updateList(const QString& text);
    // The first selected row, else the popup's current row, else -1.
    int getCurrentRow() const;
    bool hasSelected() const;
    // The key of the first selected row, or the editor's text.
    QString currentSelected() const;
    bool isPopupVisible() const;
    int getPopupHeight() const;
    void resizePopupHeight();
    void resizePopupWidth();
    void setPopupPosition();

    void setSelectionChangeEvent(bool on);
    void setTextEditedEvent(bool on);
    void setEditTextSettedEvent(bool on);
    void setCursorPositionEvent(bool on);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool EventFilterParent(QEvent* event);
    bool EventFilterPopup(QEvent* event);

    KivTableView* getPopup() const { return popup; }
    const SmartListModel* getListModel() const { return listModel; }

    bool splitParts = false;
    bool useProposalSpelling = false;
    QChar separator;

signals:
    void completionDone();
    void resized();

protected slots:
    void parentCursorChanged(int oldPos, int newPos);
    void popupClicked(const QModelIndex& index);
    void parentTextEdited(const QString& text = QString());
    void parentEditTextSetted(const QString& text, bool isChineseChar);
    void popupEnsurePolished();
    void updateIntersectedWidgets(const QWidget* container, const QRect& rect);
    void popupSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void SetAutoCompletion();

private:
    bool partIndexValid() const;
    // The row whose key is the text itself (its spelling first, then in any
    // case); -1 when the text is no code of the list.
    int rowOfCode(const QString& text) const;
    QPoint popupOrigin() const;
    void selectPopupRow(int row);
    void deleteAndRefresh(bool backspace);

    // The editor owns the completer; a completer it let go may outlive it.
    QPointer<KivLineEdit> lineEdit;
    TipoValoreCampo valueType;
    TabDatiPosition position;
    KivAction* action;
    // A child of the main window, which may go first.
    QPointer<KivTableView> popup;
    // Compared without a cast: a widget half destroyed still sends events.
    const QObject* popupObject = nullptr;
    const QObject* lineEditObject = nullptr;
    SmartListModel* listModel = nullptr;
    QPointer<QWidget> popupParent;
    QString lastText;
    QStringList parts;
    int partIndex = -1;
    bool autoCompleteEdit = true;
    bool cursorConnected = false;
};
