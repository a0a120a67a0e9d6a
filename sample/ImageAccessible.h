#pragma once

#include <QAccessibleWidget>

class TImage;

// What screen readers see of an image control: a button named by its caption and the state
// of its picture (the control's accessible name), described by what pressing it does, with
// the action press, which clicks it (besides taking the focus, as every focusable widget).
class TImageAccessible : public QAccessibleWidget
{
public:
    explicit TImageAccessible(TImage *image);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TImage *Image() const;
};

// Makes TImageAccessible the interface of every image control; once per process, later
// calls do nothing.
void installImageAccessibility();
