#include "quantities/profile_command.h"

#include "common/prompts.h"
#include "quantities/civil_catalogue.h"

#include <QStringList>

#include <algorithm>

namespace {

// A band beyond this many metres is a typing error in an elevation, not a profile.
constexpr int kMaxBandMetres = 500;

// What is missing from the rows: each manhole without elevations, without a number or with
// the number of another, one line each ("第2个人孔（1#）：没有设计高程，编号重复"). Empty
// when nothing is.
QStringList missingData(const std::vector<ProfileRow>& rows) {
    QStringList lines;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ProfileRow& r = rows[k];
        QStringList lacks;
        if (!r.ElevationsTyped) lacks << QStringLiteral("没有设计高程");
        if (r.ManholeLabel.trimmed().isEmpty()) {
            lacks << QStringLiteral("没有编号");
        } else {
            const auto same = std::count_if(rows.begin(), rows.end(), [&r](const ProfileRow& o) {
                return o.ManholeLabel.trimmed() == r.ManholeLabel.trimmed();
            });
            if (same > 1) lacks << QStringLiteral("编号重复");
        }
        if (lacks.isEmpty()) continue;
        const QString name = r.ManholeLabel.trimmed().isEmpty() ? QString() : QStringLiteral("（%1）").arg(r.ManholeLabel.trimmed());
        lines << QStringLiteral("第%1个人孔%2：%3").arg(k + 1).arg(name, lacks.join(QStringLiteral("，")));
    }
    return lines;
}

}  // namespace

QString ProfileMissingDataQuestion(const QStringList& lines) {
    return QStringLiteral("以下人孔的数据不全，高程图将按 0 高程和所示编号绘制：\n") + lines.join(u'\n') +
           QStringLiteral("\n\n仍然绘制高程图吗？");
}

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
    // Empty elevations read as zeros and a template's own "1#" stands in every copy of it: a
    // profile drawn from them looks finished. The user is told what is missing and decides.
    if (const QStringList missing = missingData(rows); !missing.isEmpty() &&
        prompts.ask(ProfileMissingDataQuestion(missing), QStringLiteral("提示"), AskButtons::YesNo) != Answer::Yes)
        return {};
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
