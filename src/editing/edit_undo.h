// Taking back a change of records that were already on the page (a trim, a grip edit, a
// fill, a resize) as one Ctrl+Z step. Deleting the last drawn group is the other undo; the
// two share the key, the newer change going first.
//
// A command opens an `EditStep` before it changes anything, names each existing record it
// is about to change (`keep`, or `change`, which keeps and hands the record out) and calls
// `commit` when it is done. Records the command appended are removed by the undo; records
// it changed get their kept form back. A command that takes records out keeps every record
// from the first one taken to the end of the page (`keepRest`), so that the undo can put
// them all back in their places. A step left without `commit` (an early return, a refused
// input, an exception) puts the page back as it found it: the command either happens whole
// or not at all.
// A step whose records have been changed since, by anything, is stale and is never applied:
// it would overwrite the user's later work.
#pragma once

#include "editing/editor_context.h"

#include <algorithm>
#include <utility>
#include <vector>

// What `EditStep::keepEach` kept: the records a command writes back by their page indexes,
// and no others. An index the step did not keep (or one no longer on the page) is a
// programming error: it is caught in a debug build and refused (nothing on the page is
// written) otherwise. The page as a whole cannot be reached through it.
class KeptRecords {
public:
    struct Entry {
        int index;
        ElementRecord& record;
    };
    class Iterator {
    public:
        Iterator(KeptRecords& kept, std::vector<int>::const_iterator at) : kept_(&kept), at_(at) {}
        Entry operator*() const { return {*at_, (*kept_)[*at_]}; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        KeptRecords* kept_;
        std::vector<int>::const_iterator at_;
    };

    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;
    KeptRecords(KeptRecords&&) = default;

    bool holds(int index) const;
    ElementRecord& operator[](int index);
    // The kept records in page order, as (index, record) pairs.
    Iterator begin() { return {*this, indexes_.begin()}; }
    Iterator end() { return {*this, indexes_.end()}; }
    // Takes out the records after `count`, the page's count following: every one of them must
    // have been kept, so that the undo can put them back.
    void cutTo(int count);

private:
    friend class EditStep;
    KeptRecords(DocumentState& doc, std::vector<int> indexes);

    DocumentState& doc_;
    std::vector<int> indexes_;   // ascending, each once
    ElementRecord refused_;      // what a refused index writes instead of a page record
};

// What `EditStep::keepRest` kept: every record from `first` on, for a command that takes
// records out or puts them in (the ones after move). Records before `first` cannot be
// reached through it; an index before `first` or past the page is caught in a debug build
// and refused otherwise. The page's count follows what it takes out and puts in.
class KeptTail {
public:
    KeptTail(const KeptTail&) = delete;
    KeptTail& operator=(const KeptTail&) = delete;
    KeptTail(KeptTail&&) = default;

    int first() const { return first_; }
    // The page's count as it is now.
    int count() const;
    bool holds(int index) const;
    ElementRecord& operator[](int index);
    // Puts `records` in at `at` (first..count + 1); the records from `at` on move down.
    void insert(int at, std::vector<ElementRecord> records);
    // Takes record `at` out; the records after it move up.
    void erase(int at);
    // The records from `first` on become `records`, the page's count with them.
    void replaceFrom(std::vector<ElementRecord> records);

private:
    friend class EditStep;
    KeptTail(DocumentState& doc, int first) : doc_(doc), first_(std::max(first, 1)) {}
    void setCount(int count);

    DocumentState& doc_;
    int first_;
    ElementRecord refused_;
};

class EditStep {
public:
    // Begins the step. Opened while another step is open (a command run by a command), it
    // joins that one: its changes become part of the outer step, and its own roll-back puts
    // back only what it changed itself.
    explicit EditStep(EditorContext& cx);
    ~EditStep();
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    EditorContext& context() const { return cx_; }
    // Keeps the current form of page record `index` (1..count) the first time it is named.
    void keep(int index);
    // Keeps every record from `first` to the end of the page and hands those out: a command
    // about to take records out, or to put records in, shifts all that follow, and the undo
    // must put each back in its place. Records before `first` are not the command's to change.
    KeptTail keepRest(int first);
    // Keeps record `index` and hands it out to be changed.
    ElementRecord& change(int index);
    // Keeps each record of `indexes` (0 and indexes off the page are skipped) and hands those
    // out, for a helper that writes those records back by their indexes.
    KeptRecords keepEach(const std::vector<int>& indexes);
    // Closes the step as one Ctrl+Z step; a step that changed nothing is dropped.
    void commit();
    // Closes a step whose command only appended records: an append needs no Ctrl+Z step of
    // its own (the undo of the last drawn group takes it back), so none is made. Until then a
    // roll-back drops what was appended: a long copy stopped part-way leaves the page as it was.
    void closeAppendOnly();
    // Puts back what the step kept, drops what it appended and closes it unkept.
    void rollBack() noexcept;
    // Run when Ctrl+Z takes the committed step back, after its records are back: a tool puts
    // back the state of its own that went with the change. Set on a joined step, it runs
    // before what the outer step set.
    void whenUndone(std::function<void(EditorContext&)> undone);
    bool isOpen() const { return open_; }

private:
    EditorContext& cx_;
    bool outermost_;
    bool open_ = true;
    int page_;
    int countBefore_;
    std::vector<std::pair<int, ElementRecord>> before_;   // a joined step's own kept records
    std::vector<bool> keptHere_;                           // which indexes before_ holds
};

// Applies the newest step: returns false (and drops stale steps) when none applies.
bool UndoLastEdit(EditorContext& cx);
