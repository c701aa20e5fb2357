// The four main-material pick lists as rows of "图标\主材.txt": 10 kV poles, 400 V poles,
// 10 kV lines and 400 V lines. The window shows them in the grids fa1..fa4; this is the
// model the grids are filled from and written back from.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One line of the file: kind, voltage, name, model and the flag (1 = the list's default).
struct PickRow {
    QStringList Cells;   // cells 0..4 as read (the flag cell as its text)
    bool flagged() const;
    bool operator==(const PickRow&) const = default;
};

struct PickLists {
    std::array<std::vector<PickRow>, 4> Grids;   // fa1, fa2, fa3, fa4
    bool operator==(const PickLists&) const = default;
};

// 0..3 for ("杆塔","10kV"), ("杆塔","400V"), ("缆线","10kV"), ("缆线","400V"); -1 otherwise.
int PickGridIndex(const QString& kind, const QString& voltage);

// Every comma becomes a field break and every double quote is dropped; lines whose kind and
// voltage name no list are skipped.
PickLists ParsePickLists(const QByteArray& gbk);
// Cells 0..3 quoted, the flag as an integer, one line per row, lists in order.
QByteArray EncodePickLists(const PickLists& lists);

// The lists to write at exit. When the file changed on disk since the lists were loaded
// (the main-material editor saved it), its rows win and only the defaults the user picked
// in the grids are carried over to rows with the same model; otherwise the grids are written.
PickLists PickListsForExit(const PickLists& shown, const QByteArray& loadedBytes, const QByteArray& diskBytes);
