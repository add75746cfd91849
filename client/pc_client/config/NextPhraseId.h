// The id that a new saved phrase (quick message or broadcast) takes: one
// above the highest id in the list, 0 for an empty list, so that a list with
// gaps never hands out an id twice.
#pragma once

#include <algorithm>
#include <limits>

template <class PhraseList>
int NextPhraseId(const PhraseList& list) {
    int highest = -1;
    for (const auto& phrase : list) {
        highest = std::max(highest, phrase->id);
    }
    return highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
}
