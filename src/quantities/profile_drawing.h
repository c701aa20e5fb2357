// The elevation profile of a duct route drawn below its first manhole: a grid of 0.2 m steps
// with a metre scale, the outline of every manhole (neck, roof, walls with the pipe openings,
// floor) at its chainage, the two lines of each pipe between consecutive manholes, a line
// through the cover tops, and under the grid the profile table. Everything is built as plain
// line, text and box records that the caller appends to the page in one step.
//
// Sizes follow the quick-drawing scale S (the plan is drawn at 1:S) and the vertical factor
// v of "Zarnbl.txt" (20 when absent): a metre of elevation is 20000 / S x v / 8 x 5 world units
// high. They never follow the display zoom: the profile is built as at the start zoom, with
// text measured in a fixed canvas font, so the same selection always gives the same drawing.
#pragma once

#include "common/element_record.h"
#include "quantities/profile_rows.h"

#include <QString>

#include <optional>
#include <vector>

// Text extents as the canvas shows its font at the start zoom, in world units.
class ProfileTextMeasure {
public:
    virtual ~ProfileTextMeasure() = default;
    virtual double width(const QString& text) = 0;
    virtual double height(const QString& text) = 0;
};

// The zoom every size is taken at (the start zoom): the Z of the formulas.
inline constexpr int kProfileZoom = 8;
inline constexpr double kDefaultProfileFactor = 20.0;
inline const QString kProfileScaleFile = QStringLiteral("Zarnbl.txt");
inline const QString kProfileQuestion = QStringLiteral("是否绘制相应高程图");

// The vertical factor: the first item of "Zarnbl.txt" under appDir when it is a number above
// 0, else 20. Read errors are ignored.
double ReadProfileFactor(const QString& appDir);
double ParseProfileFactor(const QByteArray& bytes);

// The scale S from the quick-drawing scale box Text6(0): its number rounded to a whole
// number (halves to even). nullopt with the reason when it cannot scale a profile (0,
// negative, or beyond 32767).
struct ProfileScale {
    std::optional<int> S;
    QString problem;
};
ProfileScale ProfileScaleFromText(const QString& text);

// A one-line text of the profile in the box left..right, top..bottom (top above bottom),
// in 宋体 as every other text of the page (a rotated copy draws its lines by FillStyle).
ElementRecord ProfileLineText(const QString& text, std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom);

// What the drawing and the table share.
struct ProfileFrame {
    int S = 3000;
    double v = kDefaultProfileFactor;
    int Top = 0, Bot = 0;
    std::int32_t Left = 0, Right = 0;
    double Y0 = 0, g = 0;
    std::int32_t U = 0;
    std::vector<std::int32_t> X;   // chainage of each row

    // y of an elevation in metres.
    std::int32_t yOf(double elevation) const;
};

ProfileFrame MakeProfileFrame(const std::vector<ProfileRow>& rows, int S, double v, ProfileTextMeasure& m);

// The records of the whole profile, grid first, table last; group numbers start at
// firstGroupNo (the group number after every one the page uses). Rows must not be empty.
std::vector<ElementRecord> BuildElevationProfile(const std::vector<ProfileRow>& rows, int S, double v,
                                                 std::int32_t firstGroupNo, ProfileTextMeasure& m);

// True when the list holds a manhole or hand-hole head among records 1..count: only then is
// there a profile to draw ("请选择人孔和管道" otherwise).
bool HoldsManholeHead(const ElementList& list, int count);

// A line record from a to b as the profile draws it.
ElementRecord ProfileLine(WorldPoint a, WorldPoint b, std::int16_t width, std::uint32_t colour);
