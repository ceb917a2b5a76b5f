/*
 * Extends a combo box to tell a changed pick from a repeated one. The shown entry is noted in
 * m_before as the list opens or a key arrives, before the base class can move the index, and
 * compared when activated fires.
 */
#include "ChoiceBox.h"

#include <QAbstractItemView>
#include <QListView>
#include <QWheelEvent>

namespace tovik {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setFocusPolicy(Qt::StrongFocus);
    auto* list = new QListView(this);
    list->setSpacing(0);
    list->setUniformItemSizes(true);
    setView(list);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool changed = index != m_before;
        // Updated before the signal, so picking the same entry again compares as unchanged.
        m_before = index;
        if (changed)
            emit choiceChanged(index);
    });
}

void ChoiceBox::showPopup() {
    m_before = currentIndex();
    QComboBox::showPopup();
}

void ChoiceBox::keyPressEvent(QKeyEvent* event) {
    m_before = currentIndex();
    QComboBox::keyPressEvent(event);
}

void ChoiceBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

} // namespace tovik
