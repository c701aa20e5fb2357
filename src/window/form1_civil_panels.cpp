// The two civil calculators as the user sees them: a vertical caption at the left edge, then
// rows of captioned fields in the order the catalogue records hold them, the buttons at the
// right of the last row.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "quantities/civil_panels.h"
#include "window/form1.h"
#include "window/panel_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// The vertical caption, one character a line; the editor's binding opens the catalogue file
// on a double click.
class VerticalCaption final : public QLabel {
public:
    VerticalCaption(const QString& text, QWidget* parent) : QLabel(parent) {
        QString lines;
        for (const QChar c : text) lines += QString(c) + u'\n';
        setText(lines.trimmed());
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::Box);
        setToolTip(QStringLiteral("双击打开参数文件"));
        setFixedWidth(22);
    }
};

// One captioned field: the caption above its box, as the calculators lay them out.
QWidget* field(QWidget* parent, const QString& caption, QWidget* box) {
    auto* cell = new QWidget(parent);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* label = new QLabel(caption, cell);
    // A long caption takes two lines rather than widen its column past the panel column.
    label->setWordWrap(true);
    label->setMaximumWidth(86);
    v->addWidget(label);
    box->setParent(cell);
    v->addWidget(box);
    return cell;
}

QLineEdit* numberBox(PanelWidgets& made, const QString& name) {
    QLineEdit* b = made.take<QLineEdit>(name);
    b->setFixedWidth(86);
    return b;
}


struct Row {
    std::vector<QWidget*> cells;
};

// The cells of the rows, in their order, three to a grid row right of the vertical caption,
// so that the panel keeps to the width of the panel column; a cell wider than one column
// (a type list) takes two.
void layOut(FloatingPanel* p, QLabel* caption, const std::vector<Row>& rows) {
    constexpr int kColumns = 3;
    auto* body = new QWidget(p);
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(caption);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int row = 0, column = 0;
    for (const Row& r : rows)
        for (QWidget* cell : r.cells) {
            const int span = cell->sizeHint().width() > 120 ? 2 : 1;
            if (column + span > kColumns) {
                ++row;
                column = 0;
            }
            grid->addWidget(cell, row, column, 1, span);
            column += span;
        }
    h->addLayout(grid);
    p->body()->addWidget(body);
}

}  // namespace

void Form1::buildCivilPanels() {
    CivilPanelControls& c = civilPanels;
    FloatingPanel* m = makePanel(PanelId::ManholeParams, QStringLiteral("人孔参数"));
    FloatingPanel* t = makePanel(PanelId::TrenchParams, QStringLiteral("管沟参数"));
    // Both panels' controls from the one descriptor; each row below takes its own.
    PanelWidgets made = PanelWidgets::make<CivilPanels>(m);
    for (int i = 0; i < CivilField::Count; ++i) c.text13[std::size_t(i)] = numberBox(made, ControlName("text13", i));
    // Each field under the caption of its index.
    const auto f = [&c](QWidget* parent, int i) { return field(parent, CivilFieldCaption(i), c.text13[std::size_t(i)]); };
    c.Combo10 = made.take<QComboBox>(QStringLiteral("Combo10"));
    c.Combo10->setMinimumWidth(190);
    c.Command13 = made.take<QPushButton>(QStringLiteral("Command13"));
    c.Command17 = made.take<QPushButton>(QStringLiteral("Command17"));
    c.Command16 = made.take<QPushButton>(QStringLiteral("Command16"));
    c.Text14 = named(new VerticalCaption(QStringLiteral("人孔参数"), m), QStringLiteral("Text14"));
    layOut(m, c.Text14,
           {{{field(m, QStringLiteral("人孔类型"), c.Combo10), f(m, 0), f(m, 1), f(m, 2)}},
            {{f(m, 3), f(m, 4), f(m, 5), f(m, 6)}},
            {{f(m, 23), f(m, 26), f(m, 27)}},
            {{f(m, 25), f(m, 24), f(m, 28)}},
            {{f(m, 7), f(m, 8), c.Command13, c.Command17, c.Command16}}});

    c.Combo11 = made.take<QComboBox>(QStringLiteral("Combo11"));
    c.Combo11->setMinimumWidth(190);
    for (int i = 0; i < 2; ++i) {
        c.Combo14[std::size_t(i)] = made.take<QComboBox>(ControlName("Combo14", i));
        // A surface or soil of the head is shown as written there, even one of the list.
        ShowTextAsTyped(c.Combo14[std::size_t(i)]);
    }
    c.Text17 = numberBox(made, QStringLiteral("Text17"));
    c.Command14 = made.take<QPushButton>(QStringLiteral("Command14"));
    c.Command15 = made.take<QPushButton>(QStringLiteral("Command15"));
    c.Command18 = made.take<QPushButton>(QStringLiteral("Command18"));
    c.Text15 = named(new VerticalCaption(QStringLiteral("管沟参数"), t), QStringLiteral("Text15"));
    layOut(t, c.Text15,
           {{{field(t, QStringLiteral("管沟类型"), c.Combo11), f(t, 9), f(t, 10), f(t, 11)}},
            {{f(t, 12), f(t, 13), f(t, 14), f(t, 15)}},
            {{f(t, 16), f(t, 17), f(t, 18), f(t, 22)}},
            {{f(t, 19), f(t, 20), f(t, 21)}},
            {{field(t, QStringLiteral("路面形式"), c.Combo14[0]), field(t, QStringLiteral("土质"), c.Combo14[1]),
              field(t, QStringLiteral("管道厚度"), c.Text17), c.Command14, c.Command15, c.Command18}}});
    // The manhole panel's caption strip is the descriptor's caption: it names the manhole the
    // panel edits.
    delete made.take<QLabel>(QStringLiteral("ManholeCaption"));
    if (auto* strip = m->findChild<QLabel*>(QStringLiteral("caption"), Qt::FindDirectChildrenOnly))
        strip->setObjectName(QStringLiteral("ManholeCaption"));
    made.placeRest(t->body());
    // Over the canvas's top left; the trench panel goes just below the manhole panel when it
    // first opens (placeFloatingPanel). Each is sized as it opens.
    m->move(40, 20);
    m->hide();
    t->hide();
}
