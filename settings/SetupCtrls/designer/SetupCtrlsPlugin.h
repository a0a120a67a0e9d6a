// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QList>

// The setup controls offered to Qt Designer, in a group of their own. A control made here is
// in design mode: it shows itself as it will look and opens, pins and moves nothing; and it
// counts as being loaded until the form holding it has been read, so a stored form loads
// without questions and its references by name are resolved once all its controls exist.
class TSetupControlDesigner : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Description
    {
        QString className;
        QString includeFile;
        QString toolTip;
        QString whatsThis;
        QSize defaultSize;
        bool container = false;
    };

    TSetupControlDesigner(const Description &description, QObject *parent);

    QString name() const override { return FDescription.className; }
    QString group() const override;
    QString toolTip() const override { return FDescription.toolTip; }
    QString whatsThis() const override { return FDescription.whatsThis; }
    QString includeFile() const override { return FDescription.includeFile; }
    QIcon icon() const override;
    bool isContainer() const override { return FDescription.container; }
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    Description FDescription;
    bool FInitialized = false;
};

class TSetupCtrlsCollection : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TSetupCtrlsCollection(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface *> FWidgets;
};
