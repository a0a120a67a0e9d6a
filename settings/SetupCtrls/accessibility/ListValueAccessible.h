// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What screen readers see of a closed drop-down list of a panel (the pull list): a combo box
// named by its label, whose value is the entry it shows, also given as its text. Qt 6.4's own
// combo box offers its value only as its name when it has no label, and a screen reader that
// asks for the value of a labelled list (Where Am I, the focus coming in) reads it from the
// list's text or its selected entry, neither of which Qt 6.4 gives.
class TListValueAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TListValueAccessible(QComboBox *list);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text textType) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The text: the entry shown, read-only, with no selection and the caret at its start.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QComboBox *list() const;
    QString shown() const;
};
