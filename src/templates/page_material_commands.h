// The adjust form's commands that carry a value of the adjusted template into other template
// heads of the current page (主材量统一, 自维附材统一, 同杆架设, 当前附材量统一, 统一土质).
// They compute the new texts only; the window applies them as one edit step. A page holds
// thousands of templates, so each steps the progress it is given over the heads it visits;
// once the user stops it, it gives no change at all and the page stays as it was. Every head keeps
// what the command does not set: its construction status ("Y"/"C"), the "[-" of its own
// entries and their class letters, the civil fields behind its list, and all of its list
// when its library template cannot be found.
#pragma once

#include "common/prompts.h"
#include "editing/page_templates_progress.h"
#include "templates/adjust_grid.h"

#include <functional>
#include <optional>

// The number of fields of the library list of a template name (DymxF1), nullopt when the
// library has no such template.
using StandardLength = std::function<std::optional<int>(const QString& templateName)>;

// Q of "主材量统一": row 1's quantity and its class letter.
QString MainQuantityValue(const AdjustGrid& grid);
// S: the self-maintained items, "code[-quantity<class>" joined by ",", taken from every
// entry row without reference, and from every quota row ("D") once S has begun.
QString OwnItemsList(const AdjustGrid& grid);

// "同杆架设" heads: role-0 template heads with two connecting lines among their members, and
// the head right after such a head with none of its own. With a name, heads of other
// templates break a pair.
std::vector<int> JointlyErectedHeads(const ElementList& page, int count, const QString& sameName);

// A head's field 4 set to Q, keeping its own status marker ("Y"/"C" with its "-").
QString WithMainQuantity(const QString& headText, const QString& Q);
// A head's items after its standard (its first standardLength fields) replaced by S;
// nullopt when the head has fewer fields than that, which leaves it as it is.
std::optional<QString> WithItemList(const QString& headText, int standardLength, const QString& S);
// The first entry of code set to the amount Q (marker and amount, as the grid shows it),
// keeping the entry's "[-", its status marker and its class letter; nullopt when the head
// has no such entry.
std::optional<QString> WithEntryQuantity(const QString& headText, const QString& code, const QString& Q);


// The commands. name is the adjusted template's name (field 0 of its list). progress, when
// given, is stepped head by head (its total set to the heads visited); a stop gives nothing.
PageTextChanges UnifyMainQuantity(const ElementList& page, int count, const QString& name, const QString& Q,
                                  ProgressScope* progress = nullptr);
PageTextChanges UnifyOwnItems(const ElementList& page, int count, const QString& name, const QString& S,
                              const StandardLength& standardLength, ProgressScope* progress = nullptr);
// sameName empty: every jointly erected head.
PageTextChanges UnifyJointOwnItems(const ElementList& page, int count, const QString& sameName, const QString& S,
                                   const StandardLength& standardLength, ProgressScope* progress = nullptr);
// name empty: every template head.
PageTextChanges UnifyEntryQuantity(const ElementList& page, int count, const QString& name, const QString& code,
                                   const QString& Q, ProgressScope* progress = nullptr);
PageTextChanges UnifySoil(const ElementList& page, int count, const QString& soil, ProgressScope* progress = nullptr);

// The questions, in the words the user confirms.
QString UnifyMainQuestion(const QString& name, const QString& Q);
QString UnifyOwnItemsQuestion(const QString& name, const QString& S);
QString UnifyJointQuestion(const QString& sameName);
QString UnifyEntryQuestion(const QString& name, const QString& itemName, const QString& Q);
QString UnifySoilQuestion(const QString& soil);
inline const QString kNoOwnItems = QStringLiteral("当前模板没有自维附材!");
