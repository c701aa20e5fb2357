// The project overview's reading of a page: one record per qualifying template head (and per
// concrete pole a guy template carries), a voltage for every line, pole and guy wire, and
// the sums and tables of the new items that the overview's paragraphs tell.
#pragma once

#include "common/element_record.h"
#include "common/main_material_list.h"
#include "quantities/library_session.h"
#include "quantities/template_folders.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace LineWorkKind {
enum : int { None = 0, NewLine = 1, Rebuilt = 2 };
}

// The elements the overview scans: copies of the page's records (or of a band's) in list
// 1..Count, each with the page index it came from.
struct ScanCopy {
    ElementList list;
    std::vector<int> pageIndex{0};
    int count() const { return list.Count; }
    void append(const ElementRecord& r, int index) {
        list.append(r);
        pageIndex.push_back(index);
    }
};

struct OverviewRecord {
    double Quantity = 0;
    int GroupNo = 0;
    int Status = 0;
    int Category = OverviewCategory::None;
    int Voltage = 0;
    int LineWork = LineWorkKind::None;
    int SourceIndex = 0;
    QString MainCode;
    QString Name;
};

// The number at the start of a text: the longest decimal number (sign, digits, one point)
// after leading blanks, 0 when there is none. "3*L" is 3, "1G" 1, "Y1G" 0.
double LeadingNumber(const QString& text);

// What the reading needs besides the elements.
struct OverviewSources {
    const TemplateFolders& folders;
    MaterialSource& library;
    const MainMaterialLines& mainMaterials;
    // The group number of what lies at a world point (the first element there, a composite
    // whole), nullopt when nothing does.
    std::function<std::optional<int>(WorldPoint)> groupAt;
};

struct OverviewReading {
    std::vector<OverviewRecord> records;
    QString stopMessage;   // not empty: the reading stopped here, records are incomplete
};

// Steps "records" and "voltages": the heads of the copy in scan order, their records, then
// the forward, backward, positional and sideways voltage passes and the class letters.
OverviewReading ReadOverviewRecords(const ScanCopy& copy, OverviewSources& sources);

// The sums and tables of the new (status 12) records.
struct LengthCount {
    double length = 0;
    int count = 0;
};
struct NamedCount {
    QString name;
    int count = 0;
};
struct OverviewTally {
    double L10New = 0, L10All = 0, L400New = 0, L400All = 0;
    double P10 = 0;
    int Pall = 0;
    bool NewLine10 = false, RebuiltLine10 = false, NewLine400 = false, RebuiltLine400 = false;
    std::vector<LengthCount> Poles10, Poles400;
    int Towers = 0;
    std::vector<NamedCount> Transformers, DistributionBoxes;
    int GuyWires = 0;
    QString stopMessage;
};
OverviewTally TallyOverview(const std::vector<OverviewRecord>& records, MaterialSource& library);

// "编码为：<code>--不存在！"
QString MissingCodeMessage(const QString& code);
