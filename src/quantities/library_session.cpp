/*
 * Answers material queries from a library file opened read-only and remembers the answers for the
 * life of the session. Each public query goes through its cache first and reaches the database
 * through rows() only when nothing is stored. Without an open database rows() gives an empty
 * result, so callers need no check of their own.
 */
#include "quantities/library_session.h"

#include "common/database.h"

#include <QFileInfo>

LibrarySession::LibrarySession(const QString& libraryPath) {
    // Returning here leaves db_ null, which is why isOpen tests the pointer first.
    if (!QFileInfo(libraryPath).isFile()) {
        error_ = QStringLiteral("材料库文件“%1”不存在").arg(libraryPath);
        return;
    }
    db_ = std::make_unique<DatabaseConnection>(libraryPath, OpenMode::ReadOnly);
    if (!db_->isOpen()) error_ = db_->errorText();
}

// Defined here because destroying the unique_ptr needs the complete DatabaseConnection type, which
// the header only declares.
LibrarySession::~LibrarySession() = default;

bool LibrarySession::isOpen() const { return db_ && db_->isOpen(); }

QString LibrarySession::error() const { return error_; }

std::vector<MaterialRow> LibrarySession::rows(const QString& sql, const QString& value) {
    std::vector<MaterialRow> out;
    if (!isOpen()) return out;
    const QueryResult r = runQuery(*db_, sql, {value});
    if (!r.ok) {
        error_ = r.error;
        return out;
    }
    for (int i = 0; i < r.rowCount(); ++i) {
        MaterialRow row;
        row.BM = r.value(i, QStringLiteral("BM")).toString();
        row.MC = r.value(i, QStringLiteral("MC")).toString();
        row.GG = r.value(i, QStringLiteral("GG")).toString();
        row.DW = r.value(i, QStringLiteral("DW")).toString();
        row.YSFL = r.value(i, QStringLiteral("YSFL")).toString();
        out.push_back(std::move(row));
    }
    return out;
}

std::optional<MaterialRow> LibrarySession::byCode(const QString& code) {
    if (const auto it = byCode_.constFind(code); it != byCode_.constEnd()) return *it;
    const std::vector<MaterialRow> found = rows(QStringLiteral("SELECT BM, MC, GG, DW FROM ZCK WHERE BM = ?"), code);
    std::optional<MaterialRow> row;
    if (!found.empty()) row = found.front();
    // An empty result is stored too, so an unknown code is not queried again.
    byCode_.insert(code, row);
    return row;
}

const std::vector<MaterialRow>& LibrarySession::concretePoles() {
    // The optional tells "not asked yet" from "asked, no rows". It is filled once, so the returned
    // reference stays valid while the session lives.
    if (!poles_) poles_ = rows(QStringLiteral("SELECT BM, MC, GG, YSFL FROM ZCK WHERE YSFL = ?"), QStringLiteral("砼杆"));
    return *poles_;
}

const std::vector<MaterialRow>& LibrarySession::basePlates() {
    if (!plates_) plates_ = rows(QStringLiteral("SELECT BM, MC, GG FROM ZCK WHERE MC = ?"), QStringLiteral("底盘"));
    return *plates_;
}
