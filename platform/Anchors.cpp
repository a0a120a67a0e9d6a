// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Anchors.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace platform {
namespace {

// One rule per anchored control: its place and its parent's size when the rule was taken.
struct AnchorRule
{
    Anchors anchors = DefaultAnchors;
    QRect place;
    QSize parentSize;
    QPointer<QWidget> parent;
    // What the keeper last saw or set, to notice a control moved from code while hidden
    // (a hidden control gets no move or resize events).
    QRect lastPlace;
    QSize lastParentSize;
};

// One keeper, event filter on every anchored control and on their parents.
class AnchorKeeper : public QObject
{
public:
    static AnchorKeeper &instance()
    {
        static AnchorKeeper keeper;
        return keeper;
    }

    void set(QWidget *control, Anchors anchors)
    {
        AnchorRule &rule = m_rules[control];
        rule.anchors = anchors;
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, &AnchorKeeper::forget, Qt::UniqueConnection);
        take(control, rule);
    }

    Anchors get(const QWidget *control) const
    {
        const auto it = m_rules.constFind(const_cast<QWidget *>(control));
        return it == m_rules.constEnd() ? DefaultAnchors : it->anchors;
    }

    void refresh(QWidget *control)
    {
        const auto it = m_rules.find(control);
        if (it != m_rules.end())
            take(control, *it);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            if (!m_adjusting)
                onResized(static_cast<QWidget *>(watched));
            break;
        case QEvent::Move:
            if (!m_adjusting)
                refresh(static_cast<QWidget *>(watched));
            break;
        case QEvent::ParentChange:
            refresh(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void forget(QObject *object) { m_rules.remove(static_cast<QWidget *>(object)); }

    void take(QWidget *control, AnchorRule &rule)
    {
        rule.place = control->geometry();
        rule.parent = control->parentWidget();
        rule.parentSize = rule.parent ? rule.parent->size() : QSize();
        rule.lastPlace = rule.place;
        rule.lastParentSize = rule.parentSize;
        if (rule.parent)
            rule.parent->installEventFilter(this);
    }

    void onResized(QWidget *widget)
    {
        // The widget may be an anchored control (resized from code: take its new size) and
        // a parent of anchored controls (move them).
        if (m_rules.contains(widget))
            refresh(widget);
        for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
            if (it->parent == widget && it.key()->parentWidget() == widget)
                follow(it.key(), *it);
        }
    }

    static int followAxis(bool nearEdge, bool farEdge, int start, int length, int oldParent, int newParent,
                          int *newLength)
    {
        const int delta = newParent - oldParent;
        *newLength = length;
        if (nearEdge && farEdge) {
            *newLength = length + delta;
            return start;
        }
        if (nearEdge)
            return start;
        if (farEdge)
            return start + delta;
        // Neither edge: the centre keeps its share of the parent's extent.
        if (oldParent <= 0)
            return start;
        const double centreShare = (start + length / 2.0) / oldParent;
        return int(centreShare * newParent - length / 2.0);
    }

    void follow(QWidget *control, AnchorRule &rule)
    {
        if (control->geometry() != rule.lastPlace) {
            // Moved or resized from code since the keeper last looked: that place, with the
            // parent's size of that time, is the one to keep.
            rule.place = control->geometry();
            rule.parentSize = rule.lastParentSize;
        }
        const QSize now = rule.parent->size();
        int width = 0;
        int height = 0;
        const int left =
            followAxis(rule.anchors.testFlag(Anchor::Left), rule.anchors.testFlag(Anchor::Right),
                       rule.place.x(), rule.place.width(), rule.parentSize.width(), now.width(), &width);
        const int top =
            followAxis(rule.anchors.testFlag(Anchor::Top), rule.anchors.testFlag(Anchor::Bottom),
                       rule.place.y(), rule.place.height(), rule.parentSize.height(), now.height(), &height);
        m_adjusting = true;
        control->setGeometry(left, top, qMax(0, width), qMax(0, height));
        m_adjusting = false;
        rule.lastPlace = control->geometry();
        rule.lastParentSize = now;
    }

    QHash<QWidget *, AnchorRule> m_rules;
    bool m_adjusting = false;
};

} // namespace

void setAnchors(QWidget *control, Anchors anchors)
{
    AnchorKeeper::instance().set(control, anchors);
}

Anchors anchors(const QWidget *control)
{
    return AnchorKeeper::instance().get(control);
}

void refreshAnchors(QWidget *control)
{
    AnchorKeeper::instance().refresh(control);
}

} // namespace platform
