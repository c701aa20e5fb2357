/*
 * Two parallel vectors hold the page index and the record copy of each summed text at the same
 * position, so a repeated index finds its copy and leaves the sum again.
 */
#include "quantities/running_sum.h"

#include "common/vb_numeric.h"
#include "quantities/overview_records.h"

#include <algorithm>

bool RunningSum::toggle(int index, const ElementRecord& text) {
    if (text.Kind != ElementKind::Text) return false;
    const double value = LeadingNumber(text.Text);
    if (!(value > 0)) return false;
    const auto it = std::find(indexes_.begin(), indexes_.end(), index);
    if (it != indexes_.end()) {
        const auto k = it - indexes_.begin();
        // The stored copy is subtracted, so a text edited since then still gives back what it
        // added.
        sum_ -= LeadingNumber(texts_[std::size_t(k)].Text);
        indexes_.erase(it);
        texts_.erase(texts_.begin() + k);
        // An empty list resets the sum, dropping any rounding remainder of fractions.
        if (indexes_.empty()) sum_ = 0;
        return true;
    }
    indexes_.push_back(index);
    texts_.push_back(text);
    sum_ += value;
    return true;
}

void RunningSum::clear() {
    indexes_.clear();
    texts_.clear();
    sum_ = 0;
}

QString RunningSum::caption() const {
    return QStringLiteral("数据项:") + QString::number(count()) + QStringLiteral("数据和:") + vbNumberText(sum_);
}
