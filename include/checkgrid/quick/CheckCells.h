#pragma once
// What a user does to a check-box cell of a QML view, by the same rule and on
// the same conditions as in Qt's widget views: the QML singleton `CheckCells`
// that `CheckCell` calls. Scripts may call it too.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QObject>
#include <QQuickItem>
#include <QString>

namespace checkgrid {

// The QML singleton that toggles and clears check-box cells: see the file's description.
class CheckCells : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The singleton; QML makes it on first use.
    explicit CheckCells(QObject* parent = nullptr);

    // Whether a click, Space or Delete may change the cell: it is enabled,
    // user-checkable, and has a check state.
    Q_INVOKABLE bool isCheckable(QAbstractItemModel* model, int row, int column) const;
    // Ticked becomes clear; clear and grey become ticked. A cell selected in
    // `selection` (the view's; may be null) acts for every selected cell of
    // its column: all ticked, unless every one was, then all clear. One undo
    // step of the kit's proxy. Answers whether the model took a new state.
    Q_INVOKABLE bool toggle(QAbstractItemModel* model, int row, int column,
                            QItemSelectionModel* selection = nullptr);
    // Sets the cell's value to null (grey), on the same conditions, and those
    // of the selected cells of its column when it is selected.
    Q_INVOKABLE bool clear(QAbstractItemModel* model, int row, int column,
                           QItemSelectionModel* selection = nullptr);
    // The column's title as the model's header gives it, for assistive technology.
    Q_INVOKABLE QString columnTitle(QAbstractItemModel* model, int column) const;

    // Qt Quick tells assistive technology a change of an item's checked state
    // but not of its mixed state, and clients keep the states they were told.
    // A cell is marked once so that clients read its states afresh at every
    // event, and a change between clear and grey is told by this call.
    Q_INVOKABLE void keepStatesUnread(QQuickItem* cell) const;
    // Tells assistive technology that `cell` turned grey or left grey.
    Q_INVOKABLE void announceMixedChange(QQuickItem* cell) const;
};

}  // namespace checkgrid
