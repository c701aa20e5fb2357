/*
 * Turns the GBK text of the material file into four row lists and back, and works out which rows
 * are to be written at exit. Parsing picks a row's list from its first two fields and gives the
 * row exactly five cells; the exit merge indexes cells 3 and 4 on the strength of that. Rows keep
 * their file order within a list.
 */
#include "model/pick_lists.h"

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/vb_numeric.h"

#include <algorithm>

bool PickRow::flagged() const {
    // The flag is compared as a number, not as text; a row with fewer than five cells counts as
    // not flagged.
    return Cells.size() > 4 && Val(Cells[4]) == 1;
}

int PickGridIndex(const QString& kind, const QString& voltage) {
    const bool pole = kind == QStringLiteral("杆塔");
    const bool line = kind == QStringLiteral("缆线");
    const bool kv10 = voltage == QStringLiteral("10kV");
    const bool v400 = voltage == QStringLiteral("400V");
    if (!(pole || line) || !(kv10 || v400)) return -1;
    // The line kind adds 2 and 400V adds 1, so 缆线 with 400V gives 2 + 1 = 3.
    return (line ? 2 : 0) + (v400 ? 1 : 0);
}

PickLists ParsePickLists(const QByteArray& gbk) {
    PickLists lists;
    GbkCodec codec;
    for (const QByteArray& raw : gbk.split('\n')) {
        QString line = codec.decode(std::string_view(raw.constData(), std::size_t(raw.size())));
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line.remove(QLatin1Char('"'));
        const QStringList fields = line.split(QLatin1Char(','));
        // Guards fields[1] below; an empty line, such as the piece after the last line break,
        // splits into one field.
        if (fields.size() < 2) continue;
        const int grid = PickGridIndex(fields[0], fields[1]);
        if (grid < 0) continue;
        PickRow row;
        row.Cells = fields.mid(0, 5);
        while (row.Cells.size() < 5) row.Cells << QString();
        lists.Grids[std::size_t(grid)].push_back(row);
    }
    return lists;
}

QByteArray EncodePickLists(const PickLists& lists) {
    QByteArray out;
    GbkCodec codec;
    for (const auto& grid : lists.Grids) {
        for (const PickRow& row : grid) {
            for (int c = 0; c < 4; ++c) {
                appendQuoted(out, c < row.Cells.size() ? row.Cells[c] : QString(), codec);
                out.append(',');
            }
            appendInteger(out, row.Cells.size() > 4 ? vbRound(Val(row.Cells[4])) : 0);
            out.append("\r\n");
        }
    }
    return out;
}

PickLists PickListsForExit(const PickLists& shown, const QByteArray& loadedBytes, const QByteArray& diskBytes) {
    // Equal bytes mean the disk holds nothing newer than what the grids were filled from.
    if (diskBytes == loadedBytes) return shown;
    PickLists edited = ParsePickLists(diskBytes);
    for (std::size_t g = 0; g < 4; ++g) {
        QString picked;
        for (const PickRow& row : shown.Grids[g])
            if (row.flagged() && row.Cells.size() > 3) picked = row.Cells[3];
        if (picked.isEmpty()) continue;
        auto& rows = edited.Grids[g];
        const bool present = std::any_of(rows.begin(), rows.end(), [&](const PickRow& r) { return r.Cells[3] == picked; });
        // Without this test a model gone from the disk file would set every flag in the list to 0.
        if (!present) continue;
        // Rows sharing the picked model all become 1.
        for (PickRow& r : rows) r.Cells[4] = r.Cells[3] == picked ? QStringLiteral("1") : QStringLiteral("0");
    }
    return edited;
}
