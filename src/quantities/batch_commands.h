// The pop-up menu "模板材料处理" of the quantities tool: values of one reference template
// carried into the templates a band caught (soil class, item list, main quantity, number of
// circuits of a line). The heads a band caught are remembered by page index and group, and
// every command reads and writes the heads as the page holds them when it runs: edits made
// since the band are kept, and a head that moved is found again by its group.
#pragma once

#include <QHash>

#include <utility>
#include <vector>

#include "common/element_record.h"
#include "quantities/pole_status.h"
#include "quantities/template_folders.h"

#include <QString>

#include <functional>
#include <vector>

enum class BatchCommand {
    UnifySoil,          // cd_tytz     "框选-统一土质"
    SameItems,          // cd_fcty     "框选-相同模板-附材统一"
    SameMain,           // cd_zcty     "框选-相同模板-主材量统一"
    AllItems,           // cd_syfcty   "框选-所有模板-附材统一"
    AllMain,            // cd_syzcty   "框选-所有模板-主材量统一"
    DoubleCircuit,      // cd_zcshuangh "框选-相同模板-主材量双回"
    TripleCircuit,      // cd_zcsanh   "框选-相同模板-主材量三回"
    QuadrupleCircuit,   // cd_zcsih    "框选-相同模板-主材量四回"
};

// A template head a band caught: where it stood and which head of its group it was.
struct FoundHead {
    int index = 0;
    int groupNo = 0;
    int ordinal = 0;   // how many template heads of its group stand before it
    bool operator==(const FoundHead&) const = default;
};

// The template heads among the selected page indexes, in selection order.
std::vector<FoundHead> CollectFoundHeads(const ElementList& page, int count, const std::vector<int>& selected);

// The template heads of a page with their ordinals, read in one pass: a band of thousands
// of heads is found again without a pass over the page for each.
class HeadOrdinals {
public:
    HeadOrdinals(const ElementList& page, int count);
    // How many template heads of its group stand before the head at index; -1 for a record
    // that is not a template head.
    int ordinalOf(int index) const;
    // Where a found head stands now: its index while the record there is still a template
    // head of its group, else the ordinal-th template head of its group; 0 when there is none.
    int resolve(const FoundHead& head) const;

private:
    const ElementList& page_;
    std::vector<int> ordinal_;
    QHash<std::pair<int, int>, int> byGroup_;   // (group, ordinal) -> index
};

// The quantity with its number of conductors set to n: the digits in front of "*L" become
// n, a marker letter before them stays; written in upper case. Unchanged without "*L".
QString WithConductorCount(const QString& quantity, int n);

// The connecting-line width of the head at index h: the first connecting line after it
// before the next template head, 40 when there is none.
int ConnectingLineWidth(const ElementList& page, int count, int h);

struct BatchRun {
    const ElementList& page;
    int count = 0;
    int reference = 0;                 // BatchHeadIndex, resolved
    std::vector<int> targets;          // the found heads, resolved (0 = gone)
    const TemplateFolders& folders;
    // A Yes/No question titled "请选择"; true for Yes.
    std::function<bool(const QString& question)> confirm;
    // Called before the k-th target is worked out; false once the user stopped the command.
    // Empty: it runs to its end.
    std::function<bool(int k)> going = {};
};

// The new texts of the targets a command changes; nothing when the reference is not a
// complete list, a question is answered No or the command was stopped.
std::vector<ListChange> RunBatchCommand(const BatchRun& run, BatchCommand command);

// The captions and control names of the menu, in menu order.
struct BatchMenuItem {
    BatchCommand command;
    const char* control;
    const char* caption;
};
const std::vector<BatchMenuItem>& BatchMenuItems();
