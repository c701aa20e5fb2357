#include "quantities/profile_command.h"

#include "common/prompts.h"
#include "quantities/civil_catalogue.h"

#include <algorithm>

namespace {

// A band beyond this many metres is a typing error in an elevation, not a profile.
constexpr int kMaxBandMetres = 500;

}  // namespace

std::int32_t NextFreeGroupNo(const ElementList& page, int count) {
    std::int32_t last = 0;
    for (int i = 1; i <= count; ++i) last = std::max(last, page[i].GroupNo);
    return last + 1;
}

std::vector<ElementRecord> MakeElevationProfile(const ElementList& selection, int count, std::int32_t firstGroupNo,
                                                const QString& scaleText, const QString& appDir,
                                                ProfileTextMeasure& measure, Prompts& prompts) {
    if (!HoldsManholeHead(selection, count)) {
        prompts.showMessage(QStringLiteral("请选择人孔和管道"), QStringLiteral("选择错误"), Icon::Critical);
        return {};
    }
    const ProfileScale scale = ProfileScaleFromText(scaleText);
    if (!scale.S) {
        prompts.showMessage(scale.problem, QStringLiteral("错误提示"), Icon::Critical);
        return {};
    }
    const CivilCatalogue catalogue = ReadCivilCatalogue(appDir, CivilCatalogueKind::Manholes);
    if (!catalogue.problems.isEmpty())
        prompts.showMessage(catalogue.problems.join(u'\n'), QStringLiteral("参数文件有误"), Icon::Warning);
    const ManholeSpecLookup specOf = [&catalogue](int index) {
        const CivilCatalogueRecord* r = catalogue.at(index);
        return r ? CivilTypeSize(r->name) : QString();
    };
    std::vector<ProfileRow> rows;
    if (!CollectManholeRows(selection, count, specOf, rows, prompts) || rows.empty()) {
        prompts.showMessage(QStringLiteral("参数有错"), QStringLiteral("错误提示"), Icon::Critical);
        return {};
    }
    const double v = ReadProfileFactor(appDir);
    const ProfileFrame frame = MakeProfileFrame(rows, *scale.S, v, measure);
    if (frame.Top - frame.Bot > kMaxBandMetres) {
        prompts.showMessage(QStringLiteral("人孔的设计高程相差%1米，超出高程图的范围（%2米以内），请检查人孔参数。")
                                .arg(frame.Top - frame.Bot)
                                .arg(kMaxBandMetres),
                            QStringLiteral("错误提示"), Icon::Critical);
        return {};
    }
    return BuildElevationProfile(rows, *scale.S, v, firstGroupNo, measure);
}
