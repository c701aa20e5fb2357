// The material library held open for one command. The project overview asks the library
// about every line, equipment and derived-pole template of a page; it opens the library once
// for the whole run, asks each code once, and closes it when the run ends. Every value
// reaches the database as a bound parameter.
#pragma once

#include "common/material_library.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// What the overview and the materials label ask of the library; the tests answer from a table.
// The template forms' catalogue is another class (MaterialCatalog, in templates).
class MaterialSource {
public:
    virtual ~MaterialSource() = default;
    // BM, MC, GG, DW of the first row whose BM is code; nullopt when there is none.
    virtual std::optional<MaterialRow> byCode(const QString& code) = 0;
    // The rows whose YSFL is "砼杆" (concrete poles).
    virtual const std::vector<MaterialRow>& concretePoles() = 0;
    // The rows whose MC is "底盘" (base plates).
    virtual const std::vector<MaterialRow>& basePlates() = 0;
};

class DatabaseConnection;

// The catalogue over the SQLite library file. isOpen() false (and error() saying why) when
// the file is missing or no library; every answer is then empty.
class LibrarySession final : public MaterialSource {
public:
    explicit LibrarySession(const QString& libraryPath);
    ~LibrarySession() override;

    bool isOpen() const;
    QString error() const;

    std::optional<MaterialRow> byCode(const QString& code) override;
    const std::vector<MaterialRow>& concretePoles() override;
    const std::vector<MaterialRow>& basePlates() override;

private:
    std::vector<MaterialRow> rows(const QString& sql, const QString& value);

    std::unique_ptr<DatabaseConnection> db_;
    QString error_;
    QHash<QString, std::optional<MaterialRow>> byCode_;
    std::optional<std::vector<MaterialRow>> poles_, plates_;
};
