// The state one layout run of a report shares among all its views: the
// progress in per mille, signalled when it changes, the user's cancel
// request, the messages of the views, one column-width solver per table
// key and the font of each computed style met. Made fresh for every run and
// never reused; used in the thread that lays out.
#pragma once

#include "report/layout/layoutmsg.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <utility>

namespace Report {

class CssViewFont;
class IBaseDevice;
class IView;
class SegmentConstraintLayout;

class LayoutContext : public QObject
{
    Q_OBJECT

public:
    explicit LayoutContext(QObject* parent = nullptr);
    ~LayoutContext() override;

    virtual void AddMessage(const LayoutMsg& message);
    virtual QList<LayoutMsg> GetMessages();
    // Withdraws the messages of a view's discarded attempt.
    virtual void RemoveMessages(const IView* view);
    virtual bool IsLayoutingCancelled() const;

    // Withdraws the messages of a view and of every view below it, before
    // they are deleted, so that no message keeps a view that is gone.
    void RemoveMessagesOfTree(IView* view);

    // From position and maximum, 0 to 1000.
    int GetLayoutStepPos() const;
    // The steps made so far.
    int GetLayoutSteps() const { return stepPos; }
    // The solver stored under `key`; made with `width` when the key is new.
    SegmentConstraintLayout& GetTableColLayout(const QString& key, double width);
    using TableColLayouts = std::map<QString, std::unique_ptr<SegmentConstraintLayout>>;
    // Solvers kept by the caller instead of this run, so that the parts of
    // one table laid out as documents of their own share their widths.
    void ShareTableColLayouts(TableColLayouts* kept) { sharedColLayouts = kept; }
    // The font of the view's computed style on `device`, looked up once per
    // style and device in this run: the text views of a long table share a
    // few styles.
    const CssViewFont& GetViewFont(IBaseDevice& device, const IView* view);
    // Whether the fonts of the plain text cells measured in this run give
    // the digits 0 to 9 one width each: told by the table layout as it
    // checks each style's font.
    void NoteDigitWidths(bool alike)
    {
        digitsChecked = true;
        digitsUnlike = digitsUnlike || !alike;
    }
    bool DigitsChecked() const { return digitsChecked; }
    bool DigitsUnlike() const { return digitsUnlike; }

public slots:
    virtual void IncrLayoutMaxStep(int incr = 1);
    virtual void IncrLayoutStep(int incr = 1);
    // Zeroes position, maximum and progress and always signals 0; the
    // argument does not set the maximum.
    virtual void Reset(int maxSteps = 0);
    // While set, every step also raises the maximum by the same amount.
    virtual void SetIncrementMaxWithPos(bool incrMaxWithPos);
    virtual void SetLayoutStepPos(int pos);
    virtual void SetLayoutMaxSteps(int steps);
    virtual void CancelLayouting();

signals:
    void LayoutProgressChanged(int pos);

private:
    void updateProgress();

    bool cancelled = false;
    int stepPos = 0;
    int maxSteps = 0;
    int progress = 0;
    bool incrementMaxWithPos = false;
    bool digitsChecked = false;
    bool digitsUnlike = false;
    QList<LayoutMsg> messages;
    TableColLayouts tableColLayouts;
    TableColLayouts* sharedColLayouts = nullptr;
    // By style serial, which no other style of the run shares.
    std::map<std::pair<const IBaseDevice*, quint64>, std::unique_ptr<CssViewFont>> viewFonts;
};

} // namespace Report
