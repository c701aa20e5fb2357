/*
 * Carries civil values between the panel fields and head records in both directions.
 * OpenFromPreview and FillFromPickedHead choose the type first, which loads catalogue defaults,
 * and then lay the head's own quantities over them; UpdatePickedHead and UpdateBufferHeads write
 * the fields back. Both panels share text13, each from its own first field. UpdatePickedHead also
 * leaves its suffix in rkcs or gdcs, from which FillFromPickedHead fills in a head whose suffix is
 * still empty.
 */
#include "quantities/civil_panels.h"

#include "common/vb_numeric.h"
#include "quantities/civil_calculators.h"

#include <algorithm>

namespace {

constexpr int kManholeFirstField = CivilField::RoadArea;
constexpr int kTrenchFirstField = CivilField::TrenchRoadArea;
constexpr int kFirstElevationField = CivilField::RoadElevation;

void loadQuantities(CivilPanels& p, const CivilCatalogueRecord& r, int firstField) {
    // The record sets the number of fields written; the 9 or 14 quantities of a parsed record stay
    // within its panel. A missing quantity empties its field.
    for (int k = 0; k < int(r.quantities.size()); ++k) p.text13[std::size_t(firstField + k)].Caption = r.quantities[k];
}

// The head's quantities Params(3) onwards into the fields from firstField: 9 for a manhole
// head, 14 for a trench head, whatever the head holds beyond.
void fieldsFromParams(CivilPanels& p, const ElementRecord& head, int firstField, int quantities) {
    for (int k = 0; k < quantities; ++k)
        p.text13[std::size_t(firstField + k)].Caption = vbNumberText(ParamAt(head, kFirstQuantityParam + 1 + k));
}

int typeIndexOf(const ElementRecord& head) {
    const double v = ParamAt(head, 1);
    // Clamping before the cast keeps odd values within int: negatives become -1, which matches no
    // type, and huge ones 1048576. A head without parameters reads as 0, the first type.
    return int(std::clamp<std::int64_t>(vbRound(v), -1, 1 << 20));
}

void setParams(ElementRecord& head, int count, int typeIndex, const CivilPanels& p, int firstField, int quantities) {
    // Cuts or zero-fills to the fixed length. Params(2) and the values behind the quantities, such
    // as Params(12) and Params(13) of a manhole, keep what the head held.
    head.Params.resize(std::size_t(count), 0.0);
    head.Params[0] = typeIndex;
    for (int k = 0; k < quantities; ++k)
        head.Params[std::size_t(kFirstQuantityParam + k)] = Val(p.text13[std::size_t(firstField + k)].Caption);
}

QString cutAtQuestionMark(const QString& s) { return MaterialListPart(s); }

QString typeRefusal(const ComboModel& box, const QString& what) {
    if (box.Text.trimmed().isEmpty()) return QStringLiteral("没有选择%1类型，请从类型列表中选择后再更新。").arg(what);
    return QStringLiteral("%1类型「%2」不在参数表中，请从类型列表中选择后再更新。").arg(what, box.Text);
}

void fillManhole(CivilPanels& p, const ElementRecord& head, const CivilCatalogue& manholes) {
    // This must come first: it writes the catalogue defaults, which would otherwise replace the
    // head's own quantities.
    ChooseManholeType(p, typeIndexOf(head), manholes);
    fieldsFromParams(p, head, kManholeFirstField, CatalogueQuantityCount(CivilCatalogueKind::Manholes));
}

void fillTrench(CivilPanels& p, const ElementRecord& head, const CivilCatalogue& trenches) {
    ChooseTrenchType(p, typeIndexOf(head), trenches);
    fieldsFromParams(p, head, kTrenchFirstField, CatalogueQuantityCount(CivilCatalogueKind::Trenches));
}

QString trenchSuffix(const CivilPanels& p) {
    return u'?' + p.Combo14[0].Text.trimmed() + u'?' + p.Combo14[1].Text.trimmed() + u'?' + p.Text17.Caption.trimmed();
}

}  // namespace

QString CivilFieldCaption(int field) {
    // The position in this list is the field number, so the order must follow CivilField; 掘路面积
    // stands twice because each panel has its own.
    static const std::array<const char*, CivilField::Count> captions{
        "掘路面积", "坑体积", "人孔体积", "坑深度", "坑底短边长度", "坑底长边长度", "放坡系数", "左管道接口深度",
        "右管道接口深度", "掘路面积", "沟体积", "管群体积", "沟深度", "沟底宽度", "沟长度", "放坡系数", "基础宽度",
        "基础厚度", "基础体积", "包封厚度", "顶包宽度", "侧包高度", "包封砼用量", "路面现状高程", "后管道设计高程",
        "前管道设计高程", "人孔盖顶设计高程", "人孔上覆顶设计高程", "人孔底设计高程"};
    if (field < 0 || field >= CivilField::Count) return {};
    return QString::fromUtf8(captions[std::size_t(field)]);
}

QStringList RoadSurfaceTypes() {
    return {QStringLiteral("柏油路面"), QStringLiteral("砂石路面"), QStringLiteral("条石路面"), QStringLiteral("花砖路面"),
            QStringLiteral("水泥砖铺路面"), QStringLiteral("混凝土路面"), QStringLiteral("混凝土砌块路面")};
}

QStringList SoilTypes() {
    return {QStringLiteral("硬土"), QStringLiteral("软土"), QStringLiteral("坚石"), QStringLiteral("普通土"),
            QStringLiteral("沙砾土")};
}

void FillTypeBox(ComboModel& box, const CivilCatalogue& catalogue) {
    // The box lists the types in catalogue order, so a position in it can serve as the type index
    // kept in Params(1).
    box.List = catalogue.names();
    box.ItemData.clear();
    box.Text.clear();
}

void ChooseManholeType(CivilPanels& p, int index, const CivilCatalogue& manholes) {
    p.Combo10.choose(index);
    // An index outside the catalogue leaves the quantity fields as they are.
    if (const CivilCatalogueRecord* r = manholes.at(index)) loadQuantities(p, *r, kManholeFirstField);
}

void ChooseTrenchType(CivilPanels& p, int index, const CivilCatalogue& trenches) {
    p.Combo11.choose(index);
    if (const CivilCatalogueRecord* r = trenches.at(index)) loadQuantities(p, *r, kTrenchFirstField);
}

void CalculateManholePanel(CivilPanels& p) {
    const auto f = [&p](int field) -> QString& { return p.text13[std::size_t(field)].Caption; };
    const ManholeCalculation c =
        CalculateManhole(f(CivilField::PitDepth), f(CivilField::PitShortSide), f(CivilField::PitLongSide), f(CivilField::PitSlope));
    // A missing result keeps the old text. Depth 2, sides 3 and 4 and slope 0.5 give a top of 5 x
    // 6 = 30, and a volume of 2/3 x (30 + 12 + √360) cut to 40.64.
    if (c.roadArea) f(CivilField::RoadArea) = *c.roadArea;
    if (c.pitVolume) f(CivilField::PitVolume) = *c.pitVolume;
}

void CalculateTrenchPanel(CivilPanels& p) {
    const auto f = [&p](int field) -> QString& { return p.text13[std::size_t(field)].Caption; };
    const TrenchCalculation c =
        CalculateTrench(f(CivilField::TrenchDepth), f(CivilField::TrenchWidth), f(CivilField::TrenchLength),
                        f(CivilField::TrenchSlope), f(CivilField::FoundationWidth), f(CivilField::FoundationThickness));
    // Depth 2, width 1, length 10 and slope 0.5 give an area of 10 x 3 = 30 and a volume of 2 x 10
    // x 2 = 40.
    if (c.roadArea) f(CivilField::TrenchRoadArea) = *c.roadArea;
    if (c.trenchVolume) f(CivilField::TrenchVolume) = *c.trenchVolume;
    f(CivilField::FoundationVolume) = c.foundationVolume;
}

void OpenFromPreview(CivilPanels& p, const ElementList& buffer, const CivilCatalogue& manholes,
                     const CivilCatalogue& trenches) {
    // Every civil head fills the same fields, so with several of one kind the last one stays in
    // the panel. The road, soil and thickness fields of a trench are not touched.
    for (int i = 1; i <= buffer.Count; ++i) {
        const ElementRecord& r = buffer[i];
        const CivilKind kind = CivilKindOf(r);
        if (IsManholeOrHandHole(kind)) {
            fillManhole(p, r, manholes);
            for (int f = kFirstElevationField; f < CivilField::Count; ++f) p.text13[std::size_t(f)].Caption.clear();
        } else if (kind == CivilKind::DuctTrench) {
            fillTrench(p, r, trenches);
        }
    }
}

QString ManholePanelCaption(const QString& number) {
    return kManholePanelCaption + QStringLiteral("：") + (number.isEmpty() ? QStringLiteral("无编号的人孔") : number);
}

CivilKind FillFromPickedHead(CivilPanels& p, ElementRecord& head, const CivilCatalogue& manholes,
                             const CivilCatalogue& trenches) {
    const CivilKind kind = CivilKindOf(head);
    if (IsManholeOrHandHole(kind)) {
        fillManhole(p, head, manholes);
        // A head without a suffix gets the empty one here and shows blank elevations; the
        // remembered rkcs comes in only when a head already carries an empty suffix.
        if (!head.Text.contains(u'?')) {
            for (int f = kFirstElevationField; f < CivilField::Count; ++f) p.text13[std::size_t(f)].Caption.clear();
            head.Text += kEmptyManholeSuffix;
        } else {
            QString s = head.Text.mid(head.Text.indexOf(u'?') + 1);
            // The first "?" is already cut off, so six empty elevations read as five marks; mid(1)
            // drops the same leading mark from rkcs.
            if (s == QStringLiteral("?????") && !p.rkcs.isEmpty()) s = p.rkcs.mid(1);
            const QStringList parts = s.split(u'?');
            for (int k = 0; k < 5; ++k) p.text13[std::size_t(kFirstElevationField + k)].Caption = parts.value(k);
            // Anything past the sixth field stays with it: "1?2?3?4?5?6?7" puts "6?7" here.
            p.text13[CivilField::FloorElevation].Caption = parts.mid(5).join(u'?');
        }
    } else if (kind == CivilKind::DuctTrench) {
        fillTrench(p, head, trenches);
        // Appending before the suffix is read lets a trench without one take the remembered gdcs
        // at once, unlike a manhole.
        if (!head.Text.contains(u'?')) head.Text += kEmptyTrenchSuffix;
        QString s = head.Text.mid(head.Text.indexOf(u'?') + 1);
        if (s == QStringLiteral("??") && !p.gdcs.isEmpty()) s = p.gdcs.mid(1);
        const QStringList parts = s.split(u'?');
        p.Combo14[0].Text = parts.value(0);
        p.Combo14[1].Text = parts.value(1);
        p.Text17.Caption = parts.mid(2).join(u'?');
        // An empty thickness is offered as 0.5, whether it came from the head or from gdcs.
        if (p.Text17.Caption.isEmpty()) p.Text17.Caption = QStringLiteral("0.5");
    }
    return kind;
}

// Works on a copy of source and leaves the replacing to the caller. A record that is no civil head
// returns with neither refusal nor update.
HeadUpdateResult UpdatePickedHead(CivilPanels& p, const ElementRecord& source) {
    HeadUpdateResult result;
    const CivilKind kind = CivilKindOf(source);
    ElementRecord head = source;
    // The old suffix has to go first, or the new one would be appended behind it.
    head.Text = cutAtQuestionMark(head.Text);
    if (IsManholeOrHandHole(kind)) {
        if (p.Combo10.index() < 0) {
            result.refusal = typeRefusal(p.Combo10, QStringLiteral("人孔"));
            return result;
        }
        setParams(head, kManholeParamCount, p.Combo10.index(), p, kManholeFirstField,
                  CatalogueQuantityCount(CivilCatalogueKind::Manholes));
        QString suffix;
        for (int f = kFirstElevationField; f < CivilField::Count; ++f) {
            QString& field = p.text13[std::size_t(f)].Caption;
            // Clearing the panel field itself keeps panel and record alike, and as a number holds
            // no "?", the suffix always has six fields.
            if (!IsPlainNumber(field)) field.clear();
            suffix += u'?' + field;
        }
        head.Text += suffix;
        // Six empty elevations forget the remembered ones, so the next empty head stays blank.
        p.rkcs = suffix == kEmptyManholeSuffix ? QString() : suffix;
        result.update = HeadUpdate{head, CivilTypeLabel(p.Combo10.Text.trimmed())};
    } else if (kind == CivilKind::DuctTrench) {
        if (p.Combo11.index() < 0) {
            result.refusal = typeRefusal(p.Combo11, QStringLiteral("管沟"));
            return result;
        }
        setParams(head, kTrenchParamCount, p.Combo11.index(), p, kTrenchFirstField,
                  CatalogueQuantityCount(CivilCatalogueKind::Trenches));
        // A "?" typed into a box would otherwise add a field to the suffix and shift those behind
        // it.
        for (ComboModel& c : p.Combo14) c.Text = cutAtQuestionMark(c.Text);
        if (!IsPlainNumber(p.Text17.Caption)) p.Text17.Caption.clear();
        p.gdcs = trenchSuffix(p);
        head.Text += p.gdcs;
        result.update = HeadUpdate{head, CivilTypeLabel(p.Combo11.Text.trimmed())};
    }
    return result;
}

int LabelTextIndex(const ElementList& list, int head, int count) {
    const int last = LastMemberOf(list, head, count);
    for (int j = head + 1; j <= last; ++j)
        if (list[j].Kind == ElementKind::Text && list[j].Role != ElementRole::Span) return j;
    // Records start at 1, so 0 can mean that the template has no label text.
    return 0;
}

// The first pass only looks for what is needed, so a refusal leaves the buffer untouched: a
// template with a manhole and a trench is not half updated when just one type is chosen.
BufferUpdateResult UpdateBufferHeads(CivilPanels& p, ElementList& buffer) {
    BufferUpdateResult result;
    bool manholes = false, trenches = false;
    for (int i = 1; i <= buffer.Count; ++i) {
        const CivilKind k = CivilKindOf(buffer[i]);
        manholes = manholes || IsManholeOrHandHole(k);
        trenches = trenches || k == CivilKind::DuctTrench;
    }
    if (manholes && p.Combo10.index() < 0) result.refusal = typeRefusal(p.Combo10, QStringLiteral("人孔"));
    else if (trenches && p.Combo11.index() < 0) result.refusal = typeRefusal(p.Combo11, QStringLiteral("管沟"));
    if (!result.refusal.isEmpty()) return result;
    for (int i = 1; i <= buffer.Count; ++i) {
        ElementRecord& r = buffer[i];
        const CivilKind k = CivilKindOf(r);
        if (IsManholeOrHandHole(k)) {
            // Manhole heads get new parameters only; their text, elevations included, stays,
            // whereas a trench has its suffix replaced.
            setParams(r, kManholeParamCount, p.Combo10.index(), p, kManholeFirstField,
                      CatalogueQuantityCount(CivilCatalogueKind::Manholes));
        } else if (k == CivilKind::DuctTrench) {
            setParams(r, kTrenchParamCount, p.Combo11.index(), p, kTrenchFirstField,
                      CatalogueQuantityCount(CivilCatalogueKind::Trenches));
            r.Text = cutAtQuestionMark(r.Text) + trenchSuffix(p);
        } else {
            continue;
        }
        ++result.updated;
    }
    return result;
}

QString NextInEnterChain(const QString& control) {
    // The Enter order differs from the field numbers: elevations go 23, 26, 27, 25, 24, 28 and
    // then back to 0.
    static const std::array<int, 13> manhole{0, 1, 2, 3, 4, 5, 6, 23, 26, 27, 25, 24, 28};
    static const std::array<int, 14> trench{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 19, 20, 21};
    const auto field = [](int i) { return QStringLiteral("text13(%1)").arg(i); };
    for (std::size_t k = 0; k < manhole.size(); ++k)
        if (control == field(manhole[k])) return field(manhole[(k + 1) % manhole.size()]);
    // In the trench panel 22 comes between 18 and 19; after 21 the chain passes through both
    // Combo14 boxes and Text17 before returning to field 9.
    for (std::size_t k = 0; k < trench.size(); ++k)
        if (control == field(trench[k])) return k + 1 < trench.size() ? field(trench[k + 1]) : QStringLiteral("Combo14(0)");
    if (control == QStringLiteral("Combo14(0)")) return QStringLiteral("Combo14(1)");
    if (control == QStringLiteral("Combo14(1)")) return QStringLiteral("Text17");
    if (control == QStringLiteral("Text17")) return field(9);
    return {};
}
