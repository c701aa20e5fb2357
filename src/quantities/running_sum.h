// Sub-tool "求和" of the quantities tool: the numbers written in texts the user clicks are
// added up; clicking a summed text again takes it out. The sum lives while the sub-tool is
// chosen and is never stored in the drawing.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <vector>

class RunningSum {
public:
    // Adds the text at page index (or takes it out when it is summed already). Texts whose
    // leading number is not above 0 are not summed; false then.
    bool toggle(int index, const ElementRecord& text);
    void clear();

    int count() const { return int(indexes_.size()); }
    double sum() const { return sum_; }
    const std::vector<int>& indexes() const { return indexes_; }
    const std::vector<ElementRecord>& texts() const { return texts_; }
    // "数据项:" count "数据和:" sum, both in their shortest form.
    QString caption() const;

private:
    std::vector<int> indexes_;             // CablePairCounts: the page index of each summed text
    std::vector<ElementRecord> texts_;     // their copies, painted red after each repaint
    double sum_ = 0;
};
