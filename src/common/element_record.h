// The one record of every drawing element, and the list that holds records.
// Pages, buffers, template files, the clipboard file, delete backups and drawing
// files all carry these records, so field order and widths follow the file form.
#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

struct WorldPoint {
    std::int32_t X = 0, Y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// Left = minimum x, Top = maximum y, Right = maximum x, Bottom = minimum y (y grows upward).
struct BoxRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const BoxRect&) const = default;
};

// Code tables are namespaces of plain constants so they compare with the 16-bit fields.

// Font face of a text, points per ring of a multi-ring box, or empty.
using AuxVariant = std::variant<std::monostate, double, QString>;

namespace ElementKind {
enum : std::int16_t {
    HeaderRecord = 0, Line = 1, Circle = 2, Arc = 3, Ellipse = 4, Text = 5, Curve = 6, Box = 7,
    Fill = 8, Rectangle = 9, TemplateHead = 10, BlockHead = 20, AnnotationHead = 30, PointHead = 40,
    DrawingNumberLink = 50, Deleted = 1000,
};
}

namespace ElementRole {
enum : std::int16_t {
    Ordinary = 0, BetweenPoints = 1, ConnectingLine = 2, Span = 3, MainModel = 4,
    CentredMainModel = 5, Number = 6, StatusMark = 9,
};
}

namespace FillStyleCode {
enum : std::int16_t {
    Solid = 0, Transparent = 1, Horizontal = 2, Vertical = 3, UpwardDiagonal = 4,
    DownwardDiagonal = 5, Cross = 6, DiagonalCross = 7, OpaqueSolid = 10,
};
}

namespace LineStyleCode {
enum : std::int16_t {
    Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5,
    InsideFrame = 6,
};
}

namespace TextStyleBits {
enum : std::int16_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
}

namespace ObjectCategory {
enum : std::int16_t { Manhole = 1, DuctTrench = 2, HandHole = 3 };
}

namespace ConstructionStatus {
enum : std::int16_t { Removed = 11, New = 12, Expanded = 13, Replaced = 14, Existing = 15 };
}

// ObjectCode 20000 marks the grey reserve-length list text of the quantities tool.
namespace ObjectMarker {
enum : std::int16_t {
    FillInText = 2000, OverviewSlot = 10000, ReserveLengthList = 20000, BlockMemberMark = 30000,
};
}

struct ElementRecord {
    // GroupNo gets the page's record count, which passes 32767 on large pages: it is kept
    // 32-bit in memory; the text form is decimal, so files are unaffected.
    std::int32_t GroupNo = 0;
    std::int16_t SubGroupNo = 0, ObjectCode = 0, Role = 0, Kind = 0;
    QString Text;
    AuxVariant AuxValue;
    std::int16_t FillStyle = 0, LineWidth = 0, LineStyle = 0;
    std::uint32_t LineColor = 0, FillColor = 0;
    BoxRect Box;
    std::vector<WorldPoint> Points;   // indexes 0..PointCount
    std::vector<double> Params;       // Params[k - 1] holds the file's parameter k

    int PointCount() const { return int(Points.size()) - 1; }
    void setPointCount(int upper) { Points.resize(std::size_t(upper < -1 ? 0 : upper + 1)); }
    int ParamCount() const { return int(Params.size()); }
    bool isGroupHead() const { return Kind >= 10 && Kind <= 99; }
    bool operator==(const ElementRecord&) const = default;
};

// A text record in the number role.
inline bool IsNumberLabel(const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == ElementRole::Number; }
inline bool IsTemplateHead(const ElementRecord& r) { return r.Kind == ElementKind::TemplateHead; }
inline bool IsConnectingLine(const ElementRecord& r) {
    return r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine;
}

// Records 1..Count of Items are in use; Items[0] is the painter's scratch slot on a page
// and unused elsewhere. Items may hold more than Count + 1 records.
struct ElementList {
    std::vector<ElementRecord> Items{ElementRecord{}};
    int Count = 0;

    ElementRecord& operator[](int i) { return Items[std::size_t(i)]; }
    const ElementRecord& operator[](int i) const { return Items[std::size_t(i)]; }
    void ensureUpper(int upper) {
        if (int(Items.size()) < upper + 1) Items.resize(std::size_t(upper) + 1);
    }
    void append(ElementRecord r) {
        ensureUpper(Count + 1);
        Items[std::size_t(++Count)] = std::move(r);
    }
    void clear() { Items.assign(1, ElementRecord{}); Count = 0; }
};
