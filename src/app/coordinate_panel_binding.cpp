#include "app/key_codes.h"
#include "app/panel_bindings.h"
#include "app/panel_group_binding.h"
#include "app/panel_view.h"
#include "editing/coordinate_panel.h"
#include "window/form1.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The GotFocus, LostFocus and KeyUp of the boxes. A box that refused its value takes the
// focus back; while that is pending, the box the user had moved to is not checked on the
// way out (it would refuse in turn and the two boxes would take the focus from each other).
class BoxEvents : public QObject {
public:
    BoxEvents(Form1& window, EditorContext& cx, std::function<void()> show)
        : QObject(&window), window_(window), cx_(cx), show_(std::move(show)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        const int i = boxOf(watched);
        if (i < 0) return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            if (i == backTo_) backTo_ = -1;
            TEX_GotFocus(cx_.panels, i);
            show_();
            break;
        case QEvent::FocusOut: focusOut(i, static_cast<QFocusEvent*>(e)->reason()); break;
        case QEvent::KeyPress: chords_.pressed(*static_cast<QKeyEvent*>(e)); break;
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            const int shift = chords_.released(*k);
            if (k->isAutoRepeat()) break;
            TEX_KeyUp(cx_.panels, i, VirtualKeyCode(*k), shift);
            show_();
            break;
        }
        default: break;
        }
        return false;
    }

private:
    int boxOf(QObject* o) const {
        for (std::size_t i = 0; i < window_.TEX.size(); ++i)
            if (window_.TEX[i] == o) return int(i);
        return -1;
    }

    void focusOut(int i, Qt::FocusReason reason) {
        // Another window (a message box, another program) taking the focus leaves the box
        // as it is: only the user moving on checks it.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
        if (checking_ || (backTo_ >= 0 && backTo_ != i)) return;
        checking_ = true;
        TEX_LostFocus(cx_, i);
        checking_ = false;
        if (cx_.panels.Coordinates.TEXFocus == i) backTo_ = i;
        show_();
    }

    Form1& window_;
    EditorContext& cx_;
    std::function<void()> show_;
    bool checking_ = false;
    int backTo_ = -1;
    KeyChords chords_;   // a letter typed with Ctrl is no hot key, whichever key comes up first
};

}  // namespace

void ConnectCoordinatePanel(Form1& window, EditorContext& cx, std::function<void()> show) {
    auto* events = new BoxEvents(window, cx, show);
    for (std::size_t i = 0; i < window.TEX.size(); ++i) {
        if (QLineEdit* box = window.TEX[i]) box->installEventFilter(events);
        // The captions carry the box's letter ("&A起点X:"): Alt and the letter lead there too.
        if (window.Lab[i] && window.TEX[i]) window.Lab[i]->setBuddy(window.TEX[i]);
    }
    for (int i = 0; i < 2; ++i)
        if (QPushButton* b = window.SCM7[std::size_t(i)])
            QObject::connect(b, &QPushButton::clicked, &window, [&cx, show, i] {
                SCM7_Click(cx, i);
                show();
            });
}

// ---- The coordinate panel's group ----

namespace {

void addCoordinateUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates&) { units.add(cx.panels.Coordinates); }

void connectCoordinateGroup(const PanelBindingParts& p) {
    ConnectCoordinateEdits(p.window, p.cx);
    ConnectCoordinatePanel(p.window, p.cx, p.show);
}

}  // namespace

const PanelGroupBinding CoordinatePanelBinding{.group = PanelGroup::Coordinates,
                                               .addUnits = addCoordinateUnits,
                                               .connect = connectCoordinateGroup};
