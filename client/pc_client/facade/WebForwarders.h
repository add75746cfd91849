// Wrappers of a caller's web callback in one of the web client's callback
// type. The web client calls back, if at all, before it returns, so a wrapper
// refers to the caller's callback instead of copying it.
#pragma once

#include "webapi/WebsSockt.h"

#include <functional>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

namespace facade {

template <class... Values>
std::function<void(Values...)> Forward(const std::function<void(Values...)>& callback) {
    return [&callback](Values... values) {
        if (callback) callback(std::forward<Values>(values)...);
    };
}

// A record that nobody asked for is freed rather than lost.
template <class Record>
libWebsSockt::RecordCallback<Record> ForwardRecord(const std::function<void(Record*&)>& callback) {
    return [&callback](Record*& record) {
        if (callback)
            callback(record);
        else
            libWebsSockt::adopt(record);
    };
}

// The caller receives a list of its own, built from the web client's entries.
template <class Entry>
std::function<void(std::vector<Entry>)> ForwardList(const std::function<void(std::list<Entry>)>& callback) {
    return [&callback](std::vector<Entry> entries) {
        if (callback)
            callback(
                std::list<Entry>(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end())));
    };
}

}  // namespace facade
