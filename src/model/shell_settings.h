// The small settings files the main window reads at start and writes at exit or on a
// command, and the state they fill. Every reader tolerates a missing or damaged file by
// giving the defaults: a settings file must never stop the program from starting.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// Height, top and left of the template-adjust window, in twips, kept in "xgmb.txt".
struct AdjustFormGeometry {
    double Height = 0, Top = 0, Left = 0;
    bool operator==(const AdjustFormGeometry&) const = default;
};

// The title-block data of "cs.txt": designer fields and the project stage.
struct TitleBlockData {
    std::array<QString, 8> Text8;   // 设计单位, 审定, 审核, 主要设计, 校对, 制图人, 设计证号, 工程名称
    QString Stage;                  // Combo17: 工程阶段
    int LinesRead = 0;              // 0 when the file was missing
};

// What the program reads from table ZCK of the material library.
struct LibraryLookups {
    bool Opened = false;
    QStringList SteelStrands;               // Combo6(0) and Combo6(1)
    QStringList FoundationPartCodes;        // base plates, chucks, other chuck parts
    int BasePlateCount = 0, ChuckCount = 0, FoundationPartCount = 0;
};
LibraryLookups ReadLibraryLookups(const QString& libraryPath);

// The look-ups of the library found at start, read when first asked for and kept for the
// session: opening the library loads the database driver, which most starts never need
// before the window is up. No library found at start gives empty look-ups, as then.
class LibraryLookupsOnDemand {
public:
    // The library to read from; empty for none. What was read before is forgotten.
    void setLibrary(const QString& libraryPath);
    const LibraryLookups& get() const;

private:
    QString path_;
    mutable std::optional<LibraryLookups> read_;
};

// What the start-up and the option panels share: the start values of the drawing tools and
// the settings read from files.
struct ShellSettings {
    // Start values of the shared tool state.
    double AngleStep = 0.2617994;
    int AdjustedElementIndex = 0;
    double LineAngle = 0;
    int ParallelCount = 1, MemberScanSlack = 3;
    int PolygonSides = 3;
    int RingWidthAnswer = 3;        // the ring-width default, kept apart from the letter commands
    double DrawingScale = 1;
    int SnapMode = 0;
    std::array<QString, 5> InputDefaults{QStringLiteral("45"), QStringLiteral("1"), QString(), QStringLiteral("1"),
                                         QStringLiteral("5")};
    int PrintDialogMode = 7;
    int StepSize = 10, CurrentLineWidth = 20, CurrentLineStyle = 0;
    int CurrentFillStyle = 1;
    unsigned CurrentFillColor = 0;
    int ParallelSide = 1, LineSpacing = 200;
    bool KeepTemplateShape = false;

    // Files.
    std::optional<int> CircleOptionIndex;   // "yclcs.txt": the selected option of mbycl
    AdjustFormGeometry AdjustForm;
    TitleBlockData TitleBlock;
    QString ScreenExtraWidth = QStringLiteral("0"), ScreenExtraHeight = QStringLiteral("0");
    QString CaptionPrefix;

    // The material library found at start and what is looked up in it.
    QString MaterialLibraryPath, InstalledLibraryPath;
    bool LibraryFound = false;
    LibraryLookupsOnDemand Lookups;
};

// "yclcs.txt": one number. nullopt when missing or not a number.
std::optional<int> ReadCircleOption(const QString& path);

// "xgmb.txt": three numbers on one line. Missing or damaged: height = screen height in
// twips − 355, top and left 0.
AdjustFormGeometry ReadAdjustForm(const QString& path, double screenHeightTwips);
// One line, each number with a leading blank for its sign and a trailing blank.
QByteArray EncodeAdjustForm(const AdjustFormGeometry& g);
bool WriteAdjustForm(const QString& path, const AdjustFormGeometry& g);

// "cs.txt": up to nine plain lines. Missing: nothing read (LinesRead 0).
TitleBlockData ReadTitleBlock(const QString& path);
bool WriteTitleBlock(const QString& path, const std::array<QString, 8>& fields, const QString& stage);

// "screen.txt": the two correction values, as typed; "0" and "0" when missing or damaged.
std::pair<QString, QString> ReadScreenCorrection(const QString& path);
bool WriteScreenCorrection(const QString& path, const QString& extraWidth, const QString& extraHeight);

// "图标\题目.ico": items 2 and 3 of its line followed by "----". A missing or short file
// gives the program's own name.
QString ReadCaptionPrefix(const QString& path);

// "cl.ini": one quoted path; empty when missing.
QString ReadLibraryPathFile(const QString& path);
bool WriteLibraryPathFile(const QString& path, const QString& libraryPath);

// Where the material library "通用.pck" was found.
struct LibrarySearch {
    QString MaterialLibraryPath;
    QString InstalledLibraryPath;
    bool Found = false;
};

// The search order: the program folder, the install root's "常用材料库" (an empty root
// means appDir), the path in "cl.ini", then the sibling folder "QLB20\常用材料库" beside
// the program folder. A found path is written to "cl.ini".
LibrarySearch FindMaterialLibrary(const QString& appDir, const QString& installRoot);

// Writes bytes to path through a temporary file, so a failed write keeps the old file.
bool WriteSettingsFile(const QString& path, const QByteArray& bytes);
