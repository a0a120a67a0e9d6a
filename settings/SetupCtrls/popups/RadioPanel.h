// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Anchors.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// The container for what a highlight's popup window shows: a few lines of description and,
// for jumper spots, the setting controls. It sits hidden on the main window until a
// highlight's popup takes it for good.
class TRadioPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE setRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE setMemoHeight)
    Q_PROPERTY(TAnchors FinalAnchors READ FinalAnchorSet WRITE setFinalAnchors)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool InPopup READ InPopup WRITE setInPopup)

public:
    // The edges of its popup window's client area that the panel keeps its distance to, as a
    // set a form designer and stored forms name.
    enum TAnchorKind
    {
        akLeft = int(platform::Anchor::Left),
        akTop = int(platform::Anchor::Top),
        akRight = int(platform::Anchor::Right),
        akBottom = int(platform::Anchor::Bottom),
    };
    Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
    Q_FLAG(TAnchors)

    using NotifyEvent = std::function<void(QObject *sender)>;
    using TRadioPanelChangeEvent = std::function<void(QObject *sender)>;

    explicit TRadioPanel(QWidget *owner = nullptr);
    ~TRadioPanel() override;

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool value) { FRadioEnabled = value; }
    const QStringList &Lines() const { return FLines; }
    void SetLines(const QStringList &value) { FLines = value; }
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int value) { FMemoHeight = value; }
    platform::Anchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(platform::Anchors value);
    TAnchors FinalAnchorSet() const { return TAnchors(FFinalAnchors.toInt()); }
    void SetFinalAnchorSet(TAnchors value) { SetFinalAnchors(platform::Anchors(value.toInt())); }
    bool InPopup() const { return FInPopup; }
    void SetInPopup(bool value) { FInPopup = value; }

    // Panel face colour; also the background of jumpers on the panel.
    QColor Color() const;
    void SetColor(const QColor &value);

    // The published properties' setters, under the names Qt gives a property's setter ("set" and
    // the property's name): a form designer then writes them as standard properties, and uic
    // calls them.
    void setRadioEnabled(bool value) { SetRadioEnabled(value); }
    void setLines(const QStringList &value) { SetLines(value); }
    void setMemoHeight(int value) { SetMemoHeight(value); }
    void setFinalAnchors(TAnchors value) { SetFinalAnchorSet(value); }
    void setColor(const QColor &value) { SetColor(value); }
    void setInPopup(bool value) { SetInPopup(value); }

    // Stored with the panel; nothing raises or reads them.
    TRadioPanelChangeEvent OnRadioChange;
    // Handed to the popup window as its own activate and deactivate events.
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    // Runs when keyboard focus enters the panel or one of its children from another control of
    // its window (Tab, a click, focus given from code); a window that is activated or shown
    // again and gives the focus back to the control it had is no entry.
    NotifyEvent OnEnter;

    // The description box of the popup window that shows the panel.
    QPlainTextEdit *StatusMemo() const { return FStatusMemo; }
    void SetStatusMemo(QPlainTextEdit *memo) { FStatusMemo = memo; }
    bool DesignHidden() const { return FDesignHidden; }
    // Gives one of the panel's controls the focus as the window's own focused control, the way a
    // window shown again gets back the control it had: no entry, so OnEnter stays silent.
    void FocusWithoutEntry(QWidget *control, Qt::FocusReason reason);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    bool FRadioEnabled = false;
    QStringList FLines;
    QPointer<QPlainTextEdit> FStatusMemo;
    int FMemoHeight = 58;
    bool FDesignHidden = false;
    platform::Anchors FFinalAnchors = platform::DefaultAnchors;
    bool FInPopup = false;
    // Whether the focused control of the panel's window, kept while the window is inactive or
    // hidden, lies in the panel.
    bool FFocusInside = false;
};

// A set of anchors as a form names it (TRadioPanel::akLeft|TRadioPanel::akTop).
Q_DECLARE_OPERATORS_FOR_FLAGS(TRadioPanel::TAnchors)
