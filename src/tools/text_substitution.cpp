#include "tools/text_substitution.h"

#include "common/app_paths.h"
#include "common/gbk.h"
#include "common/string_helpers.h"
#include "tools/text_support.h"

#include <QDir>
#include <QFile>

namespace {

QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}

// What a page text is compared as: trimmed of blanks, less one trailing carriage return.
QString comparedForm(const QString& text) {
    QString t = trimBlanks(text);
    if (t.endsWith(u'\r')) t.chop(1);
    return t;
}

}  // namespace

std::vector<SubstitutionPair> ParseTextSubstitutionList(const QString& text) {
    std::vector<SubstitutionPair> pairs;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
        if (end < 0) break;   // text after the last line break is not read
        const QString line = text.mid(start, end - start);
        start = end + 2;
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) continue;
        const QString newText = line.mid(comma + 1);
        if (newText.contains(u',')) continue;
        SubstitutionPair p{trimBlanks(line.left(comma)), trimBlanks(newText)};
        if (!p.oldText.isEmpty() && !p.newText.isEmpty()) pairs.push_back(p);
    }
    return pairs;
}

void SubstituteTexts(EditorContext& cx, TextState& ts) {
    const QString path = resolveShippedPath(ts.AppDir, kSubstitutionListFile);
    if (!FileExists(path)) {
        // The path as the file system spells it, with one kind of separator throughout.
        cx.prompts.showMessage(QStringLiteral("没有替换文件“") + QDir::cleanPath(ts.AppDir + u'/' + kSubstitutionListFile) +
                                   QStringLiteral("”!"),
                               QString());
        return;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        cx.prompts.showMessage(QStringLiteral("不能读取替换文件“") + path + QStringLiteral("”!"), QString());
        return;
    }
    const QString whole = fromGbk(in.readAll());
    in.close();
    if (whole.isEmpty()) return;
    // A full-width "，" separates like ","; the file itself is only read, never rewritten.
    QString read = whole.left(kSubstitutionReadLimit);
    read.replace(u'，', u',');
    const std::vector<SubstitutionPair> pairs = ParseTextSubstitutionList(read);

    EditStep step(cx);
    const int last = LastPageRecord(cx);
    for (int i = 1; i <= last; ++i) {
        const ElementRecord& r = cx.doc.PageElements[i];
        if (r.Kind != ElementKind::Text) continue;
        const QString t = comparedForm(r.Text);
        const SubstitutionPair* chosen = nullptr;
        for (const SubstitutionPair& p : pairs)
            if (p.oldText == t) chosen = &p;   // the last pair for the same old text wins
        if (!chosen) continue;
        ElementRecord changed = r;
        changed.Text = chosen->newText;
        RemeasureText(cx, ts, changed);
        StorePageRecord(step, i, changed);
    }
    step.commit();
    RedrawCanvas(cx);
}
