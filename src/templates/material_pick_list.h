// The pick list List1 of the two template forms: materials of the library, quota items of
// the quota database or the module templates of "元素\A.工程模块", opened for a grid row,
// narrowed by typed mnemonic letters and picked with a double click. This file builds the
// lists; what a pick writes into a row is each form's.
//
// Every item keeps the fields it was made from, so a pick never has to take its line apart
// again (a size text may hold commas).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class MaterialCatalog;

enum class PickMode { Material, Quota, Module };

struct PickItem {
    PickMode kind = PickMode::Material;
    QString line;                 // the text the list shows
    QString code;                 // BM, BH or the module's name
    QString name, spec, unit;     // MC, GG, DW; XM, -, DW; the module's name
    QString materialClass;        // YSFL of a material
};

struct PickList {
    PickMode mode = PickMode::Material;
    std::vector<PickItem> items;
    int selected = -1;
    bool pink = false;            // light pink for quota items, modules and main-material lists
    bool forMain = false;         // opened from the 换 cell of a main-material row
    QStringList lines() const;
    QColor background() const { return pink ? QColor(255, 223, 255) : QColor(255, 255, 223); }
};

// What opening or searching gave: a list, nothing (opened false: no module files, say), or a
// failure the form reports while staying usable.
struct PickOpen {
    bool opened = false;
    QString error;
    PickList list;
};

inline const QString kDatabaseDataLost = QStringLiteral("数据库数据丢失");

// "BM,MC,GG,DW"; "BH  XM  DW" (each trimmed); a module is its name.
PickItem MaterialItem(const QString& BM, const QString& MC, const QString& GG, const QString& DW,
                      const QString& YSFL = {});
PickItem QuotaItem(const QString& BH, const QString& XM, const QString& DW);
PickItem ModuleItem(const QString& name);

// The module names: the template files of "元素\A.工程模块" of appDir without ".mx", in
// list order.
QStringList ModuleNames(const QString& appDir);

// Opening for a row whose item has code. Modules: the row's module selected; none when the
// folder lists no file. Quota items: every row of the quota database. Materials: those of
// the code's name, then those of its class (every material when it has none).
PickOpen OpenModuleList(const QString& appDir, const QString& code);
PickOpen OpenQuotaList(const QString& quotaPath, const QString& code);
PickOpen OpenMaterialList(MaterialCatalog& catalog, const QString& code);
// The 换 cell of a main-material row of the template-making form: the quota items of
// crossings, guy-wire making and cross-arms and then all of them, for a quantity beginning
// with "D" while the quota database exists; otherwise the materials of the row's group. An
// empty list shows the one line "数据库数据丢失".
PickOpen OpenMainMaterialList(MaterialCatalog& catalog, const QString& quotaPath, const QString& rowName,
                              const QString& rowQuantity);

// The typed search text after a key: Enter empties it, Backspace takes its last character
// away, any other character is appended in lower case.
QString EditedSearchText(const QString& text, int qtKey, const QString& typed);

// The list refilled for the typed text (one word, or two words split at the first blank,
// both of which must occur): modules by the pinyin initials of their names, materials and
// quota items by their mnemonic letters. Nothing is selected afterwards.
PickOpen SearchModules(const QString& appDir, const QString& typed);
PickOpen SearchQuota(const QString& quotaPath, const QString& typed);
PickOpen SearchMaterials(MaterialCatalog& catalog, const QString& typed);
