/*
 * Answers the borrow form from two sources: names and rows come from the adjust form's grid, while
 * the list text and role come from the head record on the page. The head is looked up afresh on
 * each call, so no pointer into the page is kept.
 */
#include "app/adjust_borrow_host.h"

#include "app/adjust_form.h"

const ElementRecord* AdjustBorrowHost::head() const {
    const int i = adjust_.adjustedIndex();
    // Records count from 1. Without a usable head the callers answer with an empty text or role 0.
    if (i < 1 || i > page_.pageCount()) return nullptr;
    return &page_.pageElements()[i];
}

QString AdjustBorrowHost::adjustedName() const {
    const AdjustGrid& g = adjust_.grid();
    return g.hasRow(1) ? g.at(1, AdjustColumn::Template) : QString();
}

QString AdjustBorrowHost::adjustedList() const {
    const ElementRecord* h = head();
    return h ? h->Text : QString();
}

QString AdjustBorrowHost::pickedText() const {
    const ElementRecord* h = head();
    return h ? h->Text : QString();
}

int AdjustBorrowHost::pickedRole() const {
    const ElementRecord* h = head();
    return h ? h->Role : 0;
}

// The two grids share their fourteen columns: a row is copied as it stands.
std::vector<BorrowRow> AdjustBorrowHost::adjustRows() const {
    static_assert(AdjustColumn::Count == BorrowColumn::Count);
    const AdjustGrid& g = adjust_.grid();
    return {g.rows.begin(), g.rows.end()};
}

bool AdjustBorrowHost::takeRows(const std::vector<BorrowRow>& rows) {
    // False means the save failed; the rows are in the adjust form's grid even then.
    return adjust_.TakeRows({rows.begin(), rows.end()});
}

void AdjustBorrowHost::backToAdjustForm() {
    adjust_.show();
    adjust_.raise();
    adjust_.activateWindow();
}
