/*
 * Turns a flat list of element records into profile rows. A first walk goes group by group and
 * sets manhole groups apart from groups that hold just trench or length data. Each of the latter
 * is then handed to a neighbouring pair of manholes, and last the rows are built, each taking
 * chainage, slope and incoming thickness from the row before. Trenches must be attached before the
 * rows are built, since a row copies its pipe and the next row divides by that pipe's length. A
 * malformed suffix is thrown by the readers and becomes a message in CollectManholeRows.
 */
#include "quantities/profile_rows.h"

#include "common/vb_numeric.h"
#include "quantities/civil_heads.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kErrorTitle = QStringLiteral("错误提示");

// A suffix that does not hold its fields: the walk stops with "参数错误！".
struct MalformedSuffix {};

// fromTrench tells that a trench head was read, even one with empty fields; a trench placed on its
// own then no longer replaces road, soil and thickness.
struct PipeData {
    bool fromTrench = false;
    float thickness = 0, length = 0;
    QString road, soil;
};

struct Group {
    bool manhole = false;
    ProfileRow row;
    WorldPoint reference;
    PipeData pipe;
    BoxRect trenchBox;
};

// What stands before the first "#" must be empty or a plain number, so "#" and "12#" pass; what
// follows it is not checked.
bool isManholeNumber(const ElementRecord& r) {
    if (r.Kind != ElementKind::Text || r.Role != ElementRole::Ordinary || r.ParamCount() != 0) return false;
    const qsizetype hash = r.Text.indexOf(u'#');
    if (hash < 0) return false;
    const QString before = r.Text.left(hash);
    return before.isEmpty() || IsPlainNumber(before);
}

void readElevations(const ElementRecord& head, ProfileRow& row) {
    const QStringList f = SuffixFields(head.Text);
    row.ElevationsTyped = std::any_of(f.begin(), f.end(), [](const QString& v) { return !v.trimmed().isEmpty(); });
    if (f.isEmpty()) {
        row.RoadElevation = row.RearPipeElevation = row.FrontPipeElevation = 0;
        row.CoverElevation = row.RoofElevation = row.FloorElevation = 0;
        return;
    }
    // No fields at all is allowed and reads as zeros, but one to five fields cannot be matched to
    // the six elevations and stop the walk.
    if (f.size() < 6) throw MalformedSuffix{};
    row.RoadElevation = float(Val(f[0]));
    row.RearPipeElevation = float(Val(f[1]));
    row.FrontPipeElevation = float(Val(f[2]));
    row.CoverElevation = float(Val(f[3]));
    row.RoofElevation = float(Val(f[4]));
    // Fields beyond the sixth are joined back with their "?", so the last elevation is read from
    // the whole rest of the text.
    row.FloorElevation = float(Val(f.mid(5).join(u'?')));
}

void readTrench(const ElementRecord& head, PipeData& pipe) {
    // The fields after the first "?": as many as the text holds "?".
    const QStringList f = SuffixFields(head.Text);
    pipe.fromTrench = true;
    if (f.isEmpty()) {
        pipe.road.clear();
        pipe.soil.clear();
        pipe.thickness = 0;
    } else if (f.size() == 1) {
        throw MalformedSuffix{};
    } else if (f.size() == 2) {
        // "?road?soil" without its thickness: the trench depth stands in.
        pipe.road = f[0];
        pipe.soil = f[1];
        pipe.thickness = float(ParamAt(head, 6));
    } else {
        pipe.road = f[0];
        pipe.soil = f[1];
        pipe.thickness = float(Val(f.mid(2).join(u'?')));
    }
}

// Projects the point on the segment and clamps the foot to its ends. From (0,0) to (10,0), the
// point (13,4) gives t = 1.3, clamped to 1, and a distance of 5. Two equal ends give t = 0, the
// plain distance to that point.
double distanceToSegment(double px, double py, WorldPoint a, WorldPoint b) {
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.X) * dx + (py - a.Y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

// A trench placed on its own describes the pipe of the manhole pair it lies nearest to, where
// that pipe has no data of its own.
void attachTrench(std::vector<Group>& manholes, const Group& trench) {
    // Without two manholes there is no pipe to describe, and the trench is dropped.
    if (manholes.size() < 2) return;
    const double cx = (double(trench.trenchBox.Left) + trench.trenchBox.Right) / 2;
    const double cy = (double(trench.trenchBox.Top) + trench.trenchBox.Bottom) / 2;
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t r = 0; r + 1 < manholes.size(); ++r) {
        const double d = distanceToSegment(cx, cy, manholes[r].reference, manholes[r + 1].reference);
        // The strict comparison leaves a tie with the earlier pair.
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
        }
    }
    PipeData& pipe = manholes[best].pipe;
    if (!pipe.fromTrench && trench.pipe.fromTrench) {
        pipe.fromTrench = true;
        pipe.road = trench.pipe.road;
        pipe.soil = trench.pipe.soil;
        pipe.thickness = trench.pipe.thickness;
    }
    // The length is filled apart from the other fields: a manhole with its own trench head but no
    // span length still takes the length from here.
    if (std::fabs(pipe.length) < 1e-6f) pipe.length = trench.pipe.length;
}

// One group from its head at i; returns the index after it.
int walkGroup(const ElementList& list, int i, int count, const ManholeSpecLookup& specOf, Group& g, bool& missingSpec) {
    const std::int32_t groupNo = list[i].GroupNo;
    int j = i;
    // A group is the run of neighbouring records with the head's group number. The first record
    // always matches, so the returned index lies beyond i and the caller's loop advances.
    for (; j <= count && list[j].GroupNo == groupNo; ++j) {
        const ElementRecord& r = list[j];
        const CivilKind kind = CivilKindOf(r);
        if (IsManholeOrHandHole(kind)) {
            g.manhole = true;
            readElevations(r, g.row);
            // Cleared at the head, so a number text counts when it follows the head in its group.
            g.row.ManholeLabel.clear();
            g.row.SpecName = specOf(int(vbRound(ParamAt(r, 1))));
            g.reference = r.PointCount() >= 3 ? r.Points[3] : WorldPoint{};
            if (g.row.SpecName.isEmpty()) missingSpec = true;
        } else if (kind == CivilKind::DuctTrench) {
            readTrench(r, g.pipe);
            g.trenchBox = r.Box;
        } else if (r.Kind == ElementKind::Text && r.Role == ElementRole::Span) {
            // The first span text with a length other than zero wins; later ones are ignored.
            if (std::fabs(g.pipe.length) < 1e-6f) g.pipe.length = float(Val(r.Text));
        } else if (isManholeNumber(r)) {
            g.row.ManholeLabel = r.Text;
        }
        if (missingSpec) return j + 1;
    }
    return j;
}

bool isSkippedHead(const ElementRecord& r) {
    return r.Kind == ElementKind::TemplateHead || r.Kind == ElementKind::BlockHead ||
           r.Kind == ElementKind::AnnotationHead || r.Kind == ElementKind::PointHead;
}

}  // namespace

bool CollectManholeRows(const ElementList& list, int count, const ManholeSpecLookup& specOf,
                        std::vector<ProfileRow>& rows, Prompts& prompts) {
    rows.clear();
    std::vector<Group> manholes, trenches;
    try {
        for (int i = 1; i <= count;) {
            const ElementRecord& r = list[i];
            // Template heads with other object codes fall through to the skip below.
            if (r.Kind == ElementKind::TemplateHead && r.ObjectCode >= 100 && r.ObjectCode <= 400) {
                Group g;
                bool missingSpec = false;
                i = walkGroup(list, i, count, specOf, g, missingSpec);
                if (missingSpec) {
                    prompts.showMessage(QStringLiteral("文件有丢失"), kErrorTitle, Icon::Critical);
                    return false;
                }
                if (g.manhole) manholes.push_back(std::move(g));
                else if (g.pipe.fromTrench || g.pipe.length != 0) trenches.push_back(std::move(g));
            } else if (isSkippedHead(r)) {
                // LineStyle serves as the number of records the composite takes up; at least one
                // is stepped over, or a zero would loop forever.
                i += std::max<int>(r.LineStyle, 1);
            } else {
                ++i;
            }
        }
    } catch (const MalformedSuffix&) {
        prompts.showMessage(QStringLiteral("参数错误！"), kErrorTitle, Icon::Critical);
        return false;
    }
    for (const Group& t : trenches) attachTrench(manholes, t);
    for (std::size_t r = 0; r < manholes.size(); ++r) {
        ProfileRow row = manholes[r].row;
        const PipeData& pipe = manholes[r].pipe;
        row.PipeLength = pipe.length;
        row.OutPipeThickness = pipe.thickness;
        row.RoadSurface = pipe.road;
        row.Soil = pipe.soil;
        if (r == 0) {
            // The route is unrolled along a straight line that starts at the first manhole. With
            // manholes at (1000,500) and (1300,900) the distance is 500, so the chainages are 1000
            // and 1500 and both rows keep BaseY 500.
            row.Chainage = manholes[0].reference.X;
            row.BaseY = manholes[0].reference.Y;
        } else {
            ProfileRow& prev = rows.back();
            const WorldPoint a = manholes[r - 1].reference, b = manholes[r].reference;
            row.Chainage = prev.Chainage + std::int32_t(vbRound(std::hypot(double(b.X) - a.X, double(b.Y) - a.Y)));
            row.BaseY = prev.BaseY;
            // Checked before the division below, and just for pipes that lead to a next manhole.
            if (std::fabs(prev.PipeLength) < 0.000001f) {
                prompts.showMessage(QStringLiteral("管道长度不能为0"), kErrorTitle, Icon::Critical);
                return false;
            }
            // From the previous manhole's rear pipe to this one's front pipe, so a falling pipe
            // has a negative slope: 10.0 to 9.5 over 50 gives -0.01.
            prev.PipeSlope = (row.FrontPipeElevation - prev.RearPipeElevation) / prev.PipeLength;
            row.InPipeThickness = prev.OutPipeThickness;
        }
        rows.push_back(std::move(row));
    }
    // No pipe leaves the last manhole, so whatever length and thickness its group gave are
    // cleared.
    if (!rows.empty()) {
        rows.back().PipeLength = 0;
        rows.back().OutPipeThickness = 0;
    }
    return true;
}
