// Paper, drawing scale and the drawing frame: the sheet size of a paper choice, the real
// length one sheet width stands for at a scale, and the frame template placed on the first
// sheet of a page.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"
#include "model/document.h"

#include <QString>
#include <QStringList>

#include <optional>

constexpr int kPaperOptionCount = 18;      // "A0".."A8", "B0".."B8"
constexpr int kDefaultPaperIndex = 3;      // A3
constexpr int kLandscape = 0, kPortrait = 1;

// "A0".."A8", "B0".."B8".
QStringList PaperCaptions();
// The ISO 216 size of paper option index in 0.01 mm: long side, short side.
std::optional<std::pair<int, int>> PaperSize(int index);

// SheetWidth and SheetHeight from the paper and orientation options; unchanged (false) when
// either is not chosen.
bool SetPaperSizeFromOptions(std::optional<int> paper, std::optional<int> orientation, int& SheetWidth,
                             int& SheetHeight);
// The paper index for the drawing header: the chosen option, or 3 when none is chosen.
int P3Num(std::optional<int> paper);

// The scale list of Combo13: "1500" .. "3000" in steps of 100.
QStringList ScaleChoices();
// Real length in metres of one sheet width: SheetWidth / 100 × scale / 1000, shortest text.
QString RealLengthText(int SheetWidth, double scale);
// round(value + 99) \ 100 × 100: 2050 becomes 2100, 2100 stays.
long long RoundScaleUp(double value);

// Enter in Combo13: the typed scale checked, confirmed outside 1500..3000, rounded up.
QString ConfirmTypedScale(const QString& typed, Prompts& prompts);

struct ScaleFromLength {
    bool Changed = false;     // false: nothing usable was typed, both boxes stay
    QString ScaleText;
    QString RealLengthText;
};
// Enter in 实际长度: the scale that makes one sheet width that long, confirmed and rounded.
ScaleFromLength ScaleFromRealLength(int SheetWidth, const QString& realLength, Prompts& prompts);

// "A3标准横放图框", "A3标准竖放图框", "A4标准横放图框" or "A4标准竖放图框".
QString FrameTemplateName(std::optional<int> paper, std::optional<int> orientation);

// A text of object code 10000 on the current page means the page already has a frame.
bool PageHasFrame(const DocumentState& doc);

// The symbol template of that name, found as DymxF1 finds it under "符号" (the first
// sub-folder holding "<name>.mx" spelled exactly so) and read whole; nullopt when there is
// none or it cannot be read.
std::optional<ElementList> LoadSymbolTemplate(const QString& appDir, const QString& name);

enum class FramePlacement { Placed, AlreadyFramed, TemplateMissing };

// Moves the template so that point 3 of its first record lies on the centre of the first
// sheet and appends its records 2..n to the current page with group number 1.
FramePlacement PlaceFrame(DocumentState& doc, const std::optional<ElementList>& frame, int SheetWidth,
                          int SheetHeight);
