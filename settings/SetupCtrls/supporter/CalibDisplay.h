// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <type_traits>

// One calibration display of the supporter's owner: where the owner keeps its readings box,
// its start/stop button and the prompt that readings replace. The entry holds the places
// (the owner's variables), not the controls, and reads them anew at every use, so it
// follows the owner when the owner puts another control there; an empty place is skipped.
class TCalibDisplay : public QObject
{
    Q_OBJECT

public:
    template <typename Place> using Reader = std::function<Place *()>;

    TCalibDisplay(Reader<QComboBox> readingsBox, Reader<QPushButton> calibButton,
                  Reader<QWidget> promptControl, QObject *parent = nullptr);

    // From the addresses of the owner's variables, of these classes or classes derived from them.
    template <typename Box, typename Button, typename Prompt>
    TCalibDisplay(Box *const *readingsBox, Button *const *calibButton, Prompt *const *promptControl,
                  QObject *parent = nullptr)
        : TCalibDisplay(readerOf<QComboBox>(readingsBox), readerOf<QPushButton>(calibButton),
                        readerOf<QWidget>(promptControl), parent)
    {
    }

    QComboBox *ReadingsBox() const { return FReadingsBox(); }
    QPushButton *CalibButton() const { return FCalibButton(); }
    QWidget *PromptControl() const { return FPromptControl(); }

private:
    template <typename Base, typename Derived> static Reader<Base> readerOf(Derived *const *place)
    {
        static_assert(std::is_base_of_v<Base, Derived>,
                      "the variable must hold a control of the right class");
        return [place]() -> Base * { return place ? *place : nullptr; };
    }

    Reader<QComboBox> FReadingsBox;
    Reader<QPushButton> FCalibButton;
    Reader<QWidget> FPromptControl;
};
