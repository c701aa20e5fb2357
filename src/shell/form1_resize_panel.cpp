// The resize panel shzp(12): "修改字大小" or "修改线宽", the boxes for the sizes in mm set
// into the blanks of their captions, as the commands word them ("将 … mm的", "字放缩到 … mm").
#include "shell/floating_panel.h"
#include "shell/form1.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A caption with a box over its blank: the box starts after the caption's first words.
QWidget* captionWithBox(QWidget* parent, QLabel* caption, QLineEdit* box, const QString& before) {
    auto* row = new QWidget(parent);
    caption->setParent(row);
    box->setParent(row);
    const QFontMetrics fm(caption->font());
    const int left = fm.horizontalAdvance(before), boxWidth = 44, height = fm.height() + 8;
    caption->setGeometry(0, 0, fm.horizontalAdvance(QStringLiteral("字放缩到     mm的")) + 4, height);
    box->setGeometry(left, 0, boxWidth, height);
    row->setFixedSize(caption->width(), height);
    return row;
}

}  // namespace

void Form1::buildResizePanel() {
    FloatingPanel* p = makePanel(12, QStringLiteral("字、线放缩"));
    ResizePanel.Label6_5 = new QLabel(p);
    ResizePanel.Label6_5->setObjectName(QStringLiteral("Label6_5"));
    p->body()->addWidget(ResizePanel.Label6_5);
    for (int i = 0; i < 2; ++i) {
        ResizePanel.Text7[std::size_t(i)] = new QLineEdit(p);
        ResizePanel.Text7[std::size_t(i)]->setObjectName(QStringLiteral("Text7_%1").arg(i));
    }
    auto* from = new QLabel(QStringLiteral("将         mm的"), p);
    p->body()->addWidget(captionWithBox(p, from, ResizePanel.Text7[0], QStringLiteral("将 ")));
    ResizePanel.Label6_6 = new QLabel(p);
    ResizePanel.Label6_6->setObjectName(QStringLiteral("Label6_6"));
    p->body()->addWidget(captionWithBox(p, ResizePanel.Label6_6, ResizePanel.Text7[1], QStringLiteral("字放缩到 ")));
    p->hide();
}
