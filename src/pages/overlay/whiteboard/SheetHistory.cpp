/*
 * Changes the item list through steps that can be run in both directions. Each edit holds its item
 * only while that item is off the sheet, and apply() moves it across either way. An edit's index
 * is valid only for the list as it stood at that moment, so a step must be redone in order and
 * undone in reverse.
 */
#include "SheetHistory.h"

#include <algorithm>

namespace tovik {

void SheetHistory::apply(Edit& edit, bool forward, SheetChange& change) {
    // Undoing an insertion removes and undoing a removal inserts, so one comparison covers all
    // four cases.
    const bool insert = edit.insert == forward;
    if (insert) {
        // The bounds are read before the move here and after it in the other branch, while
        // edit.item holds the item.
        change.area |= edit.item.bounds;
        m_items.insert(m_items.begin() + edit.index, std::move(edit.item));
    } else {
        edit.item = std::move(m_items[size_t(edit.index)]);
        m_items.erase(m_items.begin() + edit.index);
        change.area |= edit.item.bounds;
    }
}

void SheetHistory::pushStep(Step step) {
    m_undo.push_back(std::move(step));
    m_redo.clear();
    m_eraseOpen = false;
}

SheetChange SheetHistory::add(SheetItem item) {
    // The bounds must already be set, since the repaint area is taken from them and not worked out
    // here.
    item.id = m_nextId++;
    Step step;
    step.edits.push_back({true, qsizetype(m_items.size()), std::move(item)});
    SheetChange change;
    apply(step.edits.back(), true, change);
    change.addedOnTop = true;
    pushStep(std::move(step));
    return change;
}

SheetChange SheetHistory::erase(const QList<quint64>& ids, bool extendLastStep) {
    // Removed from the top down, so the places of the ones below stay valid.
    std::vector<qsizetype> places;
    for (qsizetype i = qsizetype(m_items.size()) - 1; i >= 0; --i) {
        if (ids.contains(m_items[size_t(i)].id))
            places.push_back(i);
    }
    SheetChange change;
    if (places.empty())
        return change;
    // The flag is true only while the newest step came from erase(), so m_undo.back() is that step
    // and there is nothing to redo.
    const bool extend = extendLastStep && m_eraseOpen;
    Step fresh;
    Step& step = extend ? m_undo.back() : fresh;
    // Erasing B and D from A, B, C, D records places 3 and 1; undo puts B back at 1 first, then D
    // at 3.
    for (qsizetype place : places) {
        step.edits.push_back({false, place, {}});
        apply(step.edits.back(), true, change);
    }
    if (!extend)
        pushStep(std::move(fresh));
    // Set after pushStep(), which turns it off.
    m_eraseOpen = true;
    return change;
}

SheetChange SheetHistory::clear() {
    SheetChange change;
    if (m_items.empty())
        return change;
    Step step;
    for (qsizetype i = qsizetype(m_items.size()) - 1; i >= 0; --i) {
        step.edits.push_back({false, i, {}});
        apply(step.edits.back(), true, change);
    }
    pushStep(std::move(step));
    return change;
}

SheetChange SheetHistory::undo() {
    SheetChange change;
    if (m_undo.empty())
        return change;
    // Closes the erase step, so a later drag cannot add its removals to an older one.
    m_eraseOpen = false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        apply(*edit, false, change);
    // Undoing an erase or a clear puts items back between others.
    m_redo.push_back(std::move(step));
    return change;
}

SheetChange SheetHistory::redo() {
    SheetChange change;
    if (m_redo.empty())
        return change;
    m_eraseOpen = false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    for (Edit& edit : step.edits)
        apply(edit, true, change);
    // Checked after the edits have run, so the last place is size - 1; a single item put back
    // there can be painted without redrawing the layers.
    change.addedOnTop = step.edits.size() == 1 && step.edits.front().insert &&
                        step.edits.front().index == qsizetype(m_items.size()) - 1;
    m_undo.push_back(std::move(step));
    return change;
}

} // namespace tovik
