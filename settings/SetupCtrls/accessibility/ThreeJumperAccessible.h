#pragma once

#include <QAccessibleWidget>

class TThreeJumper;

// What screen readers see of a drawn jumper: a button whose name says what the jumper is and
// where its shunt sits ("Pull-up jumper, shunt at +5V"). Pressing it moves the shunt on, as a
// click does, and the controls kept in step with it follow.
class TThreeJumperAccessible : public QAccessibleWidget
{
public:
    explicit TThreeJumperAccessible(TThreeJumper *jumper);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TThreeJumper *Jumper() const;
};
