// The resize panel shzp(PanelId::Resize): "修改字大小" or "修改线宽", the boxes for the sizes in mm set
// into the blanks of their captions, as the commands word them ("将 … mm的", "字放缩到 … mm").
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A caption whose run of blanks after its first `words` characters holds a box, as the
// commands word it. The caption is set in a fixed-pitch CJK face, where a blank is half a
// character wide as in the faces the captions were written for, so the blanks leave room
// for the box.
QWidget* captionWithBox(QWidget* parent, QLabel* caption, QLineEdit* box, int words, int blanks) {
    auto* row = new QWidget(parent);
    caption->setParent(row);
    box->setParent(row);
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    caption->setFont(font);
    box->setFont(font);
    const QFontMetrics fm(font);
    const int cell = fm.horizontalAdvance(QChar(0x5B57)), blank = fm.horizontalAdvance(QLatin1Char(' '));
    const int left = words * cell + blank / 2, height = fm.height() + 8;
    const int width = words * cell + blanks * blank + fm.horizontalAdvance(QStringLiteral("mm的")) + 2;
    caption->setGeometry(0, 0, width, height);
    box->setGeometry(left, 0, (blanks - 1) * blank, height);
    box->setTextMargins(0, 0, 0, 0);
    row->setFixedSize(width, height);
    return row;
}

}  // namespace

void Form1::buildResizePanel() {
    FloatingPanel* p = makePanel(PanelId::Resize, QStringLiteral("字、线放缩"));
    ResizePanel.Label6_5 = new QLabel(p);
    ResizePanel.Label6_5->setObjectName(QStringLiteral("Label6_5"));
    p->body()->addWidget(ResizePanel.Label6_5);
    for (int i = 0; i < 2; ++i) {
        ResizePanel.Text7[std::size_t(i)] = new QLineEdit(p);
        ResizePanel.Text7[std::size_t(i)]->setObjectName(QStringLiteral("Text7_%1").arg(i));
    }
    auto* from = new QLabel(QStringLiteral("将         mm的"), p);
    p->body()->addWidget(captionWithBox(p, from, ResizePanel.Text7[0], 1, 9));
    ResizePanel.Label6_6 = new QLabel(p);
    ResizePanel.Label6_6->setObjectName(QStringLiteral("Label6_6"));
    p->body()->addWidget(captionWithBox(p, ResizePanel.Label6_6, ResizePanel.Text7[1], 4, 5));
    ResizePanel.Command7_0 = new QPushButton(QStringLiteral("全部修改"), p);
    ResizePanel.Command7_0->setObjectName(QStringLiteral("Command7_0"));
    ResizePanel.Command7_0->setAutoDefault(false);
    p->body()->addWidget(ResizePanel.Command7_0);
    // Over the canvas's top left corner, clear of the zoom controls and the rulers.
    p->move(60, 64);
    p->hide();
}
