#pragma once

#include <vector>

namespace kqdata {

struct Number {
    bool used = false;
    int value = 0;
};

/// A range of numbers, none of which is drawn twice before all have been.
class NumberPool {
public:
    /// Whether the next fill keeps rising order. It lasts until the pool is used up.
    void setInSequence(bool inSequence) { _inSequence = inSequence; }
    /// Both ends count. A pool that is filled already stays as it is.
    void fill(int minimum, int maximum);
    void clear() { _entries.clear(); }
    /// Frees every number and shuffles.
    void reset();
    /// More numbers than the pool holds repeat it. Throws math::SetupError when it is empty.
    std::vector<int> draw(int count);
    void markUsed(int value);
    std::vector<Number> unused() const;

private:
    std::vector<Number> _entries;
    bool _inSequence = false;
};

}  // namespace kqdata
