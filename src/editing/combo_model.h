// A drop-down list whose entries the logic fills (a font list, the text sizes): its entries,
// their item data, the chosen one, and whether it is shown and usable. A panel unit lists it
// with ControlKind::Combo (editing/panel_fields.h); the window fills the combo from it, and
// what the user chooses there is the chosen entry at once.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct ComboModel {
    QStringList List;
    std::vector<std::int64_t> ItemData;   // one per entry; empty for a list without data
    int ListIndex = -1;                   // -1 none chosen
    QString Text;                         // the shown text (the chosen entry's)
    bool Visible = true;
    bool Enabled = true;

    // Item data of the chosen entry; 0 when nothing is chosen.
    std::int64_t data() const {
        return ListIndex >= 0 && ListIndex < int(ItemData.size()) ? ItemData[std::size_t(ListIndex)] : 0;
    }
    void choose(int index) {
        ListIndex = index >= 0 && index < List.size() ? index : -1;
        Text = ListIndex >= 0 ? List[ListIndex] : QString();
    }
    void add(const QString& entry, std::int64_t itemData = 0) {
        List << entry;
        ItemData.push_back(itemData);
    }
    bool operator==(const ComboModel&) const = default;
};
