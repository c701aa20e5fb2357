// The panel "查找替换当前页的模板" of the quantities tool: what its controls hold, and what its
// buttons, options and boxes do. Picking templates and number labels on the canvas fills it
// (the quantities tool's click); its buttons find, replace and count (template_find.h,
// template_count_label.h). The caption of "全部替换(A" follows from whether a band chose the
// heads to replace.
#pragma once

#include "editing/editor_context.h"
#include "editing/combo_model.h"
#include "editing/panel_fields.h"
#include "quantities/template_find.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

inline const QString kFindPanelTitle15 = QStringLiteral("查找替换当前页的模板");
inline const QString kNoSuchTemplate = QStringLiteral("无此模板");

// A panel unit (editing/panel_fields.h) held by the quantities group (QuantitiesState::panel):
// the find box Text4(3), the replacement list Combo16 (the models of the find template's
// sub-folder), the number range Text4(2) "至" Text4(4), usable once a number label was
// picked, the options Option5, the name a count was made for (FindCountName, the original
// program's second Label5(0)), the count button Image3 and the buttons Command1(6..9).
struct TemplateFindPanel {
    Control Text4_3;                 // "查找模板": the find name
    ComboModel Combo16{.Enabled = false};                // "替换模板": usable once a template was picked
    Control Text4_2{QString(), true, false};    // the number range, usable after a number label was picked
    Control Text4_4{QString(), true, false};    // "至"
    // 0 "编号" (usable with the range), 1 "点选", 2 "框选"; none ticked at first.
    std::array<Toggle, 3> Option5{Toggle{false, true, false}, Toggle{}, Toggle{}};
    Control FindCountName{QString(), false};     // after a count: the find name, shown
    Control Image3{QStringLiteral("Σ")};         // counts the templates found or sums the line lengths
    // 6 "查    找(C", 7 "替 换(回车", 8 replace all (its caption says whether a band chose
    // the heads: chooseHeadsByBand), 9 "从头开始(S".
    std::array<Control, 4> Command1{Control{QStringLiteral("查    找(C")}, Control{QStringLiteral("替 换(回车")},
                                    Control{QStringLiteral("全部替换(A")}, Control{QStringLiteral("从头开始(S")}};
    bool boxReplace = false;         // a band chose the heads: "框选替换(A"
    TemplateFindState find;
    std::vector<int> FoundHeadIndexes;   // the template heads the last band caught

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Text4_3"), ControlKind::Box, p.Text4_3...);
        f(QStringLiteral("Combo16"), ControlKind::Combo, p.Combo16...);
        f(QStringLiteral("Text4_2"), ControlKind::Box, p.Text4_2...);
        f(QStringLiteral("Text4_4"), ControlKind::Box, p.Text4_4...);
        for (std::size_t i = 0; i < 3; ++i) f(ControlName("Option5", int(i)), ControlKind::Option, p.Option5[i]...);
        f(QStringLiteral("FindCountName"), ControlKind::Label, p.FindCountName...);
        f(QStringLiteral("Image3"), ControlKind::Sign, p.Image3...);
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("Command1", int(i) + 6), ControlKind::Button, p.Command1[i]...);
    }

    // The range boxes and the option "编号" are usable together.
    bool rangeEnabled() const { return Text4_2.Enabled; }
    void enableRange(bool on) { Text4_2.Enabled = Text4_4.Enabled = Option5[0].Enabled = on; }
    // The option ticked (FindOption), -1 none.
    int option() const {
        for (int i = 0; i < 3; ++i)
            if (Option5[std::size_t(i)].Value) return i;
        return -1;
    }
    void chooseOption(int index) {
        for (int i = 0; i < 3; ++i) Option5[std::size_t(i)].Value = i == index;
    }
    // The name a count was made for, shown while it is not empty.
    void showCountName(const QString& name) { FindCountName = {name, !name.isEmpty()}; }
    TemplateFindQuery query() const {
        return {Text4_3.Caption, Text4_2.Caption, Text4_4.Caption, rangeEnabled() && option() != 1};
    }
    QString replaceAllCaption() const {
        return boxReplace ? QStringLiteral("框选替换(A") : QStringLiteral("全部替换(A");
    }
    // Whether a band chose the heads to replace, and the replace-all button's caption with it.
    void chooseHeadsByBand(bool chosen) {
        boxReplace = chosen;
        Command1[2].Caption = replaceAllCaption();
    }
};

// The buttons Command1(6..9) of the panel.
namespace FindPanelButton {
enum : int { Find = 6, Replace = 7, ReplaceAll = 8, StartOver = 9 };
}

struct FindPanelContext {
    EditorContext& cx;
    TemplateFindPanel& panel;
    QString appDir;
    bool keepShape = false;   // KeepTemplateShape: replacing changes only the texts
};

// Command1(index) for 6..9. Returns how many templates were replaced.
int FindPanelButton_Click(FindPanelContext& f, int index);
// Option5(index): "点选" gives the replace-all button its plain caption back.
void Option5_Click(TemplateFindPanel& panel, int index);
// A double click on Text4(3) empties it; on a range box empties and disables both.
void FindPanelBox_DblClick(TemplateFindPanel& panel, int index);
// Image3: the count or sum label for the next click of the quantities tool to place
// (PendingLabelText), or the message why not.
void Image3_Click(FindPanelContext& f, const ElementList& boxed);

// A template head picked while the find box is empty: its name and the models of its
// sub-folder fill the panel ("无此模板" when the library has no file of that name); the
// templates of the name are marked. Returns the tab of the main-material pick list to show
// (0..3), or -1 for none.
int FillFindPanelFromHead(FindPanelContext& f, int head);
// A number label picked: the lower bound first, then the upper.
void FillFindPanelFromNumber(TemplateFindPanel& panel, const QString& number);
// A template head picked with "点选" on and a model chosen: it is replaced at once and the
// next of the name found. Returns whether it was replaced.
bool ReplacePickedTemplate(FindPanelContext& f, int head);
// The label a count prepared (PendingLabelText), placed at the clicked point as a text of
// its own in the style of the page's first text, 2 mm high, black. False when none waits.
bool PlacePendingLabel(EditorContext& cx, WorldPoint at);
// A band caught records: the heads among them, and the replace-all caption.
void FindPanelBand(TemplateFindPanel& panel, const ElementList& page, const std::vector<int>& caught);
