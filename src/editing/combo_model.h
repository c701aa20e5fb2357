// A drop-down list whose entries the logic fills (a font list, the text sizes, a catalogue's
// types): its entries, their item data, the text it shows, and whether it is shown and
// usable. Its value is its text: the chosen entry is the one the text names, never kept beside
// it, so a text typed into an editable combo or read from a record chooses the entry of that
// name if it has one. A panel unit lists it with ControlKind::Combo (editing/panel_fields.h);
// the window fills the combo from it, and what the user chooses or types there is its text at
// once.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

struct ComboModel {
    QStringList List{};
    std::vector<std::int64_t> ItemData{};   // one per entry; empty for a list without data
    QString Text{};                         // the shown text
    bool Visible = true;
    bool Enabled = true;

    // The entry the text names; -1 none.
    int index() const { return int(List.indexOf(Text)); }
    // Item data of the chosen entry; 0 when nothing is chosen.
    std::int64_t data() const {
        const int i = index();
        return i >= 0 && i < int(ItemData.size()) ? ItemData[std::size_t(i)] : 0;
    }
    // Shows entry `index`; an index outside the list chooses nothing and empties the text.
    void choose(int index) { Text = List.value(index); }
    void add(const QString& entry, std::int64_t itemData = 0) {
        List << entry;
        ItemData.push_back(itemData);
    }
    bool operator==(const ComboModel&) const = default;
};
