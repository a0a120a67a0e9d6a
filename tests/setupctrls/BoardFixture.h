// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "BoardHighlight.h"
#include "BoardImage.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// A small main window for highlight tests: "&File" and "&Help" menus, a white client area
// and a board image (not centring itself) that shows a picture of two colours.
class BoardFixture
{
public:
    // Builds the window without highlights. Tests add those next and then call show(), since the
    // kind menus and their entries appear only once highlights have painted.
    BoardFixture()
    {
        window.resize(760, 620);
        menu = new QMenuBar(&window);
        window.setMenuBar(menu);
        file = menu->addMenu(QStringLiteral("&File"));
        file->setObjectName(QStringLiteral("File1"));
        help = menu->addMenu(QStringLiteral("&Help"));
        help->setObjectName(QStringLiteral("Help1"));
        auto *client = new QWidget;
        window.setCentralWidget(client);
        board = new TBoardImage(client);
        board->setObjectName(QStringLiteral("BoardImage1"));
        // With centring and automatic sizing off, the geometry set below stays as given. Its 600 x
        // 500 equals the size of the picture, so stretching is one to one and a board coordinate
        // is also a picture coordinate.
        board->SetCenterOnForm(false);
        board->SetAutoSize(false);
        board->setGeometry(20, 10, 600, 500);
        board->SetStretch(true);
        board->SetPicture(picture());
        board->SetMenu(menu);
    }

    // Left half dark green, right half light grey.
    static QImage picture()
    {
        QImage image(600, 500, QImage::Format_RGB32);
        image.fill(qRgb(30, 90, 40));
        for (int y = 0; y < 500; ++y) {
            // The cast holds because Format_RGB32 stores a pixel as one 32-bit QRgb. Columns 0 to
            // 299 keep the green fill and 300 to 599 turn grey.
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 300; x < 600; ++x)
                row[x] = qRgb(200, 200, 200);
        }
        return image;
    }

    // The board becomes the parent, so the order of calls is the order of the board's child list,
    // on which several tests rely.
    TBoardHighlight *add(const char *name, QRect place, THighlightType kind, const QString &title,
                         TRadioPanel *panel = nullptr)
    {
        auto *highlight = new TBoardHighlight(board);
        highlight->setObjectName(QString::fromLatin1(name));
        highlight->setGeometry(place);
        highlight->SetHighlightType(kind);
        highlight->SetTitle(title);
        // Comes after kind and title because the setter uses them to tell linked highlights from
        // others. Set earlier, the second highlight of a linked group would be refused the panel
        // that the first one holds.
        highlight->SetRadioPanel(panel);
        return highlight;
    }

    // The parent is the client area and not the board, so panels never appear among the board's
    // children.
    TRadioPanel *addPanel(const char *name, QRect place, const QStringList &lines = {})
    {
        auto *panel = new TRadioPanel(window.centralWidget());
        panel->setObjectName(QString::fromLatin1(name));
        panel->setGeometry(place);
        panel->SetLines(lines);
        return panel;
    }

    // Shows the window and waits for every visible highlight's first paint.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        // The list is taken once, so highlights added after this call are not waited for. Hidden
        // ones are passed over, as they get no paint and would hold the wait until it times out
        // and gives false.
        const auto highlights = board->findChildren<TBoardHighlight *>();
        return QTest::qWaitFor([&] {
            for (const TBoardHighlight *h : highlights)
                if (h->isVisible() && !h->Prepared())
                    return false;
            return true;
        });
    }

    // The captions of the top-level menus, in order.
    QStringList barCaptions() const
    {
        QStringList captions;
        for (const QAction *item : menu->actions())
            captions << item->text();
        return captions;
    }

    // The caption must match exactly, ampersand included: "&Settings" finds the menu and
    // "Settings" gives null.
    QMenu *kindMenu(const QString &caption) const
    {
        for (const QAction *item : menu->actions())
            if (item->text() == caption)
                return item->menu();
        return nullptr;
    }

    // Gives null when either the kind menu or the entry is absent, so tests can use it to check
    // that no entry was made.
    QAction *entry(const QString &kindCaption, const QString &title) const
    {
        if (QMenu *kind = kindMenu(kindCaption))
            for (QAction *item : kind->actions())
                if (item->text() == title)
                    return item;
        return nullptr;
    }

    // Owns the widgets through Qt's parent chain; the pointers below only refer into it and end
    // with the fixture.
    QMainWindow window;
    QMenuBar *menu = nullptr;
    QMenu *file = nullptr;
    QMenu *help = nullptr;
    TBoardImage *board = nullptr;
};
