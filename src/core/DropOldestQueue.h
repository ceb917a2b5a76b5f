#pragma once
// A fixed-size queue between one producer thread and one consumer thread.
// A full queue makes room by dropping its oldest item and remembers that
// something was dropped, so the consumer learns that what it receives has a
// gap in front of it. Its memory never grows past the capacity given at
// construction, however long the consumer stalls.

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace tovik {

template <typename T> class DropOldestQueue {
public:
    explicit DropOldestQueue(std::size_t capacity) : m_slots(capacity ? capacity : 1) {}

    // Adds an item at the back. Returns true when the consumer has to be
    // woken: the first item since its last take(), and only that one.
    bool push(T item) {
        const std::lock_guard lock(m_mutex);
        if (m_count == m_slots.size()) {
            m_slots[m_head] = std::move(item); // the oldest slot takes the newest item
            m_head = (m_head + 1) % m_slots.size();
            m_dropped = true;
        } else {
            m_slots[(m_head + m_count) % m_slots.size()] = std::move(item);
            ++m_count;
        }
        return !std::exchange(m_wakeSent, true);
    }

    // Moves every queued item, oldest first, into `out` (cleared first, its
    // capacity reused). Returns whether items were dropped before the first
    // of them since the last take().
    bool take(std::vector<T>& out) {
        out.clear();
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_count; ++i)
            out.push_back(std::move(m_slots[(m_head + i) % m_slots.size()]));
        m_head = 0;
        m_count = 0;
        m_wakeSent = false;
        return std::exchange(m_dropped, false);
    }

    std::size_t capacity() const { return m_slots.size(); }

private:
    std::mutex m_mutex;
    std::vector<T> m_slots;
    std::size_t m_head = 0;  // index of the oldest item
    std::size_t m_count = 0; // items queued
    bool m_dropped = false;  // items were dropped since the last take()
    bool m_wakeSent = false; // a push since the last take() asked for a wake-up
};

} // namespace tovik
