#pragma once
// The sheet's items in painting order, with undo and redo over the sheet's
// whole life.
//
// Every change is one step made of item insertions and removals at given
// places; undoing a step replays its inverse backwards. Items move between the
// sheet and the steps, never copied, so undo costs no extra memory per item.
// A new step drops whatever could have been redone.

#include "SheetItem.h"

#include <QList>
#include <QRectF>

#include <vector>

namespace tovik {

// What a call changed, for repainting.
struct SheetChange {
    QRectF area; // where the sheet may look different; empty: nothing changed
    // The change only put one item on top of all others, so painting that
    // item over the cached layer is enough.
    bool addedOnTop = false;

    bool isEmpty() const { return area.isEmpty(); }
};

class SheetHistory {
public:
    const std::vector<SheetItem>& items() const { return m_items; }
    bool isEmpty() const { return m_items.empty(); }

    // Puts the item on top, as a step of its own; it gets the next id.
    SheetChange add(SheetItem item);

    // Removes the items with these ids (unknown ids are skipped). With
    // extendLastStep the removal joins the step made by the previous erase,
    // so that one drag of the eraser undoes at once.
    SheetChange erase(const QList<quint64>& ids, bool extendLastStep = false);

    // Removes every item as one step; nothing happens on an empty sheet.
    SheetChange clear();

    SheetChange undo();
    SheetChange redo();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

private:
    struct Edit {
        bool insert = false; // insert item at index, or remove the item at index into item
        qsizetype index = 0;
        SheetItem item;
    };
    struct Step {
        std::vector<Edit> edits;
    };

    void apply(Edit& edit, bool forward, SheetChange& change);
    void pushStep(Step step);

    std::vector<SheetItem> m_items;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    quint64 m_nextId = 1;
    bool m_eraseOpen = false; // the last step was made by erase() and may be extended
};

} // namespace tovik
