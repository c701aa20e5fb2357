// Arbitrary bytes read as a database script must never crash or hang the statement splitter,
// and what it returns are statements: none empty, none with blanks around it, and splitting
// them again one by one gives each back whole.
#include "common/database.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList statements = splitSqlStatements(script);
    for (const QString& s : statements) {
        if (s.isEmpty() || s != s.trimmed()) __builtin_trap();
        if (s.size() > script.size()) __builtin_trap();
        if (splitSqlStatements(s) != QStringList{s}) __builtin_trap();
    }
    return 0;
}
