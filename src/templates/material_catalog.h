// The material library as one user action of the template forms sees it: one read-only
// connection opened for the action (loading a grid, opening or searching a pick list,
// picking a main material) and closed with the catalog. Every value is a bound parameter.
//
// A look-up that fails (a missing or damaged library) returns nothing and marks the catalog
// failed; the first reason is kept for the message the form shows.
#pragma once

#include "common/database.h"
#include "common/material_library.h"

#include <QString>
#include <optional>
#include <vector>

// The material lists the "换" cell of a main-material row of the template-making form
// offers, chosen by the row's name.
enum class MainMaterialGroup {
    PolesAndTowers,   // names holding "杆" or "塔"
    GuyWires,         // names holding "拉线"
    Conductors,       // class "线材"
    Transformers,     // class "设备" or names holding "变压器"
    Everything,
};
MainMaterialGroup MainMaterialGroupFor(const QString& rowName);

class MaterialCatalog {
public:
    explicit MaterialCatalog(const QString& libraryPath);

    bool failed() const { return failed_; }
    const QString& error() const { return error_; }

    // BM, MC, GG, DW, YSFL and Ini of the first row whose BM equals code.
    std::optional<MaterialRow> byCode(const QString& code);
    // The rows whose MC equals name.
    std::vector<MaterialRow> ofName(const QString& name);
    // The rows whose YSFL equals materialClass, or every row when it is empty.
    std::vector<MaterialRow> ofClass(const QString& materialClass);
    // The rows whose mnemonic letters ZJF hold the typed word, or both words.
    std::vector<MaterialRow> search(const QString& typed);
    // The rows with that name and size text (BM and Ini included).
    std::vector<MaterialRow> ofNameAndSpec(const QString& name, const QString& spec);
    std::vector<MaterialRow> ofGroup(MainMaterialGroup group);

private:
    std::vector<MaterialRow> rows(const QString& sql, const QVariantList& params);

    DatabaseConnection connection_;
    bool failed_ = false;
    QString error_;
};
