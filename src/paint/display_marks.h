// Display marks: colours the canvas shows on page records while a tool works on them, such
// as quick drawing's "状态" showing in red the templates still to be given a status, "管道"
// the pipeline templates it counted and the one picked, the quantities tool's templates (or
// blocks) with the one being adjusted, and the template find's templates of the find name and
// the one found. They live beside the records, never in them: the painter lays them over the
// page as it paints it, so a save writes the records as they are, the undo steps never see a
// mark, and a zoom or a scroll shows them again.
#pragma once

#include "common/element_record.h"
#include "model/document.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Who laid a set of marks: each lays and lifts its own. Highlights are painted in this order,
// a later owner's over an earlier one's.
enum class MarkOwner : int {
    Status,             // quick drawing's "状态"
    Pipelines,          // the civil works' "管道"
    CountedTemplates,   // the quantities tool's templates or blocks (HighlightComposites)
    NamedTemplates,     // the template find: every template of the find name
    FoundTemplate,      // the template find: the one found
    Count
};

enum class MarkWay : int {
    Recolour,    // the record is painted where it stands, in the mark's line and fill colours
    Highlight,   // the record is painted again over the page in the mark's line colour
};

struct DisplayMark {
    int index = 0;           // where the record stood when it was marked
    ElementRecord as;        // the record then: the mark holds while the page keeps it so
    std::uint32_t lineColor = 0;
    std::uint32_t fillColor = 0;
    MarkWay way = MarkWay::Recolour;
};

// The mark of record i of the page as it stands.
DisplayMark MarkRecord(const ElementList& page, int i, std::uint32_t lineColor, std::uint32_t fillColor, MarkWay way);

// Highlights of the members of the composite whose head is record h (h + 1 .. h + LineStyle
// - 1, up to `count`), appended to `marks`.
void MarkMembers(std::vector<DisplayMark>& marks, const ElementList& page, int count, int h, std::uint32_t color);

class DisplayMarks {
public:
    // Replaces the owner's marks with these, on the page shown.
    void lay(MarkOwner owner, const DocumentState& doc, std::vector<DisplayMark> marks);
    void lift(MarkOwner owner);
    void liftAll();
    bool empty() const;

    // The marks that hold on the page shown, each with the index its record stands at now.
    // A record changed since it was marked is shown as it is. Records taken out or put in
    // before a marked one move it: it is looked for as far from where it stood as the page's
    // count has moved.
    std::vector<std::pair<int, const DisplayMark*>> holding(const DocumentState& doc) const;
    // The same for one owner's marks.
    std::vector<std::pair<int, const DisplayMark*>> holding(const DocumentState& doc, MarkOwner owner) const;

private:
    struct Set {
        int page = -1;
        int count = 0;   // the page's count when they were laid
        std::vector<DisplayMark> marks;
    };
    static void holdingIn(const Set& s, const DocumentState& doc, std::vector<std::pair<int, const DisplayMark*>>& out);
    std::array<Set, std::size_t(MarkOwner::Count)> sets_;
};
