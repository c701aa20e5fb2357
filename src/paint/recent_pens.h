// The few pens a run of records takes turns with, each made once: making a QPen costs far
// more than finding it among four, and neighbouring records mostly share a handful.
#pragma once

#include <QPen>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

template <class Key>
class RecentPens {
public:
    // The pen kept for key, or the one make() gives, kept in place of the oldest.
    template <class Make>
    const QPen& get(const Key& key, Make&& make) {
        for (const auto& [kept, pen] : slots_)
            if (kept == key) return pen;
        auto& slot = slots_[next_];
        next_ = (next_ + 1) % slots_.size();
        slot = {key, make()};
        return slot.second;
    }

private:
    std::array<std::pair<std::optional<Key>, QPen>, 4> slots_{};
    std::size_t next_ = 0;
};
