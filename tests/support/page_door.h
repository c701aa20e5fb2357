// The tests' key to the page's records as a whole: a fixture lays out a page, or changes it
// behind the editor's back, without an edit step.
#pragma once

#include "model/document.h"

#include <utility>

struct TestPageDoor {
    static constexpr WholePageKey key() { return WholePageKey{}; }
};

inline ElementList& TestPageRecords(DocumentState& doc) { return PageRecordsToLoad(TestPageDoor::key(), doc); }

// Starts `doc` afresh, or puts a kept document back.
inline void ResetTestDocument(DocumentState& doc, DocumentState with = {}) {
    ReplaceDocument(TestPageDoor::key(), doc, std::move(with));
}
