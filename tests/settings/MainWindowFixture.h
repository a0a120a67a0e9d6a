// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PlatformRecorder.h"
#include "PopupForm.h"
#include "template.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// The real main window of Settings, shown, with every highlight painted once. The help window
// that the setup supporter shows by itself shortly after start is kept out of the way, so that
// it takes no focus from the popup windows under test. The pointer is a fake that moves with
// the simulated mouse.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(bool centreBoard = true)
    {
        if (!centreBoard)
            form.BoardImage1->SetCenterOnForm(false);
    }

    // The simulated pointer is left on an empty spot, where the next test's window will not
    // find a highlight under it when it opens.
    ~MainWindowFixture()
    {
        if (form.isVisible())
            QTest::mouseMove(form.ClientArea(), QPoint(2, 2));
    }

    bool show()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        if (!QTest::qWaitFor([this] { return allPrepared(); }))
            return false;
        // The supporter builds its windows at the first moment the event loop waits, which the
        // test's own event processing never does; should its help window be up, it goes.
        if (QWidget *help = helpWindow())
            help->hide();
        pointTo(form.ClientArea(), QPoint(2, 2));
        return true;
    }

    static QWidget *helpWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("HelpForm"))
                return window;
        return nullptr;
    }

    bool allPrepared() const
    {
        for (const TBoardHighlight *h : highlights())
            if (!h->Prepared())
                return false;
        return true;
    }

    QList<TBoardHighlight *> highlights() const
    {
        return {form.OptHighlight,   form.LedHighlight,   form.USBHighlight,   form.DCINHighlight,
                form.DataHighlight,  form.PullHighlight0, form.PullHighlight1, form.PullHighlight2,
                form.PullHighlight3, form.PowerHighlight};
    }

    // Moves the simulated mouse (and the fake pointer) to a point of a widget of the main window.
    void pointTo(QWidget *widget, QPoint local)
    {
        recorder.setCursor(widget->mapToGlobal(local));
        QTest::mouseMove(widget, local);
    }

    void hover(TBoardHighlight *highlight) { pointTo(highlight, highlight->rect().center()); }

    // The pointer leaves the highlight for a screen point outside the main window's widgets
    // (a popup window, say): the platform tells the highlight it has left.
    void leaveTo(TBoardHighlight *highlight, QPoint screen)
    {
        recorder.setCursor(screen);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(highlight, &leave);
    }

    // The visible popup windows' captions.
    static QStringList openPopups()
    {
        QStringList captions;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<TPopupForm *>(window) && window->isVisible())
                captions << window->windowTitle();
        captions.sort();
        return captions;
    }

    static TPopupForm *popup(const QString &caption)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<TPopupForm *>(window) && window->windowTitle() == caption)
                return static_cast<TPopupForm *>(window);
        return nullptr;
    }

    QAction *entry(const QString &kindCaption, const QString &title) const
    {
        for (const QAction *item : form.MainMenu1->actions())
            if (item->text() == kindCaption && item->menu())
                for (QAction *entry : item->menu()->actions())
                    if (entry->text() == title)
                        return entry;
        return nullptr;
    }

    PlatformRecorder recorder;
    TMainForm form;
};
